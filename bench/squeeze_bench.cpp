// The stress ball kneaded by four fingers at once: the logic of single frames, without drawing.

#include <benchmark/benchmark.h>

#include <cmath>

#include <algorithm>

#include "app/app.h"
#include "playtest/driver.h"
#include "stopwatch.h"

namespace kk::bench {
namespace {

void SqueezeBallUnderFourFingers(benchmark::State& state) {
  if (std::ranges::count(App::SceneNames(), std::string("Squeeze")) == 0) {
    state.SkipWithError("this build has no stress ball");
    return;
  }
  playtest::Driver driver;
  driver.Boot();
  driver.Open("Squeeze");
  driver.Wait(0.5s);

  const Vec2 fingers[] = {{380, 1180}, {700, 1180}, {380, 800}, {700, 800}};
  for (int finger = 0; finger < 4; ++finger) driver.Down(finger, fingers[finger]);
  std::vector<double> logic;
  driver.runFrame = [&](App& app) { logic.push_back(Milliseconds([&] { app.Step(); })); };
  int frame = 0;
  for (auto _ : state) {
    // Kneading: every finger circles a little, so every frame moves all four.
    for (int step = 0; step < 120; ++step, ++frame) {
      for (int finger = 0; finger < 4; ++finger) {
        const float angle = 0.15f * static_cast<float>(frame) + 1.6f * static_cast<float>(finger);
        driver.Move(finger, fingers[finger] + 40.0f * Vec2(std::cos(angle), std::sin(angle)));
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
BENCHMARK(SqueezeBallUnderFourFingers)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench
