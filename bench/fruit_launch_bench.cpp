// The fruit launcher at its busiest: the button pressed as fast as a thumb can, about five times a second,
// so that some fifteen dropped fruit knock together on the grass while tossed ones fly behind the hedge.
// Every sixth frame is drawn too.

#include <benchmark/benchmark.h>

#include <vector>

#include "app/app.h"
#include "playtest/driver.h"
#include "playtest/inspect.h"
#include "playtest/target.h"
#include "stopwatch.h"

namespace kk::bench {
namespace {

constexpr int kFramesPerDraw = 6;

void FruitDropsHammered(benchmark::State& state) {
  if (std::ranges::count(App::SceneNames(), "Fruit Launch") == 0) {
    state.SkipWithError("this build has no fruit launcher");
    return;
  }
  playtest::Driver driver;
  driver.Boot();
  driver.Open("Fruit Launch");
  driver.Wait(1s);
  driver.Tap("Fruit Picker/Fruits/Apple");

  std::vector<double> logic, whole;
  driver.runFrame = [&](App& app) {
    const double ms = Milliseconds([&] { app.Step(); });
    logic.push_back(ms);
    if (logic.size() % kFramesPerDraw == 0) whole.push_back(ms + Milliseconds([&] { driver.Draw(); }));
  };
  size_t most = 0;
  for (auto _ : state) {
    // Four seconds of presses an iteration.
    for (int press = 0; press < 20; ++press) {
      driver.Tap("More Fruit");
      driver.Wait(0.2s);
      size_t fruit = 0;
      for (const char* kind : {"Apple", "Orange", "Lemon", "Peach", "Plum", "Melon"})
        fruit += playtest::FindAll(std::string(kind) + "(Clone)").size();
      most = std::max(most, fruit);
    }
  }
  driver.runFrame = &App::Step;
  if (const auto faults = driver.TakeFaults(); !faults.empty()) state.SkipWithError(faults.front().c_str());

  state.counters["most_dropped"] = static_cast<double>(most);
  state.counters["logic_p99_ms"] = Percentile(logic, 99);
  state.counters["frame_p50_ms"] = Percentile(whole, 50);
  state.counters["frame_p99_ms"] = Percentile(whole, 99);
}
BENCHMARK(FruitDropsHammered)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench
