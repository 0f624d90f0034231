/*
 * Holds the level tables of both modes and turns a chosen level into a running one.
 * LoadLevelSelection sets currentLevel and calls the mode's CurrentLevelInfo, which reads that row
 * and hands it to the controller's LoadLevel. When the controller reports the win, LevelComplete
 * moves the stored unlock on.
 */
#include "arcade/fruit_merge/modes/levels.h"

#include "arcade/fruit_merge/board/saved_board.h"
#include "arcade/fruit_merge/modes/cage.h"
#include "arcade/fruit_merge/modes/customers.h"
#include "engine/storage/store.h"

namespace kk::fruit_merge {

// The largest fruit that a row can order is step maxFruitIndex + totalCustomers - 2.
// clang-format off
const std::array<LevelInfo_CustomerMode, kLevelCount> kCustomerLevels{{
    {2, 3, 2}, {3, 3, 2}, {3, 4, 3}, {3, 3, 4}, {4, 3, 2}, {4, 4, 3}, {3, 4, 5}, {4, 4, 4}, {5, 3, 2}, {5, 4, 3},
    {4, 5, 4}, {5, 5, 3}, {4, 4, 5}, {5, 4, 4}, {6, 4, 2}, {6, 4, 3}, {5, 5, 4}, {7, 4, 2}, {6, 3, 4}, {7, 3, 3},
}};

// Each row is a place in the fruit lists, then the number to make: {3, 4} asks for four fruits of
// place 3.
const std::array<LevelInfo, kLevelCount> kCageLevels{{
    {2, 2}, {3, 2}, {4, 1}, {3, 4}, {5, 1}, {4, 3}, {6, 1}, {5, 3}, {4, 6}, {6, 2},
    {7, 1}, {5, 5}, {6, 3}, {7, 2}, {8, 1}, {6, 5}, {7, 3}, {8, 2}, {7, 4}, {9, 1},
}};
// clang-format on

int LevelManager::unlockedLevel() const { return StoredCount(key_); }

void LevelManager::LoadLevelSelection(int level) {
  currentLevel = level;
  CurrentLevelInfo();
}

void LevelManager::LevelComplete() {
  // With level 3 as the highest unlocked, winning it stores 4 and makes 4 current, while winning a
  // replayed level 1 changes nothing.
  if (currentLevel >= unlockedLevel()) store::SetInt(key_, ++currentLevel);
}

void LevelManager_CustomerMode::CurrentLevelInfo() {
  ShowLevelNumber();
  const LevelInfo_CustomerMode& row = levelInfo.at(currentLevel);
  activeCustomers = row.totalCustomers;
  activeFruitCount = row.maxFruitCount;
  activeFruitIndex = row.maxFruitIndex;
  // The controller sets its instance in OnCreate, so it must exist before a level is chosen.
  CustomerLevelController::instance->LoadLevel(activeCustomers, activeFruitCount, activeFruitIndex);
}

void LevelManager_SurvivalMode::CurrentLevelInfo() {
  ShowLevelNumber();
  const LevelInfo& row = levelInfo.at(currentLevel);
  activeFruitIndex = row.fruitIndex;
  activeFruitCount = row.fruitCount;
  CageLevelController::instance->LoadLevel(activeFruitIndex, activeFruitCount);
}

}  // namespace kk::fruit_merge
