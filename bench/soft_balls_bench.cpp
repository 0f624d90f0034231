// The soft balls under four fingers that take turns to lift and land on the next ball: single frames, their
// logic alone and whole with their picture. Every other frame presses a ball flat, and every seventh press
// brings all of them back; a ball's posed mesh is built when it is drawn, so every frame is drawn.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "busy_scene.h"
#include "playtest/inspect.h"

namespace kk::bench {
namespace {

void SoftBallsUnderFourFingers(benchmark::State& state) {
  playtest::Driver driver;
  if (!OpenScene(state, driver, "Soft Balls", "this build has no soft balls")) return;
  driver.Wait(0.5s);

  std::vector<Vec2> balls;
  for (const Ref<Node>& ball : playtest::FindAll("Ball"))
    balls.push_back(playtest::ScreenPointOf(ball->position()));
  constexpr int kFingers = 4;
  for (int finger = 0; finger < kFingers; ++finger) driver.Down(finger, balls[finger]);
  FrameTimes times(driver, 1);
  std::size_t next = kFingers;
  int finger = 0;
  for (auto _ : state) {
    for (int step = 0; step < 60; ++step) {
      driver.Up(finger);
      driver.Down(finger, balls[next++ % balls.size()]);
      finger = (finger + 1) % kFingers;
    }
  }
  times.Stop();
  for (int up = 0; up < kFingers; ++up) driver.Up(up);
  times.Report(state);
  state.counters["frames"] = static_cast<double>(times.logic.size());
  state.counters["logic_p50_ms"] = Percentile(times.logic, 50);
  state.counters["logic_max_ms"] = Percentile(times.logic, 100);
}
BENCHMARK(SoftBallsUnderFourFingers)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench
