#pragma once

#include <gmock/gmock.h>

#include <map>

#include "engine/storage/store.h"
#include "puzzles/water_sort/board.h"
#include "puzzles/water_sort/inventory.h"
#include "support/play_test.h"

namespace kk::water_sort {

class WaterSortTest : public PlayTest {
 protected:
  static constexpr char kGame[] = "Water Sort Game";
  static constexpr char kMenu[] = "Water Sort Menu";

  static LevelManager& board() { return *LevelManager::Instance; }

  /// Opens the game at the level after `completed`.
  void OpenLevel(int completed) {
    store::SetInt(kProgressKey, completed);
    Open(kGame);
    // The controls slide in one after another, in 0.8 s.
    Wait(0.9s);
  }

  /// The middle of a tube's glass: what a finger aims at.
  void TapTube(int index) {
    const Holder& tube = *board().holders().at(index);
    Tap(WorldPoint(tube.node().position() + Vec3(0, 1.1f, 0)));
  }

  bool WaitForPours() {
    return WaitUntil([] { return !board().pouring(); }, 5s);
  }

  void Pour(int from, int to) {
    TapTube(from);
    Wait(0.15s);
    TapTube(to);
    Wait(0.05s);
    ASSERT_TRUE(WaitForPours());
  }

  /// Solves the board as it stands and plays the answer by taps.
  void WinByTaps() {
    const auto solution = rules::Solve(board().Columns());
    ASSERT_TRUE(solution);
    for (const rules::Move move : *solution) {
      Pour(move.from, move.to);
      if (HasFailure()) return;
    }
  }

  /// The amount of each colour, with bands half-way through a pour counted as they stand.
  static std::map<int, float> ExactAmounts() {
    std::map<int, float> amounts;
    for (const Ref<Holder>& holder : board().holders()) {
      for (const Ref<Liquid>& liquid : holder->Liquids()) amounts[liquid->GroupId()] += liquid->Value();
    }
    return amounts;
  }
};

}  // namespace kk::water_sort
