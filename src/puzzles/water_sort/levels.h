#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "puzzles/water_sort/shared_bases.h"

/// The fixed levels: four bands of a hundred, read from JSON, and the rule that turns the player's progress
/// into the level to play.
namespace kk::water_sort {

enum class GameModeWaterSort { Easy = 0, Normal = 1, Hard = 2, Expert = 3 };
inline constexpr int kModeCount = 4;
inline constexpr int kLevelsPerMode = 100;
/// Units of liquid that one tube holds.
inline constexpr int kCapacity = 4;

/// The liquids' colours, by id. Neighbours in hue are far apart in lightness, so that no two read alike.
inline constexpr std::array kLiquidColors{
    Color::Hex(0xe0263a),  // 0 red
    Color::Hex(0xffe040),  // 1 yellow
    Color::Hex(0x2232a8),  // 2 navy
    Color::Hex(0x46a834),  // 3 green
    Color::Hex(0xff8a1f),  // 4 orange
    Color::Hex(0x8540bb),  // 5 violet
    Color::Hex(0x64c8ff),  // 6 sky
    Color::Hex(0x166238),  // 7 forest
    Color::Hex(0xffbfe0),  // 8 blossom
    Color::Hex(0x4f2813),  // 9 cocoa
    Color::Hex(0x0d9490),  // 10 teal
    Color::Hex(0xf6f3ec),  // 11 milk
};
inline constexpr int kColorCount = static_cast<int>(kLiquidColors.size());

/// One run of one colour in a tube.
struct LiquidData {
  int groupId = 0;
  float value = 0;
  bool operator==(const LiquidData&) const = default;
};

struct LevelColumn {
  /// Colour ids from the bottom up, one per unit.
  std::vector<int> values;

  void Fields(auto&& field) { field("values", values); }
};

struct Level {
  int no = 0;
  std::vector<LevelColumn> map;

  void Fields(auto&& field) {
    field("no", no);
    field("map", map);
  }

  /// The runs of each column, in column order.
  std::vector<std::vector<LiquidData>> LiquidDataMap() const;
  /// Neighbouring equal ids merge into one run: 3, 3, 5, 3 gives (3, 2), (5, 1), (3, 1).
  static std::vector<LiquidData> GetLiquidDatas(const LevelColumn& column);
};

struct LevelGroup {
  std::vector<Level> levels;

  void Fields(auto&& field) { field("levels", levels); }
};

/// Reads one band's asset. Throws FormatError, naming the level and tube, for text that is not a list of
/// levels, a tube over capacity, or a colour outside the table.
LevelGroup ParseLevelGroup(std::string_view text, std::string_view source = "level asset");

/// What a menu or a finished level hands to the game scene.
struct LoadGameData {
  GameModeWaterSort mode = GameModeWaterSort::Easy;
  Level level;
};

/// The band and the place in it of the overall level `n` (1, 2, ...). Past 400, `randomLevel` picks.
struct LevelChoice {
  GameModeWaterSort mode;
  int level;
};
LevelChoice ChooseLevel(int n);

/// The level number within `mode` for the overall number `n`.
int GetCurrentLevel(GameModeWaterSort mode, int n);

std::string_view ModeName(GameModeWaterSort mode);

/// The level store: the four assets, one per band in band order, read once when the first store of the run
/// initialises. Scenes that pick levels build one before anything that asks for a level.
class ResourceManager final : public SingletonWater<ResourceManager> {
 public:
  /// The asset of each band, in band order.
  std::vector<std::string> _modeLvlAssets{
      AssetOf(GameModeWaterSort::Easy), AssetOf(GameModeWaterSort::Normal), AssetOf(GameModeWaterSort::Hard),
      AssetOf(GameModeWaterSort::Expert)};
  std::map<GameModeWaterSort, std::vector<Level>> _modeAndLevels;

  void InitLevels();

  /// Throws for a band without an asset, or when no store has been built.
  static const std::vector<Level>& GetLevels(GameModeWaterSort mode);
  /// The empty level past the end of the band.
  static Level GetLevel(GameModeWaterSort mode, int no);
  static Level GetLevel(GameModeWaterSort mode) { return GetLevel(mode, GetCompletedLevel(mode) + 1); }
  static bool HasLevel(GameModeWaterSort mode, int lvl);
  static int GetCompletedLevel(GameModeWaterSort mode);
  static bool IsLevelLocked(GameModeWaterSort mode, int no) { return GetCompletedLevel(mode) + 1 < no; }
  /// Never lowers what is stored.
  static void CompleteLevel(GameModeWaterSort mode, int lvl);

  /// The shipped asset of each band, "water_sort/levels_easy.json" and so on.
  static std::string AssetOf(GameModeWaterSort mode);

 private:
  void OnInit() override;
};

/// The completion key of a band: "Easy_Level_Complete", ..., "3_Level_Complete".
std::string CompletionKey(GameModeWaterSort mode);

/// The stored number of levels completed.
inline constexpr char kProgressKey[] = "Level_Dornwick";

/// Past this many levels the count stops: no one plays so far, and the level's number still fits its label.
inline constexpr int kMostProgress = 999'999;

/// The levels completed so far. A count that no play can store, below 0 or past `kMostProgress`, is put
/// back within them with a warning.
int StoredProgress();
/// Counts one more level completed.
void AdvanceProgress();

/// The level that the counter selects: the mode, its place and the level itself.
LoadGameData LevelSetting();

}  // namespace kk::water_sort
