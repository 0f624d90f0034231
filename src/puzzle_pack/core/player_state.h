#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace kk::puzzle_pack {

/// The pack's player record. Every value lives in the key-value store under "LocalData_"; a stored text that
/// is not in its format reads as its default, with a warning.
class GM {
 public:
  static GM& GetInstance();

  int Diamond() const;
  int AddDiamond(int value, bool isPlayAni);
  /// Never refuses: the balance check is the caller's.
  void ConsumeGEM(int value);
  bool isFullGEM(int value) const { return Diamond() >= value; }

  /// Reads the record from the store; the date of the first start is kept once.
  bool Init();
  void LoadLocalData();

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
  /// Days since the epoch of the first start; today when none is stored.
  int GetInstallDay() const;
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
  int GameId() const { return m_gameId; }
  int ConsumeCount() const { return m_consumeCount; }
  void AddConsumeCount() { ++m_consumeCount; }
  void ResetToNewGame() {}
  void ResetConsumeCount() { m_consumeCount = 0; }
  /// A draw from 1 to 99: true when below `value`, so 50 gives 49 chances in 99.
  bool IsRandomStatus(int value) const { return rng::Range(1, 100) < value; }

 private:
  std::vector<int> SkinFreeDays() const;
  int m_consumeCount = 0;
  int m_gameId = 0, m_skinID = 1;
  int lv_ = 1, exp_ = 0;
};

/// The pack's fixed numbers.
struct Constant {
  static constexpr int CONSTANT_MAXLV = 120;
  static constexpr int CONSTANT_MAX_BLOOD = 5;
  static constexpr int SWITCH_CLOSE = 0, SWITCH_OPEN = 1;
};

}  // namespace kk::puzzle_pack
