// The memory cards at their busiest: the largest table of twenty cards, turned up two at a time as fast as
// the game allows, so that cards are always swinging, turning back or leaving in sparkles, and the board is
// dealt again whenever it is cleared. Every sixth frame is drawn too.

#include <benchmark/benchmark.h>

#include <vector>

#include "busy_scene.h"
#include "engine/storage/store.h"
#include "playtest/inspect.h"

namespace kk::bench {
namespace {

constexpr char kScene[] = "33 MemmoryCards";
/// The stored layout index of the largest table; the layouts come round, so any index of that table will do.
constexpr int kLargestLayout = 4;
constexpr std::size_t kLargestCards = 20;

void MemoryCardsLargestTable(benchmark::State& state) {
  playtest::Driver driver;
  store::SetInt("EasyFlipTheCard", kLargestLayout);
  if (!OpenScene(state, driver, kScene, "this build has no memory cards")) return;
  driver.Wait(1s);
  if (playtest::FindAll("Card(Clone)").size() != kLargestCards) {
    state.SkipWithError("the largest table was not dealt");
    return;
  }

  FrameTimes times(driver);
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
  times.Report(state);
}
BENCHMARK(MemoryCardsLargestTable)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench
