/*
 * Checks the hex board's rules, the language lookup and small helpers against fixed inputs and
 * exact results. Rule tests call the functions directly, or build a small local Grid where
 * adjacency or restoring matters. The last test also changes shared state, the calendar clock and
 * the random stream, so the order of its steps matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/calendar.h"
#include "engine/storage/json_record.h"
#include "kit/theme.h"

#include "puzzles/hex_link/localization.h"
#include "puzzles/hex_link/rules.h"
#include "puzzles/hex_link/utils.h"

namespace kk::hex_link {
namespace {

TEST(HexRules, NeighboursOfOddAndEvenColumns) {
  const Grid grid(7, 6);
  // Side neighbours of an odd column lie in rows y and y+1, those of an even column in y-1 and y.
  // Comparing vectors fixes the order as well: y+1 first, then the x+1 side, y-1, and the x-1
  // side.
  EXPECT_EQ(grid.Neighbours({1, 2}), (std::vector<Cell>{{1, 3}, {2, 3}, {2, 2}, {1, 1}, {0, 2}, {0, 3}}));
  EXPECT_EQ(grid.Neighbours({2, 2}), (std::vector<Cell>{{2, 3}, {3, 2}, {3, 1}, {2, 1}, {1, 1}, {1, 2}}));
  EXPECT_EQ(grid.Neighbours({0, 0}).size(), 2u);
  EXPECT_TRUE(Grid::AreNeighbours({1, 2}, {0, 3}));
  EXPECT_FALSE(Grid::AreNeighbours({2, 2}, {1, 3}));
}

TEST(HexRules, MergesLabelsAndColours) {
  // Level n stands for 2^(n+1), and a sum between two powers rounds down: 6 counts as 4, level 1,
  // and 18 as 16, level 3.
  for (const auto& [sum, level] : std::vector<std::pair<int, int>>{{4, 1}, {6, 1}, {8, 2}, {16, 3}, {18, 3}})
    EXPECT_EQ(MergedLevel(sum), level) << sum;
  // Labels divide by 1000, not 1024, and drop the remainder: level 15 is 65536 and reads 65K.
  for (const auto& [level, label] : std::vector<std::pair<int, std::string>>{
           {8, "512"}, {9, "1K"}, {10, "2K"}, {15, "65K"}, {19, "1M"}, {29, "1B"}})
    EXPECT_EQ(LabelOf(level), label);
  // Levels next to each other differ in lightness, not only in hue.
  const auto lightness = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  for (int level = 0; level < 15; ++level)
    EXPECT_GT(std::abs(lightness(LevelColor(level)) - lightness(LevelColor(level + 1))), 0.12f) << level;
  // And every number reads on its dot, in the ink or the white that the dot asks for.
  const auto luminance = [](Color c) {
    const auto channel = [](float v) {
      return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
  };
  for (int level = 0; level < 15; ++level) {
    const float dot = luminance(LevelColor(level));
    const float label = luminance(DarkLabel(level) ? kit::kInk : Color::Hex(0xffffff));
    // The larger luminance goes on top, so one ratio serves dark and light labels. Under white
    // text a dot may reach at most 1.05 / 4.5 - 0.05, about 0.18.
    EXPECT_GE((std::max(dot, label) + 0.05f) / (std::min(dot, label) + 0.05f), 4.5f) << LabelOf(level);
  }
}

TEST(HexRules, NewDotsDrawFromAtLeastThreeLevelsAndNoMoreThanTheBoardHolds) {
  struct Case {
    int nowMaxLv, columns, rows, extra, levels;
  };
  // A nowMaxLv of 3 or 5 comes back unchanged, but the 7x6 board cuts 9 to 7. With an extra of 5
  // it allows 12, and the tiny 2x2 board still gets 3.
  for (const Case c : {Case{9, 7, 6, 0, 7}, Case{3, 7, 6, 0, 3}, Case{5, 7, 6, 0, 5}, Case{20, 2, 2, 0, 3},
                       Case{20, 7, 6, 5, 12}})
    EXPECT_EQ(RefillLevels(c.nowMaxLv, c.columns, c.rows, c.extra), c.levels)
        << c.nowMaxLv << " on " << c.columns << "x" << c.rows << " +" << c.extra;
}

TEST(HexRules, SnakeOrderTimeAndGrouping) {
  const auto order = SnakeOrder(7, 6);
  EXPECT_EQ(order[0], (Cell{0, 0}));
  EXPECT_EQ(order[6], (Cell{6, 0}));
  // Row 1 runs backwards, so it starts in column 6, where row 0 ended.
  EXPECT_EQ(order[7], (Cell{6, 1}));
  EXPECT_EQ(MinutesSeconds(599), "09:59");
  EXPECT_EQ(MinutesSeconds(600), "10:00");
  EXPECT_EQ(MinutesSeconds(123 * 60 + 45), "123:45");
  EXPECT_EQ(Grouped(1234567), "1,234,567");
}

TEST(HexRules, ABoardIsRestoredOnlyWhenItFits) {
  Grid grid(2, 2);
  EXPECT_FALSE(grid.Restore({0, 1, 2}));
  EXPECT_FALSE(grid.Restore({0, 1, 2, -1}));
  // The two 1s touch, which is enough for a move; the two 0s do not.
  EXPECT_TRUE(grid.Restore({0, 1, 1, 0}));
  EXPECT_TRUE(grid.HasMove());
  EXPECT_TRUE(grid.Restore({0, 1, 2, 3}));
  EXPECT_FALSE(grid.HasMove());
}

TEST(HexLocalization, ColumnsKeysAndDefaults) {
  // Rows break at the newline alone: the blank line is dropped, but a carriage return stays in the
  // last cell.
  const auto rows = CSVReader::Split("key|en|fr\n\ntxtBest|Best|Record\r\nother|a|b", 0);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].back(), "Record\r");
  Localization table;
  table.Load("key|en|fr\ntxtBest|Best|Record\n");
  EXPECT_EQ(table.langs, (std::vector<std::string>{"en", "fr"}));
  EXPECT_EQ(table.langData["txtBest"].front(), "Best");

  // French ignores its region, while Chinese needs it to tell 8 from 9. Empty and unknown codes
  // fall back to 0.
  for (const auto& [code, index] : std::vector<std::pair<std::string, int>>{{"", 0},
                                                                            {"fr", 1},
                                                                            {"fr_CA", 1},
                                                                            {"ja_JP", 6},
                                                                            {"zh_CN", 8},
                                                                            {"zh_HK", 9},
                                                                            {"in_ID", 11},
                                                                            {"xx_YY", 0}})
    EXPECT_EQ(Localization::LanguageIndex(code), index) << code;
  // An iPhone writes its codes with "-", and names Chinese by script.
  for (const auto& [code, index] : std::vector<std::pair<std::string, int>>{{"fr-CA", 1},
                                                                            {"zh-Hans-CN", 8},
                                                                            {"zh-Hant-TW", 9},
                                                                            {"zh-HK", 9},
                                                                            {"id", 11},
                                                                            {"in-ID", 0},
                                                                            {"fr_CA", 0}})
    EXPECT_EQ(Localization::LanguageIndex(code, true), index) << code;
  EXPECT_EQ(Localization::LanguageIndex("zh-Hans-CN"), 0) << "elsewhere the tags are written with \"_\"";
}

}  // namespace
}  // namespace kk::hex_link

namespace kk::hex_link {
namespace {

TEST(HexUtils, SecondsUniqueNumbersDirectionsAndDictionaries) {
  // The clock outlives this test, so its time is kept here and put back after the checks.
  const calendar::Time now = calendar::Now();
  calendar::Set(calendar::Time{});
  EXPECT_EQ(utils::CurrentSeconds(), 0);
  calendar::Set(calendar::Time{} + std::chrono::milliseconds(90'999));
  EXPECT_EQ(utils::CurrentSeconds(), 90);
  calendar::Set(now);

  // Few numbers would repeat by chance among so many; none may.
  utils::setRandomSeed(7);
  std::set<int> seen;
  for (int i = 0; i < 20000; ++i) {
    // Independent draws would repeat about 12 times here: some 200 million pairs over 16.8 million
    // values. The generator must therefore avoid numbers it has already given.
    const int number = utils::getRandomBySeed();
    EXPECT_TRUE(number >= 23 && number < 16777215);
    EXPECT_TRUE(seen.insert(number).second) << number << " came twice";
    EXPECT_EQ(utils::randomSend, number);
  }
  utils::setRandomSeed(7);
  // Seeding must also lift the ban on repeats, or no earlier number could come back.
  EXPECT_TRUE(seen.contains(utils::getRandomBySeed())) << "a new seed starts the stream again";

  EXPECT_NEAR(utils::xAxleDTV(90).x, 0, 1e-5f);
  EXPECT_NEAR(utils::xAxleDTV(90).y, 1, 1e-5f);
  EXPECT_NEAR(utils::xAxleDTV(-180).x, -1, 1e-5f);

  DictionaryStrInt saved;
  saved["a"] = 1;
  saved["b"] = 2;
  // The entries travel through side lists, so this must run before ToJson, and OnAfterDeserialize
  // must rebuild the map after loading.
  saved.OnBeforeSerialize();
  auto loaded = FromJson<DictionaryStrInt>(Json::Parse(ToJson(saved).Dump()));
  loaded.OnAfterDeserialize();
  EXPECT_EQ(loaded, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
  // The list is still filled after the rebuild; one value for two keys must throw, not load a
  // partial map.
  loaded.values.pop_back();
  EXPECT_THROW(loaded.OnAfterDeserialize(), std::runtime_error);
}

}  // namespace
}  // namespace kk::hex_link
