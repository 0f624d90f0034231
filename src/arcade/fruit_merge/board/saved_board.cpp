/*
 * Keeps the board in two files, one with the records and one with their count, and checks what
 * comes back before it is used. The count limits how many records are restored, and a record with
 * values out of range is dropped while the others are kept. Save remembers what it last wrote, so
 * an unchanged board causes no writing.
 */
#include "arcade/fruit_merge/board/saved_board.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "arcade/fruit_merge/board/crate.h"
#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "services/saver/game_saver.h"

namespace kk::fruit_merge {
namespace {

constexpr int kLargestCount = 1'000'000'000;
constexpr float kHighestFruit = 20;
/// More than the crate holds below the line even of the smallest fruit, packed tight.
constexpr int kMostFruits = 160;

// Both ends belong to the range. NaN fails both comparisons, so it is never within.
template <class T>
bool Within(T value, T low, T high) {
  return value >= low && value <= high;
}

bool IsSound(const BoxSaving& fruit) {
  const bool inCrate = std::abs(fruit.PositionX - kCrateMiddle) <= kCrateHalfWidth &&
                       Within(fruit.PositionY, kCrateFloor, kHighestFruit) && std::abs(fruit.PositionZ) < 1;
  // One test covers three angles, because a NaN or an infinity in any of them leaves the sum
  // without a finite value.
  return inCrate && std::isfinite(fruit.RotationX + fruit.RotationY + fruit.RotationZ) &&
         Within(fruit.ColorValue, 0, kLastStep) && Within(fruit.SpriteId, 0, kLastStep) &&
         Within(fruit.Value, 1, kLargestCount) && Within(fruit.MaxLevel, kFirstMaxLevel, kLastMaxLevel) &&
         fruit.PlayAbleMaxValue <= kLastMaxLevel;
}

}  // namespace

int StoredCount(const char* key) {
  // A missing key is normal on a first run, so it gives 0 without the warning.
  if (!store::Has(key)) return 0;
  // A value of another kind reads as the fallback, which is out of range.
  const int count = store::GetInt(key, -1);
  if (Within(count, 0, kLargestCount)) return count;
  LogWarning("Ignoring what is stored under \"{}\"", key);
  return 0;
}

std::vector<BoxSaving> SavedBoard::Load(int& countRead) const {
  // A damaged file has been warned of.
  const auto count = GameSaver::Load<std::optional<int>>(fileListName_);
  // The caller gets the count as stored, before any limit; a missing or unreadable one becomes 0.
  countRead = count.value_or(0);
  if (!count) return {};
  if (*count < 0) LogWarning("Ignoring the count {} in \"{}\"", *count, fileListName_);
  if (*count <= 0) return {};
  if (*count > kMostFruits)
    LogWarning("\"{}\" counts {} fruits, more than the crate holds; restoring {}", fileListName_, *count,
               kMostFruits);
  const int wanted = std::min(*count, kMostFruits);
  auto records = GameSaver::Load<SaveData>(fileName_).BoxSaving;
  // Cut to length before the check, so a later record never takes the place of a bad one. With a
  // count of 5, seven records and one bad among the first five, four are returned.
  if (std::ssize(records) > wanted) records.resize(wanted);
  std::erase_if(records, [](const BoxSaving& record) { return !IsSound(record); });
  if (std::ssize(records) < wanted)
    LogWarning("Only {} of the {} fruits in \"{}\" could be restored", records.size(), wanted, fileName_);
  return records;
}

void SavedBoard::Save(int count, SaveData data) {
  // count_ starts at -1, so the first save of an empty board still differs and is written.
  if (count == count_ && data == data_) return;
  count_ = count;
  data_ = std::move(data);
  GameSaver::Save(fileName_, data_);
  GameSaver::Save(fileListName_, count_);
}

}  // namespace kk::fruit_merge
