/*
 * Holds the player's inventory in memory, loading it on first use and writing it back whole, and
 * reads and writes a few values kept under their own keys in the store. Counts are handed out as
 * references into the one live copy, so a change made through them lasts only once SaveGameData
 * runs. Values read from storage are checked first, and bad ones are logged and replaced or
 * reported as absent.
 */
#include "puzzles/water_sort/inventory.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/math/scalar.h"
#include "engine/storage/store.h"
#include "services/saver/game_saver.h"

namespace kk::water_sort {
namespace {

std::optional<GameInventory>& live = PerRun<std::optional<GameInventory>>();

}  // namespace

// Repairs a local copy and publishes it at the end. The repaired values are not saved here, and
// calling this again replaces the live copy along with any unsaved changes.
void SortingManager::LoadGameData() {
  // What is damaged or of another kind has been warned of, and only that is new.
  GameInventory inventory = GameSaver::Load<GameInventory>(DataFileName);
  // Unlike the counts below, a bad day goes back to 0 instead of the nearest bound: 9 becomes 0,
  // not 6.
  if (inventory.NumberOfDailyRewardCollected < 0 || inventory.NumberOfDailyRewardCollected > 6) {
    LogWarning("Daily reward day {} is out of range; starting from the first day",
               inventory.NumberOfDailyRewardCollected);
    inventory.NumberOfDailyRewardCollected = 0;
  }
  const auto keepWithin = [](int& count, const char* name, int most) {
    if (count >= 0 && count <= most) return;
    const int kept = std::clamp(count, 0, most);
    LogWarning("{} holds {} {}; using {}", DataFileName, count, name, kept);
    count = kept;
  };
  keepWithin(inventory.Coins, "Coins", kMostCoins);
  keepWithin(inventory.Hint, "Hint", kMostPowerUps);
  keepWithin(inventory.Undo, "Undo", kMostPowerUps);
  keepWithin(inventory.Skip, "Skip", kMostPowerUps);
  keepWithin(inventory.ExtraBottle, "ExtraBottle", kMostPowerUps);
  keepWithin(inventory.ExtraBranch, "ExtraBranch", kMostPowerUps);
  live = inventory;
}

GameInventory& SortingManager::Inventory() {
  if (!live) LoadGameData();
  return *live;
}

// Going through Inventory() loads first if nothing has been read yet, so an early save cannot
// write out a blank inventory.
void SortingManager::SaveGameData() { GameSaver::Save(DataFileName, Inventory()); }

// The result refers to the live count; a caller that changes it must also call SaveGameData. The
// throw is reached only by a value cast to PowerType that matches no case.
int& CountOf(PowerType type) {
  GameInventory& inventory = SortingManager::Inventory();
  switch (type) {
    case PowerType::Hint: return inventory.Hint;
    case PowerType::Undo: return inventory.Undo;
    case PowerType::Skip: return inventory.Skip;
    case PowerType::ExtraBottle: return inventory.ExtraBottle;
    case PowerType::ExtraBranch: return inventory.ExtraBranch;
  }
  throw std::out_of_range("no such power-up");
}

// The stored value is left as it is, so a bad one is logged on each call. With a count of 0 the
// result is still 0, so callers need at least one item.
int StoredIndex(std::string_view key, int count) {
  const int index = store::GetInt(key);
  if (index >= 0 && index < count) return index;
  LogWarning("{} holds {}, which is no item; using the first", key, index);
  return 0;
}

// A negative amount spends, stopping at 0: 30 coins and -50 leave 0, so whether the price can be
// paid must be checked beforehand.
void AddCoins(int amount) {
  int& coins = SortingManager::Inventory().Coins;
  coins = std::clamp(AddSaturated(coins, amount), 0, kMostCoins);
  SortingManager::SaveGameData();
}

std::optional<calendar::LocalTime> LastClaimTime() {
  const std::string text = store::GetString(kLastClaimKey);
  if (text.empty()) return std::nullopt;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // Catches trailing text: a time ending in "09x" makes sscanf return 7 instead of 6 and is
  // rejected below, as is a text that breaks off early.
  char tail = 0;
  const int read =
      std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &year, &month, &day, &hour, &minute, &second, &tail);
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                         std::chrono::day(day)};
  if (read != 6 || !date.ok() || hour > 23 || minute > 59 || second > 59 || hour < 0 || minute < 0 ||
      second < 0) {
    LogWarning("Unreadable {} \"{}\"", kLastClaimKey, text);
    return std::nullopt;
  }
  return calendar::LocalTime(std::chrono::local_days(date).time_since_epoch() + std::chrono::hours(hour) +
                             std::chrono::minutes(minute) + std::chrono::seconds(second));
}

// Must write the same layout that LastClaimTime scans. Fractions of a second are dropped, and
// floor keeps the time of day non-negative even before the epoch.
void SetLastClaimTime(calendar::LocalTime time) {
  const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
  const auto day = std::chrono::floor<std::chrono::days>(seconds);
  const std::chrono::year_month_day date(day);
  const std::chrono::hh_mm_ss clock(seconds - day);
  store::SetString(kLastClaimKey,
                   fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", int(date.year()),
                               unsigned(date.month()), unsigned(date.day()), clock.hours().count(),
                               clock.minutes().count(), clock.seconds().count()));
}

// Part seconds are cut off and negative time shows as zero: 3,725,900 ms gives 01:02:05. Hours are
// taken modulo 24, so the text is exact for waits under one day.
std::string FormatCountdown(std::chrono::milliseconds left) {
  const auto total = std::chrono::duration_cast<std::chrono::seconds>(left).count();
  const long long seconds = std::max<long long>(0, total);
  return fmt::format("{:02}:{:02}:{:02}", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
}

}  // namespace kk::water_sort
