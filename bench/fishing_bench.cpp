// The lake at its busiest: a dozen fish on their way at once and the hook swept back and forth through them,
// so that catches come one after another, each with its spray of bubbles. Every sixth frame is drawn too.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "busy_scene.h"
#include "playtest/inspect.h"
#include "playtest/target.h"

namespace kk::bench {
namespace {

void FishingSweeps(benchmark::State& state) {
  playtest::Driver driver;
  if (!OpenScene(state, driver, "Fishing", "this build has no fishing")) return;
  driver.Wait(4s);
  driver.Down(0, "Hook");

  FrameTimes times(driver);
  size_t most = 0;
  int frame = 0;
  for (auto _ : state) {
    // Two seconds of sweeping an iteration: across the water and down through it.
    for (int step = 0; step < 120; ++step, ++frame) {
      const float t = 0.05f * static_cast<float>(frame);
      driver.Move(0, playtest::WorldPoint(3.5f * std::sin(t), -2.5f + 2.5f * std::sin(0.37f * t)));
      size_t fish = 0;
      for (const char* kind : {"Goldie", "Tang", "Perch", "Puffer"})
        fish += playtest::FindAll(std::string(kind) + "(Clone)").size();
      most = std::max(most, fish);
    }
  }
  driver.Up(0);
  times.Report(state);

  const auto caught = std::ranges::count_if(
      driver.log(), [](const LogRecord& record) { return record.text == "Fish Captured..."; });
  state.counters["caught"] = static_cast<double>(caught);
  state.counters["most_fish"] = static_cast<double>(most);
}
BENCHMARK(FishingSweeps)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench
