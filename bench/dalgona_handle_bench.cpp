// The handle candy at its busiest: the pick led round and round the ring for ten laps, chipping every outer
// piece and leaving some six hundred trail dots, each a trigger that looks for the candy. Every sixth frame
// is drawn too.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "busy_scene.h"
#include "playtest/inspect.h"
#include "playtest/target.h"

namespace kk::bench {
namespace {

/// The disc's middle, the ring between the shape and the rim, and the grip's place beside the tip.
constexpr Vec2 kMiddle{0, 1};
constexpr float kRing = 2.9f;
constexpr Vec2 kGrip{0.55f, -1};

playtest::WorldPoint Finger(Vec2 tip) { return {tip.x + kGrip.x, tip.y + kGrip.y}; }

void HandleCandyLaps(benchmark::State& state) {
  playtest::Driver driver;
  if (!OpenScene(state, driver, "Dalgona Candy", "this build has no handle candy")) return;
  driver.Wait(2.2s);
  const Vec2 start{-2.6f, -4.4f}, onRing = kMiddle + kRing * Vec2(-std::sqrt(0.5f), -std::sqrt(0.5f));
  driver.Down(0, Finger(start));
  for (int step = 1; step <= 30; ++step) driver.Move(0, Finger(Lerp(start, onRing, step / 30.f)));

  FrameTimes times(driver);
  int frame = 0;
  for (auto _ : state) {
    // Two laps an iteration, at a brisk finger's pace.
    for (int step = 0; step < 240; ++step, ++frame) {
      const float angle = -2.356f + 0.0524f * static_cast<float>(frame);
      driver.Move(0, Finger(kMiddle + kRing * Vec2(std::cos(angle), std::sin(angle))));
    }
  }
  driver.Up(0);
  times.Report(state);
  state.counters["dots"] = static_cast<double>(playtest::FindAll("Dot(Clone)").size());
}
BENCHMARK(HandleCandyLaps)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench
