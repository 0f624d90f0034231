#pragma once

#include <gmock/gmock.h>

#include "arcade/fruit_merge/board/crate.h"
#include "arcade/fruit_merge/board/game_manager.h"
#include "engine/storage/store.h"
#include "services/saver/game_saver.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::fruit_merge {

class FruitMergeTest : public PlayTest {
 protected:
  static constexpr char kEndless[] = "Fruit Merge";

  static GameManagerFruitMerge& manager() { return *GameManagerFruitMerge::Instance; }

  static BoxSaving Record(int step, float x, float height = 0) {
    return {.PositionX = x,
            .PositionY = kCrateFloor + kFruits[step].radius + height,
            .Value = ValueOf(step),
            .ColorValue = step,
            .PlayAbleMaxValue = kFirstMaxLevel,
            .SpriteId = step};
  }

  /// Leaves a board for the next scene of that save name to resume.
  static void Store(std::vector<BoxSaving> records, const std::string& saveName = "FruitMerge") {
    const int count = records.size();
    SavedBoard(saveName + "Board", saveName + "Count").Save(count, {std::move(records)});
  }

  /// Two fruits that cannot merge, one on the other, reaching over the line.
  static void StoreOverflow() {
    Store({Record(12, kCrateMiddle), Record(11, kCrateMiddle, 2 * kFruits[12].radius)});
  }

  /// The colour steps on the board, in the order of dropping.
  static std::vector<int> Steps() {
    std::vector<int> steps;
    for (const auto& fruit : manager().spawnNumberBoxes) steps.push_back(fruit->colorValue);
    return steps;
  }

  /// Drags the held object to `x`, lets go, and waits for the next one.
  void DropAt(float x) {
    const float pixels = (x - manager().held()->position().x) * kPixelsPerUnit;
    Drag({540, 700}, {540 + Clamp(pixels, -500, 500), 720}, 0.05s);
    ASSERT_TRUE(WaitUntil([] { return manager().held() || manager().isGameOver; }, 3s));
  }

  /// Aims at the highest fruit like the held one, and otherwise sorts by size.
  void DropSensibly() {
    const int step = manager().held()->Get<FruitBox>()->colorValue;
    Vec2 best(kDragRight - step, kCrateFloor);
    for (const auto& fruit : manager().spawnNumberBoxes) {
      const Vec2 at(fruit->node().position());
      const Hit above = physics2d::Raycast(at, {0, 1}, 1.5f - at.y, LayerBit(kBoardLayer));
      if (fruit->colorValue == step && !above && at.y > best.y) best = at;
    }
    DropAt(best.x);
  }

  void Buy(const std::string& powerUp) {
    Tap("Power-ups/" + powerUp);
    Wait(0.4s);
    Tap("Buy");
    Wait(1.1s);
  }
};

}  // namespace kk::fruit_merge
