#pragma once

#include <string>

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

  int GetSavedGameID() const;
  void SetSavedGameID(int value);

  /// Scores of games 1 to 3; game 3 keeps its current level id.
  void SaveScore(int gameID, int score);
  int GetScore(int gameID) const;
  /// Only raises.
  void SaveScoreRecord(int gameID, int score);
  int GetScoreRecord(int gameID) const;

  /// The highest level id passed in a colour-connect group; -1 when the group is locked.
  void SaveG003ScoreRecord(int groupId, int checkPoint);
  int GetG003ScoreRecord(int groupId) const;

  void SetFirstFinishGame();
  int GetLocalSkinID() const;
  void ResetToNewGame() {}
  void ResetConsumeCount() { m_consumeCount = 0; }

 private:
  int m_consumeCount = 0;
};

}  // namespace kk::puzzle_pack
