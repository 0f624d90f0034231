#pragma once

#include <array>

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
  int fruitIndex;
  int fruitCount;
};

extern const std::array<LevelInfo_CustomerMode, kLevelCount> kCustomerLevels;
extern const std::array<LevelInfo, kLevelCount> kCageLevels;

/// Starts the chosen level, and keeps the highest unlocked one under a key.
class LevelManager : public Component {
 public:
  Ref<ui::Text> levelText;

  int unlockedLevel() const;
  void LoadLevelSelection(int level);
  void LevelComplete();

 protected:
  explicit LevelManager(const char* key) : key_(key) {}

 private:
  virtual void CurrentLevelInfo(int level) = 0;

  const char* key_;
  int currentLevel_ = 0;
};

class LevelManager_CustomerMode final : public LevelManager {
 public:
  static inline Ref<LevelManager_CustomerMode> instance;
  LevelManager_CustomerMode() : LevelManager("CustomerLevel") {}

 private:
  void OnCreate() override { instance = this; }
  void CurrentLevelInfo(int level) override;
};

class LevelManager_SurvivalMode final : public LevelManager {
 public:
  static inline Ref<LevelManager_SurvivalMode> instance;
  LevelManager_SurvivalMode() : LevelManager("SurvivalLevel") {}

 private:
  void OnCreate() override { instance = this; }
  void CurrentLevelInfo(int level) override;
};

}  // namespace kk::fruit_merge
