// The squishy ball and cube with four fingers pressing every frame: the logic of single frames, without
// drawing.

#include <benchmark/benchmark.h>

#include <cmath>

#include <algorithm>

#include "app/app.h"
#include "playtest/driver.h"
#include "stopwatch.h"

namespace kk::bench {
namespace {

void SquishiesUnderFourFingers(benchmark::State& state) {
  if (std::ranges::count(App::SceneNames(), std::string("28 Squishy")) == 0) {
    state.SkipWithError("this build has no squishies");
    return;
  }
  playtest::Driver driver;
  driver.Boot();
  driver.Open("28 Squishy");
  driver.Wait(0.5s);

  // Two on the ball, two on the cube; the first lands on the ball, so the pointer dents it every frame.
  const Vec2 fingers[] = {{540, 1150}, {380, 1250}, {480, 420}, {620, 480}};
  for (int finger = 0; finger < 4; ++finger) driver.Down(finger, fingers[finger]);
  std::vector<double> logic;
  driver.runFrame = [&](App& app) { logic.push_back(Milliseconds([&] { app.Step(); })); };
  int frame = 0;
  for (auto _ : state) {
    for (int step = 0; step < 120; ++step, ++frame) {
      for (int finger = 0; finger < 4; ++finger) {
        const float angle = 0.15f * static_cast<float>(frame) + 1.6f * static_cast<float>(finger);
        driver.Move(finger, fingers[finger] + 30.0f * Vec2(std::cos(angle), std::sin(angle)));
      }
    }
  }
  driver.runFrame = &App::Step;
  for (int finger = 0; finger < 4; ++finger) driver.Up(finger);
  if (const auto faults = driver.TakeFaults(); !faults.empty()) state.SkipWithError(faults.front().c_str());

  state.counters["frames"] = static_cast<double>(logic.size());
  state.counters["logic_p50_ms"] = Percentile(logic, 50);
  state.counters["logic_p99_ms"] = Percentile(logic, 99);
  state.counters["logic_max_ms"] = Percentile(logic, 100);
}
BENCHMARK(SquishiesUnderFourFingers)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench
