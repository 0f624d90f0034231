#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/per_run.h"

namespace kk::hex_link {

/// Values kept beside a digest of themselves, so that one edited by hand reads as the default.
class Storage {
 public:
  static constexpr char kUseInfo[] = "useInfo";
  static constexpr char kSound[] = "sound";
  static constexpr char kRefuseNotification[] = "refusenotification";
  static constexpr char kLocalization[] = "localization";
  static constexpr char kVersion[] = "version";
  /// Kept free: the game stores nothing under it, and nothing else may.
  static constexpr char kGameData[] = "gameData";
  static constexpr char CurVersion[] = "1.0";

  /// The salt's fixed half, from the game's settings file.
  static const std::string& FixedText();
  /// The salt becomes `iemi` followed by the fixed text.
  static void Init(const std::string& iemi);
  static void WriteConfig(const std::string& type, const std::string& value);
  /// `defaultValue` unless the stored tag matches the stored value.
  static std::string ReadConfig(const std::string& type, const std::string& defaultValue);
  static std::string md5(const std::string& input);
  static void SaveConfig();

 private:
  static inline std::string& salt_ = PerRun<std::string>();
};

/// What the game remembers of the player.
struct GameUser {
  int guideStep = 0;
  bool alreadyRate = false;
  std::int64_t bestRecord = -1;
  int nowTheme = 0;
  bool forceTheme = false;
  bool forceChristmas = false;
  int version = 2;
  std::vector<int> lastGames;
  float lastTime = 0;
  std::int64_t lastRecord = 0;
  std::string dateStr;
  int lastTipTimes = 0;
  std::int64_t lastTipTimeCount = 0;
  bool isNewGame = true;

  void Fields(auto&& field) {
    field("guideStep", guideStep);
    field("alreadyRate", alreadyRate);
    field("bestRecord", bestRecord);
    field("nowTheme", nowTheme);
    field("forceTheme", forceTheme);
    field("forceChristmas", forceChristmas);
    field("version", version);
    field("lastGames", lastGames);
    field("lastTime", lastTime);
    field("lastRecord", lastRecord);
    field("dateStr", dateStr);
    field("lastTipTimes", lastTipTimes);
    field("lastTipTimeCount", lastTipTimeCount);
    field("isNewGame", isNewGame);
  }

  static GameUser& Instance() { return instance_; }
  bool tutorialDone() const { return guideStep > 3; }

  void Save() const;
  /// False, and the record unchanged, when nothing sound is stored.
  bool ReadFromLocal();
  void CheckCompatible();
  void ClearLastGameData();

 private:
  static inline GameUser& instance_ = PerRun<GameUser>();
};

/// The three tip stocks, plain ints in the store.
struct RewardScriptableObject {
  static int tipLightCount();
  static int tipRemoveCount();
  static int tipUndoCount();
  static void SetTipLightCount(int count);
  static void SetTipRemoveCount(int count);
  static void SetTipUndoCount(int count);
};

inline constexpr char kScoreKey[] = "ScoreHexa";
/// The running score; 0, with a warning, if what is stored makes no sense.
std::int64_t StoredScore();

}  // namespace kk::hex_link
