#include <gmock/gmock.h>

#include <cmath>
#include <set>

#include "engine/core/assets.h"
#include "engine/storage/format_error.h"
#include "puzzles/water_sort/hints.h"
#include "puzzles/water_sort/levels.h"
#include "puzzles/water_sort/rules.h"
#include "support/engine_test.h"

namespace kk::water_sort {
namespace {

using rules::Columns;
using rules::Move;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(WaterSortRules, APourMovesTheTopRunAsFarAsItFits) {
  struct Case {
    Columns board;
    int moved;
    Columns after;
  };
  const std::vector<Case> cases{
      {{{1, 2, 2, 2}, {2, 2}}, 2, {{1, 2}, {2, 2, 2, 2}}},  // a run of 3 onto 2: 2 move, 1 stays
      {{{1, 3}, {3, 3, 3}}, 1, {{1}, {3, 3, 3, 3}}},        // the last unit fills the target
      {{{4, 4}, {}}, 2, {{}, {4, 4}}},                      // into an empty tube
      {{{1, 2}, {1}}, 0, {{1, 2}, {1}}},                    // onto another colour
      {{{2}, {2, 2, 2, 2}}, 0, {{2}, {2, 2, 2, 2}}},        // into a full tube
      {{{}, {5}}, 0, {{}, {5}}},                            // from an empty tube
  };
  for (const Case& c : cases) {
    Columns board = c.board;
    EXPECT_EQ(rules::Pour(board, {0, 1}), c.moved);
    EXPECT_EQ(board, c.after);
  }
}

TEST(WaterSortRules, WonWhenNoColourIsSplitEvenIfTubesAreNotFull) {
  EXPECT_TRUE(rules::IsWon({{1, 1, 1, 1}, {2, 2, 2, 2}, {}}));
  EXPECT_TRUE(rules::IsWon({{1, 1}, {2, 2, 2}, {}}));
  EXPECT_FALSE(rules::IsWon({{1, 1}, {1, 1}, {2, 2, 2, 2}}));  // one colour in two tubes
  EXPECT_FALSE(rules::IsWon({{1, 2, 1, 1}, {2, 2, 2}}));       // a mixed tube
}

TEST(WaterSortRules, RunsMergeOnlyNeighbouringEqualColours) {
  const auto runs = [](std::vector<int> values) { return Level::GetLiquidDatas({std::move(values)}); };
  EXPECT_THAT(runs({3, 3, 5, 3}), ElementsAre(LiquidData{3, 2}, LiquidData{5, 1}, LiquidData{3, 1}));
  EXPECT_THAT(runs({1, 1, 1, 1}), ElementsAre(LiquidData{1, 4}));
  EXPECT_EQ(runs({1, 2, 1, 2}).size(), 4u);
  EXPECT_TRUE(runs({}).empty());
}

TEST(WaterSortRules, TheOverallLevelPicksItsBand) {
  const std::vector<std::tuple<int, GameModeWaterSort, int>> cases{
      {1, GameModeWaterSort::Easy, 1},     {100, GameModeWaterSort::Easy, 100},
      {101, GameModeWaterSort::Normal, 1}, {200, GameModeWaterSort::Normal, 100},
      {201, GameModeWaterSort::Hard, 1},   {300, GameModeWaterSort::Hard, 100},
      {301, GameModeWaterSort::Expert, 1}, {400, GameModeWaterSort::Expert, 100},
  };
  for (const auto& [n, mode, level] : cases) {
    const LevelChoice choice = ChooseLevel(n);
    EXPECT_EQ(choice.mode, mode) << n;
    EXPECT_EQ(choice.level, level) << n;
  }
  for (int i = 0; i < 50; ++i) {
    const LevelChoice later = ChooseLevel(401 + i);
    EXPECT_EQ(later.mode, GameModeWaterSort::Expert);
    EXPECT_GE(later.level, 20);
    EXPECT_LT(later.level, 80);
  }
}

TEST(WaterSortRules, TheHintPrefersFullerSourcesAndTargetsThatTakeTheWholeRun) {
  const std::vector<std::pair<Columns, std::optional<Move>>> cases{
      // A full tube with one unit of red on top, an empty tube and a tube of three under red: the three wins.
      {{{2, 2, 3, 0}, {}, {1, 1, 0}}, Move{0, 2}},
      // With only the empty tube, that is the target.
      {{{2, 2, 3, 0}, {}, {1, 1, 5}}, Move{0, 1}},
      // A finished tube is never a source; a run of two is not offered onto three.
      {{{4, 4, 4, 4}, {1, 4, 4}, {4, 4, 4}}, std::nullopt},
      // A full tube topped by one unit goes onto three of its colour.
      {{{1, 1, 1, 2}, {2, 2, 2}}, Move{0, 1}},
      // Three is tried before two, and a source of four before one of three, whatever their places.
      {{{5, 5}, {3, 6, 6}, {4, 4, 4, 6}, {6, 6}}, Move{2, 1}},
      // A tube of one takes a run only of its own colour; else an empty tube does.
      {{{1, 2, 2, 2}, {3}, {1}, {}}, Move{0, 3}},
  };
  for (const auto& [tubes, move] : cases)
    EXPECT_EQ(WaterSortHintManager::HintChecker(tubes, kCapacity), move);
}

double Lightness(Color color) {
  const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  const double y = 0.2126 * linear(color.r) + 0.7152 * linear(color.g) + 0.0722 * linear(color.b);
  return y > 0.008856 ? 116 * std::cbrt(y) - 16 : 903.3 * y;
}

TEST(WaterSortRules, EveryTwoLiquidsDifferInLightness) {
  for (int a = 0; a < kColorCount; ++a) {
    for (int b = a + 1; b < kColorCount; ++b) {
      EXPECT_GT(std::abs(Lightness(kLiquidColors[a]) - Lightness(kLiquidColors[b])), 5) << a << " and " << b;
    }
  }
}

TEST(WaterSortAssets, BadAssetsAreRefusedWithWhatIsWrong) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {R"({"levels": [{"no": 1, "map": [{"values": [1, 12]}]}]})", "level 1, tube 1 names colour 12"},
      {R"({"levels": [{"no": 1, "map": [{"values": [1]}, {"values": [0, 0, 0, 0, 0]}]}]})",
       "level 1, tube 2 holds 5 units"},
      {R"({"levels": [{"no": 1, "map": [{"values": [-1]}]}]})", "names colour -1"},
      {R"({"levels": [{"no": 1, "map": []}]})", "level 1 has no tubes"},
      {R"({"levels": [{"no": 1, "map": [{"values": "red"}]}]})", "levels_test"},
      {R"([1, 2])", "the root is not an object"},
      {R"({"levels": [)", "levels_test"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ParseLevelGroup(text, "levels_test");
      ADD_FAILURE() << "accepted " << text;
    } catch (const FormatError& error) {
      EXPECT_THAT(error.what(), HasSubstr(message)) << text;
    }
  }
}

