#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/calendar.h"

/// The game's economy: power-up counts, coins and the place in the seven-day calendar, kept in one record
/// that is saved after every change.
namespace kk::water_sort {

struct GameInventory {
  int Hint = 2;
  int Undo = 2;
  int Skip = 2;
  int ExtraBottle = 1;
  int ExtraBranch = 5;
  int Coins = 100;
  /// The day reached in the seven-day calendar, 0 to 6.
  int NumberOfDailyRewardCollected = 0;

  void Fields(auto&& field) {
    field("Hint", Hint);
    field("Undo", Undo);
    field("Skip", Skip);
    field("ExtraBottle", ExtraBottle);
    field("ExtraBranch", ExtraBranch);
    field("Coins", Coins);
    field("NumberOfDailyRewardCollected", NumberOfDailyRewardCollected);
  }
};

/// What the counters can show; a saved count beyond these, or below 0, is put within them with a warning.
inline constexpr int kMostCoins = 9'999'999;
inline constexpr int kMostPowerUps = 999;

class SortingManager {
 public:
  static constexpr char DataFileName[] = "PlayerData";

  /// Loaded from the save file on first use in a run; a missing or damaged file gives a new inventory.
  static GameInventory& Inventory();
  static void SaveGameData();
  /// Reads the file again, as at the start of a run.
  static void LoadGameData();
};

enum class PowerType { Hint = 0, Undo = 1, Skip = 2, ExtraBottle = 3, ExtraBranch = 4 };
int& CountOf(PowerType type);

/// A stored choice among `count` items; out of range gives the first, with a warning.
int StoredIndex(std::string_view key, int count);

/// Adds, or takes when negative, within 0 and `kMostCoins`, and saves.
void AddCoins(int amount);

/// The key that the free spin and the seven-day reward share.
inline constexpr char kLastClaimKey[] = "LastClaimTime";

/// The stored time of the last claim, or none when nothing was claimed or the text is unreadable.
std::optional<calendar::LocalTime> LastClaimTime();
void SetLastClaimTime(calendar::LocalTime time);

/// "01:03:04" for 25 h 3 min 4 s: whole days are not shown.
std::string FormatCountdown(std::chrono::milliseconds left);

}  // namespace kk::water_sort
