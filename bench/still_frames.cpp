// One unchanged picture of a lit scene, drawn again and again: nothing moves, so the shadows are not
// drawn anew and what is left is the cost of the pixels. The fastest of the draws is the figure that
// the machine's other work disturbs least; with LP_NUM_THREADS=0 the driver paints on one thread.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app.h"
#include "playtest/driver.h"
#include "stopwatch.h"

namespace kk::bench {
namespace {

constexpr int kDraws = 40;

void StillFrame(benchmark::State& state, const std::string& scene, Vec3 tilt, Seconds settle) {
  if (std::ranges::count(App::SceneNames(), scene) == 0) {
    state.SkipWithError("this build lacks the scene");
    return;
  }
  playtest::Driver driver;
  driver.Boot();
  driver.Open(scene);
  driver.Tilt(tilt);
  driver.Wait(settle);
  driver.Draw();

  std::vector<double> draws;
  for (auto _ : state) {
    for (int draw = 0; draw < kDraws; ++draw) draws.push_back(Milliseconds([&] { driver.Draw(); }));
  }
  if (const auto faults = driver.TakeFaults(); !faults.empty()) state.SkipWithError(faults.front().c_str());
  state.counters["fastest_ms"] = Percentile(draws, 0);
  state.counters["median_ms"] = Percentile(draws, 50);
}

constexpr Vec3 kUpright{0, -1, 0};
// Upside down, no ball finds the drain and the cabinet fills.
BENCHMARK_CAPTURE(StillFrame, GamingWheel, std::string("Gaming Wheel"), kUpright, 1s)->Iterations(1);
BENCHMARK_CAPTURE(StillFrame, PhysicsFields, std::string("Physics Fields"), Vec3(0, 1, 0), 12s)
    ->Iterations(1);
BENCHMARK_CAPTURE(StillFrame, MainBox12, std::string("Main Box 12"), kUpright, 1s)->Iterations(1);
BENCHMARK_CAPTURE(StillFrame, MainBox1, std::string("Main Box 1"), kUpright, 1s)->Iterations(1);

}  // namespace
}  // namespace kk::bench