using WaterSortLevels = EngineTest;

/// The shipped levels, read as the game reads them.
std::vector<Level> AllLevels() {
  std::vector<Level> levels;
  for (int mode = 0; mode < kModeCount; ++mode) {
    const std::string path = ResourceManager::AssetOf(static_cast<GameModeWaterSort>(mode));
    const LevelGroup group = ParseLevelGroup(assets::Read(path), path);
    EXPECT_EQ(group.levels.size(), kLevelsPerMode) << path;
    levels.insert(levels.end(), group.levels.begin(), group.levels.end());
  }
  return levels;
}

int ColoursOf(const Level& level) {
  std::set<int> colours;
  for (const LevelColumn& column : level.map) colours.insert(column.values.begin(), column.values.end());
  return static_cast<int>(colours.size());
}

TEST_F(WaterSortLevels, AllFourHundredCanBeWonWithoutPowerUps) {
  const std::vector<Level> levels = AllLevels();
  ASSERT_EQ(levels.size(), 400u);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    Columns board = rules::ColumnsOf(levels[i]);
    const auto solution = rules::Solve(board);
    ASSERT_TRUE(solution) << "level " << i + 1;
    // Play the solution through the same pours that the board makes.
    for (const Move move : *solution) ASSERT_GT(rules::Pour(board, move), 0) << "level " << i + 1;
    EXPECT_TRUE(rules::IsWon(board)) << "level " << i + 1;
  }
}

TEST_F(WaterSortLevels, NoneRepeatsAndTheyGrowFromTwoColoursToTwelve) {
  const std::vector<Level> levels = AllLevels();
  std::set<Columns> seen;
  int colours = 0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    EXPECT_TRUE(seen.insert(rules::ColumnsOf(levels[i])).second) << "level " << i + 1 << " repeats";
    const int now = ColoursOf(levels[i]);
    EXPECT_GE(now, colours) << "level " << i + 1;
    colours = now;
  }
  EXPECT_EQ(ColoursOf(levels.front()), 2);
  EXPECT_EQ(ColoursOf(levels.back()), 12);
  // Each colour fills exactly one tube.
  for (const Level& level : levels) {
    std::map<int, int> units;
    for (const LevelColumn& column : level.map) {
      for (const int id : column.values) ++units[id];
    }
    for (const auto& [id, count] : units) EXPECT_EQ(count, kCapacity) << "level " << level.no;
  }
}

}  // namespace
}  // namespace kk::water_sort
