/*
 * Reads the four bands of levels, checks them and picks the one to play. ResourceManager::OnInit
 * parses each asset through ParseLevelGroup, which refuses broken data, and GetLevels, GetLevel
 * and HasLevel then read that one store. LevelSetting joins the two halves: stored progress plus
 * one goes through ChooseLevel to a band and a number, and a number past the band's end is
 * replaced by a random one. The store must therefore exist before LevelSetting is called.
 */
#include "puzzles/water_sort/levels.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/random.h"
#include "engine/storage/format_error.h"
#include "engine/storage/json_record.h"
#include "engine/storage/store.h"

namespace kk::water_sort {
namespace {

// An empty tube passes; a level without tubes does not. Ids must be places in kLiquidColors, so
// with twelve colours 11 passes and 12 throws. The messages count levels and tubes from 1.
void Check(const Level& level, int index, std::string_view source) {
  if (level.map.empty()) throw FormatError(fmt::format("{}: level {} has no tubes", source, index + 1));
  for (std::size_t tube = 0; tube < level.map.size(); ++tube) {
    const std::vector<int>& values = level.map[tube].values;
    if (std::ssize(values) > kCapacity)
      throw FormatError(fmt::format("{}: level {}, tube {} holds {} units; a tube holds {}", source,
                                    index + 1, tube + 1, values.size(), kCapacity));
    for (const int id : values) {
      if (id < 0 || id >= kColorCount)
        throw FormatError(fmt::format("{}: level {}, tube {} names colour {}, outside the {} colours", source,
                                      index + 1, tube + 1, id, kColorCount));
    }
  }
}

}  // namespace

std::vector<LiquidData> Level::GetLiquidDatas(const LevelColumn& column) {
  std::vector<LiquidData> runs;
  for (const int id : column.values) {
    if (!runs.empty() && runs.back().groupId == id) {
      runs.back().value += 1;
    } else {
      runs.push_back({id, 1});
    }
  }
  return runs;
}

std::vector<std::vector<LiquidData>> Level::LiquidDataMap() const {
  std::vector<std::vector<LiquidData>> runs;
  for (const LevelColumn& column : map) runs.push_back(GetLiquidDatas(column));
  return runs;
}

LevelGroup ParseLevelGroup(std::string_view text, std::string_view source) {
  LevelGroup group;
  try {
    const Json json = Json::Parse(text);
    if (!json.IsObject()) throw FormatError("the root is not an object");
    ReadJson(json, group);
  } catch (const FormatError& error) {
    throw FormatError(fmt::format("{}: {}", source, error.what()));
  }
  // Outside the try block because Check puts the source in its own messages; inside, the source
  // would be named twice.
  for (int i = 0; i < std::ssize(group.levels); ++i) Check(group.levels[i], i, source);
  return group;
}

std::string_view ModeName(GameModeWaterSort mode) {
  switch (mode) {
    case GameModeWaterSort::Easy: return "Easy";
    case GameModeWaterSort::Normal: return "Normal";
    case GameModeWaterSort::Hard: return "Hard";
    // This text becomes part of the completion key, so changing it would lose sight of what is
    // stored under "3_Level_Complete".
    case GameModeWaterSort::Expert: return "3";
  }
  return "3";
}

std::string CompletionKey(GameModeWaterSort mode) { return fmt::format("{}_Level_Complete", ModeName(mode)); }

int GetCurrentLevel(GameModeWaterSort mode, int n) {
  switch (mode) {
    case GameModeWaterSort::Easy: return n;
    // 101 gives 1 and 199 gives 99. 200 fails the range test and takes the fallback of 100, which
    // is its right place, the last of the band; 300 does the same in Hard.
    case GameModeWaterSort::Normal: return n >= 100 && n < 200 ? n - 100 : 100;
    case GameModeWaterSort::Hard: return n >= 200 && n < 300 ? n % 100 : 100;
    case GameModeWaterSort::Expert:
      if (n >= 300 && n < 400) return n % 100;
      if (n == 400) return 100;
      // Past 400 each call draws anew, so two calls with the same n can give different levels.
      return rng::Range(20, 80);
  }
  // Reached only by a value outside the four enumerators.
  LogError("Case Not Matched");
  return n;
}

LevelChoice ChooseLevel(int n) {
  const auto mode = n <= 100   ? GameModeWaterSort::Easy
                    : n <= 200 ? GameModeWaterSort::Normal
                    : n <= 300 ? GameModeWaterSort::Hard
                               : GameModeWaterSort::Expert;
  return {mode, GetCurrentLevel(mode, n)};
}

int StoredProgress() {
  const int completed = store::GetInt(kProgressKey);
  if (completed >= 0 && completed <= kMostProgress) return completed;
  // A stored -5 goes on from 0, and 1,000,000 from 999,999. The kept value is written back, so the
  // warning does not repeat at the next read.
  const int kept = completed < 0 ? 0 : kMostProgress;
  LogWarning("{} holds {}; going on from {}", kProgressKey, completed, kept);
  store::SetInt(kProgressKey, kept);
  return kept;
}

void AdvanceProgress() { store::SetInt(kProgressKey, std::min(StoredProgress() + 1, kMostProgress)); }

LoadGameData LevelSetting() {
  auto [mode, level] = ChooseLevel(StoredProgress() + 1);
  if (!ResourceManager::HasLevel(mode, level)) {
    // Only the number is replaced; the band stays the one ChooseLevel gave. A band too short for
    // the draw as well yields the empty level from GetLevel.
    level = rng::Range(50, 95);
    Log("All Level Completed : Activated Random Level : {}", level);
  }
  return {mode, ResourceManager::GetLevel(mode, level)};
}

std::string ResourceManager::AssetOf(GameModeWaterSort mode) {
  static constexpr std::array kNames{"easy", "normal", "hard", "expert"};
  return fmt::format("water_sort/levels_{}.json", kNames[static_cast<int>(mode)]);
}

void ResourceManager::OnInit() {
  SingletonWater::OnInit();
  InitLevels();
}

void ResourceManager::InitLevels() {
  for (int i = 0; i < std::ssize(_modeLvlAssets); ++i) {
    // A band's asset is found by position, so _modeLvlAssets has to keep the order of the enum.
    _modeAndLevels[static_cast<GameModeWaterSort>(i)] =
        ParseLevelGroup(assets::Read(_modeLvlAssets[i]), _modeLvlAssets[i]).levels;
  }
}

const std::vector<Level>& ResourceManager::GetLevels(GameModeWaterSort mode) {
  if (!Instance) throw std::logic_error("no level store has been built");
  const auto levels = Instance->_modeAndLevels.find(mode);
  if (levels == Instance->_modeAndLevels.end())
    throw std::out_of_range(fmt::format("no levels for the band {}", ModeName(mode)));
  // The reference points into the store and is good only while that store and its map entry last.
  return levels->second;
}

Level ResourceManager::GetLevel(GameModeWaterSort mode, int no) {
  const std::vector<Level>& levels = GetLevels(mode);
  if (no < 1 || no > std::ssize(levels)) return {};
  return levels[no - 1];
}

// Tests the upper end only; ChooseLevel gives no number below 1 for an n of 1 or more.
bool ResourceManager::HasLevel(GameModeWaterSort mode, int lvl) { return std::ssize(GetLevels(mode)) >= lvl; }

int ResourceManager::GetCompletedLevel(GameModeWaterSort mode) { return store::GetInt(CompletionKey(mode)); }

void ResourceManager::CompleteLevel(GameModeWaterSort mode, int lvl) {
  // Compares with the next level still to complete. Once the band is finished GetLevel gives the
  // empty level, whose no is 0, so this test stops nothing and the next one keeps the stored count
  // from falling.
  if (GetLevel(mode).no > lvl) return;
  if (lvl <= GetCompletedLevel(mode)) return;
  store::SetInt(CompletionKey(mode), lvl);
}

}  // namespace kk::water_sort
