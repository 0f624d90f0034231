#pragma once

#include <string>
#include <vector>

#include "arcade/fruit_merge/board/fruits.h"

namespace kk::fruit_merge {

inline constexpr char kCoinKey[] = "Coin";
inline constexpr char kHighScoreKey[] = "Highscore";
inline constexpr char kStartNameKey[] = "StartName";

/// A score, balance or level from the store; 0, with a warning, if it makes no sense.
int StoredCount(const char* key);

/// The stored form of one fruit.
struct BoxSaving {
  float PositionX = 0, PositionY = 0, PositionZ = 0;
  float RotationX = 0, RotationY = 0, RotationZ = 0;
  int Value = 12;
  int ColorValue = 0;
  int MaxLevel = kFirstMaxLevel;
  int PlayAbleMaxValue = 0;
  bool IsGen = false;
  bool IsMerge = false;
  int SpriteId = 0;

  bool operator==(const BoxSaving&) const = default;

  void Fields(auto&& field) {
    field("PositionX", PositionX);
    field("PositionY", PositionY);
    field("PositionZ", PositionZ);
    field("RotationX", RotationX);
    field("RotationY", RotationY);
    field("RotationZ", RotationZ);
    field("Value", Value);
    field("ColorValue", ColorValue);
    field("MaxLevel", MaxLevel);
    field("PlayAbleMaxValue", PlayAbleMaxValue);
    field("IsGen", IsGen);
    field("IsMerge", IsMerge);
    field("SpriteId", SpriteId);
  }
};

struct SaveData {
  std::vector<fruit_merge::BoxSaving> BoxSaving;

  bool operator==(const SaveData&) const = default;
  void Fields(auto&& field) { field("BoxSaving", BoxSaving); }
};

/// The two files that keep a scene's board: its records, and how many of them to restore.
class SavedBoard {
 public:
  SavedBoard(std::string fileName, std::string fileListName)
      : fileName_(std::move(fileName)), fileListName_(std::move(fileListName)) {}

  /// The records to restore, without any that make no sense. `countRead` is the count as it was saved.
  std::vector<BoxSaving> Load(int& countRead) const;
  /// Costs nothing while the board is unchanged.
  void Save(int count, SaveData data);

 private:
  std::string fileName_;
  std::string fileListName_;
  int count_ = -1;
  SaveData data_;
};

}  // namespace kk::fruit_merge
