// The memory cards at their busiest: the largest table of twenty cards, turned up two at a time as fast as
// the game allows, so that cards are always swinging, turning back or leaving in sparkles, and the board is
// dealt again whenever it is cleared. Every sixth frame is drawn too.

#include <benchmark/benchmark.h>

#include <vector>

#include "app/app.h"
#include "engine/storage/store.h"
#include "playtest/driver.h"
#include "playtest/inspect.h"
#include "stopwatch.h"

namespace kk::bench {
namespace {

constexpr int kFramesPerDraw = 6;
constexpr char kScene[] = "33 MemmoryCards";
/// The stored layout index of the largest table; the layouts come round, so any index of that table will do.
constexpr int kLargestLayout = 4;
constexpr std::size_t kLargestCards = 20;

void MemoryCardsLargestTable(benchmark::State& state) {
  if (std::ranges::count(App::SceneNames(), kScene) == 0) {
    state.SkipWithError("this build has no memory cards");
    return;
  }
  playtest::Driver driver;
  store::SetInt("EasyFlipTheCard", kLargestLayout);
  driver.Boot();
  driver.Open(kScene);
  driver.Wait(1s);
  if (playtest::FindAll("Card(Clone)").size() != kLargestCards) {
    state.SkipWithError("the largest table was not dealt");
    return;
  }

  std::vector<double> logic, whole;
  driver.runFrame = [&](App& app) {
    const double ms = Milliseconds([&] { app.Step(); });
    logic.push_back(ms);
    if (logic.size() % kFramesPerDraw == 0) whole.push_back(ms + Milliseconds([&] { driver.Draw(); }));
  };
  std::size_t next = 0;
  for (auto _ : state) {
    for (int pick = 0; pick < 20; ++pick) {
      const std::vector<Ref<Node>> cards = playtest::FindAll("Card(Clone)");
      std::vector<Ref<Node>> onTable;
      for (const Ref<Node>& card : cards) {
        if (card->active()) onTable.push_back(card);
      }
      if (onTable.empty()) {
        driver.Wait(0.5s);  // The cleared board is dealt again.
        continue;
      }
      driver.Tap(*onTable[next++ % onTable.size()]);
      driver.Wait(0.55s);
    }
  }
  driver.runFrame = &App::Step;
  if (const auto faults = driver.TakeFaults(); !faults.empty()) state.SkipWithError(faults.front().c_str());

  state.counters["logic_p99_ms"] = Percentile(logic, 99);
  state.counters["frame_p50_ms"] = Percentile(whole, 50);
  state.counters["frame_p99_ms"] = Percentile(whole, 99);
}
BENCHMARK(MemoryCardsLargestTable)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench
