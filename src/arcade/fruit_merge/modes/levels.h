#pragma once

#include <array>
#include <vector>

#include "engine/core.h"
#include "engine/ui/text.h"

namespace kk::fruit_merge {

inline constexpr int kLevelCount = 20;

struct LevelInfo_CustomerMode {
  int totalCustomers;
  /// An order is for fewer fruits than this.
  int maxFruitCount;
  /// An order is for a fruit below this place in the list of those not yet ordered.
  int maxFruitIndex;
};

struct LevelInfo {
  /// The place of the fruit in the controller's lists.
  int fruitIndex;
  int fruitCount;
};

extern const std::array<LevelInfo_CustomerMode, kLevelCount> kCustomerLevels;
extern const std::array<LevelInfo, kLevelCount> kCageLevels;

/// Starts the chosen level, and keeps the highest unlocked one under a key.
class LevelManager : public Component {
 public:
  Ref<ui::Text> levelText;
  /// The level in play; the highest unlocked one until a level is chosen.
  int currentLevel = 0;

  int unlockedLevel() const;
  /// For the level buttons.
  void LoadLevelSelection(int level);
  /// Unlocks the next level, unless an earlier one was replayed.
  void LevelComplete();

 protected:
  explicit LevelManager(const char* key) : key_(key) {}
  /// Shows the level's number and starts its row.
  virtual void CurrentLevelInfo() = 0;
  void ShowLevelNumber() { levelText->SetText(fmt::format("Level {}", currentLevel + 1)); }

 private:
  void OnStart() override { currentLevel = unlockedLevel(); }

  const char* key_;
};

class LevelManager_CustomerMode final : public LevelManager {
 public:
  static inline Ref<LevelManager_CustomerMode> instance;

  std::vector<LevelInfo_CustomerMode> levelInfo;
  // The row in play.
  int activeCustomers = 0;
  int activeFruitCount = 0;
  int activeFruitIndex = 0;

  LevelManager_CustomerMode() : LevelManager("CustomerLevel") {}

 private:
  void OnCreate() override { instance = this; }
  void CurrentLevelInfo() override;
};

class LevelManager_SurvivalMode final : public LevelManager {
 public:
  static inline Ref<LevelManager_SurvivalMode> instance;

  std::vector<LevelInfo> levelInfo;
  // The row in play.
  int activeFruitIndex = 0;
  int activeFruitCount = 0;

  LevelManager_SurvivalMode() : LevelManager("SurvivalLevel") {}

 private:
  void OnCreate() override { instance = this; }
  void CurrentLevelInfo() override;
};

}  // namespace kk::fruit_merge
