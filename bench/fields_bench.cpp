// The force-field cabinet at its busiest: the phone held upside down, so that no ball finds the drain and
// the cannon keeps the most it may. Single frames, their logic alone and whole with their picture.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/app.h"
#include "playtest/driver.h"
#include "playtest/inspect.h"
#include "stopwatch.h"

namespace kk::bench {
namespace {

std::size_t BallsInTheCabinet() {
  return playtest::FindAll("Rubber Ball(Clone)").size() + playtest::FindAll("Marble(Clone)").size();
}

void FieldsFullOfBalls(benchmark::State& state) {
  if (std::ranges::count(App::SceneNames(), std::string("Physics Fields")) == 0) {
    state.SkipWithError("this build has no force fields");
    return;
  }
  playtest::Driver driver;
  driver.Boot();
  driver.Open("Physics Fields");
  driver.Tilt({0, 1, 0});
  for (int second = 0; second < 20 && BallsInTheCabinet() < 14; ++second) driver.Wait(1s);

  std::vector<double> logic, whole;
  double drawCalls = 0;
  std::size_t fewest = BallsInTheCabinet();
  driver.runFrame = [&](App& app) {
    const double logicMs = Milliseconds([&] { app.Step(); });
    logic.push_back(logicMs);
    whole.push_back(logicMs + Milliseconds([&] { drawCalls = std::max<double>(drawCalls, driver.Draw()); }));
    fewest = std::min(fewest, BallsInTheCabinet());
  };
  for (auto _ : state) driver.Step(60);
  driver.runFrame = &App::Step;
  if (const auto faults = driver.TakeFaults(); !faults.empty()) state.SkipWithError(faults.front().c_str());

  state.counters["fewest_balls"] = static_cast<double>(fewest);
  state.counters["logic_p99_ms"] = Percentile(logic, 99);
  state.counters["frame_p50_ms"] = Percentile(whole, 50);
  state.counters["frame_p99_ms"] = Percentile(whole, 99);
  state.counters["draw_calls"] = drawCalls;
}
BENCHMARK(FieldsFullOfBalls)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench
