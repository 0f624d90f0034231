// The fruit launcher at its busiest: the button pressed as fast as a thumb can, about five times a second,
// so that some fifteen dropped fruit knock together on the grass while tossed ones fly behind the hedge.
// Every sixth frame is drawn too.

#include <benchmark/benchmark.h>

#include <vector>

#include "busy_scene.h"
#include "playtest/inspect.h"
#include "playtest/target.h"

namespace kk::bench {
namespace {

void FruitDropsHammered(benchmark::State& state) {
  playtest::Driver driver;
  if (!OpenScene(state, driver, "Fruit Launch", "this build has no fruit launcher")) return;
  driver.Wait(1s);
  driver.Tap("Fruit Picker/Fruits/Apple");

  FrameTimes times(driver);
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
  times.Report(state);
  state.counters["most_dropped"] = static_cast<double>(most);
}
BENCHMARK(FruitDropsHammered)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench
