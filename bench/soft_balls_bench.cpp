// The soft balls under four fingers that take turns to lift and land on the next ball: single frames, their
// logic alone and whole with their picture. Every other frame presses a ball flat, and every seventh press
// brings all of them back; a ball's posed mesh is built when it is drawn, so every frame is drawn.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/app.h"
#include "playtest/driver.h"
#include "playtest/inspect.h"
#include "stopwatch.h"

namespace kk::bench {
namespace {

void SoftBallsUnderFourFingers(benchmark::State& state) {
  if (std::ranges::count(App::SceneNames(), std::string("Soft Balls")) == 0) {
    state.SkipWithError("this build has no soft balls");
    return;
  }
  playtest::Driver driver;
  driver.Boot();
  driver.Open("Soft Balls");
  driver.Wait(0.5s);

  std::vector<Vec2> balls;
  for (const Ref<Node>& ball : playtest::FindAll("Ball"))
    balls.push_back(playtest::ScreenPointOf(ball->position()));
  constexpr int kFingers = 4;
  for (int finger = 0; finger < kFingers; ++finger) driver.Down(finger, balls[finger]);
  std::vector<double> logic, whole;
  driver.runFrame = [&](App& app) {
    const double logicMs = Milliseconds([&] { app.Step(); });
    logic.push_back(logicMs);
    whole.push_back(logicMs + Milliseconds([&] { driver.Draw(); }));
  };
  std::size_t next = kFingers;
  int finger = 0;
  for (auto _ : state) {
    for (int step = 0; step < 60; ++step) {
      driver.Up(finger);
      driver.Down(finger, balls[next++ % balls.size()]);
      finger = (finger + 1) % kFingers;
    }
  }
  driver.runFrame = &App::Step;
  for (int up = 0; up < kFingers; ++up) driver.Up(up);
  if (const auto faults = driver.TakeFaults(); !faults.empty()) state.SkipWithError(faults.front().c_str());

  state.counters["frames"] = static_cast<double>(logic.size());
  state.counters["logic_p50_ms"] = Percentile(logic, 50);
  state.counters["logic_p99_ms"] = Percentile(logic, 99);
  state.counters["logic_max_ms"] = Percentile(logic, 100);
  state.counters["frame_p50_ms"] = Percentile(whole, 50);
  state.counters["frame_p99_ms"] = Percentile(whole, 99);
}
BENCHMARK(SoftBallsUnderFourFingers)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench
