#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace kk::puzzle_pack {

/// The pack's player record. Every value lives in the key-value store under "LocalData_"; a stored text that
/// is not in its format reads as its default, with a warning.
class GM {
 public:
  /// Made on first use; it reads nothing from the store until `Init`.
  static GM& GetInstance();
  /// Forgets the instance, as the pack's start-up object goes.
  static void OnDestroy();

  int Diamond() const;
  int AddDiamond(int value, bool isPlayAni);
  /// Never refuses: the balance check is the caller's.
  void ConsumeGEM(int value);
  bool isFullGEM(int value) const { return Diamond() >= value; }

  /// Keeps the date of the first start once, then reads the record from the store.
  bool Init();
  void SaveInstallTime();
  void LoadLocalData();
  void InitEvent() {}

  int Lv() const { return lv_; }
  int Exp() const { return exp_; }
  /// Adds experience and raises levels on the player table, up to the highest; true when the level rose.
  bool AddExp(int value);

  bool isSavedGame() const { return GetSavedGameID() != 0; }
  int GetSavedGameID() const;
  void SetSavedGameID(int value);
  /// The board and number queue of a game in progress, in its own format, and its board position. An empty
  /// text, or a coordinate of kKeepPos, leaves what is stored.
  void SaveGame(const std::string& map, const std::string& life, float x, float y);
  std::string GetSavedGameMap() const;
  std::string GetSavedLife() const;
  std::pair<float, float> GetSavedPos() const;
  static constexpr float kKeepPos = -9999999;

  /// Scores of games 1 to 3; game 3 keeps its current level id.
  void SaveScore(int gameID, int score);
  int GetScore(int gameID) const;
  /// Only raises.
  void SaveScoreRecord(int gameID, int score);
  int GetScoreRecord(int gameID) const;

  /// The highest level id passed in a colour-connect group; -1 when the group is locked.
  void SaveG003ScoreRecord(int groupId, int checkPoint);
  int GetG003ScoreRecord(int groupId) const;

  bool IsFirstFinishGame() const;
  void SetFirstFinishGame();
  bool isFirstShare() const;
  void ResetFirstShare(int value);
  /// The day (since the epoch) of the first start; today when none is stored.
  int GetInstallTime() const;
  /// On the calendar day of the first start.
  bool IsNewUser() const;
  int GetLocalSkinID() const;
  int SkinID() const { return m_skinID; }
  /// Stores the chosen skin and repaints every skinned element.
  void SetLocalSkinID(int id);
  /// Per skin, skin 1 first: 0 owned, 1 locked, 2 unlocked by a video.
  std::vector<int> GetSkinData() const;
  void SetSkinData(int skinID, int status);
  /// Per skin, the day (since the epoch) of its video unlock; today for a skin never unlocked so.
  int GetSkinFreeTime(int skinID) const;
  void SetSkinFreeTime(int skinID, int day);
  /// True with a chance of (value - 1) in 99: a draw from 1 to 99 below `value`.
  bool IsRandomStatus(int value);
  int GameId() const { return m_gameId; }
  int ConsumeCount() const { return m_consumeCount; }
  void AddConsumeCount() { ++m_consumeCount; }
  void ResetToNewGame() {}
  void ResetConsumeCount() { m_consumeCount = 0; }

 private:
  std::vector<int> SkinFreeDays() const;
  Rng m_random{rng::Shared().Next()};
  int m_consumeCount = 0;
  int m_gameId = 0, m_skinID = 1;
  int lv_ = 1, exp_ = 0;
};

/// The pack's fixed numbers.
struct Constant {
  /// The level that experience raises a player to.
  static constexpr int CONSTANT_MAXLV = 120;
  /// Slots of the number queues of the number games.
  static constexpr int CONSTANT_MAX_BLOOD = 5;
  /// The achievement kinds: player level, cells merged, game 1's highest number, props used, best score,
  /// game 2's highest number.
  static constexpr int CONSATNT_ACHIVE_TYPE_1 = 1, CONSATNT_ACHIVE_TYPE_2 = 2, CONSATNT_ACHIVE_TYPE_3 = 3,
                       CONSATNT_ACHIVE_TYPE_4 = 4, CONSATNT_ACHIVE_TYPE_5 = 5, CONSATNT_ACHIVE_TYPE_6 = 6;
  static constexpr int CONSATNT_CONSUME_BASE = 100;
  static constexpr float CONSATNT_ADS_MAXTIME = 600.0f;
  static constexpr int CONSATNT_VEDIO_AWARDS = 5;
  static constexpr int CONSATNT_SHARE_AWARDS = 5;
  static constexpr int CONSATNT_RELIFE = 100;
  static constexpr int SWITCH_CLOSE = 0, SWITCH_OPEN = 1;
  /// Gem prices of props 1 to 3 of the number games: prop n costs element n - 1.
  static constexpr std::array<int, 3> COMMON_CONFIG_PROP = {0, 200, 300};
};

/// One block moved by a drop, from cell index to cell index.
struct sDropData {
  int srcIdx = 0, dstIdx = 0;
};

/// A board cell and the node of a path-search grid that stands for it.
struct sGridRMD {
  int gameRow = 0, gameCol = 0, gridRow = 0, gridCol = 0;
};

}  // namespace kk::puzzle_pack
