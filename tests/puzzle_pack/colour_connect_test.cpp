#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/assets.h"
#include "engine/core/calendar.h"
#include "engine/storage/store.h"
#include "puzzle_pack/colour_connect/board_model.h"
#include "puzzle_pack/colour_connect/board_view.h"
#include "puzzle_pack/colour_connect/level_generator.h"
#include "puzzle_pack/colour_connect/win_dialog.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/progress.h"
#include "support/engine_test.h"

namespace kk::puzzle_pack {
namespace {

using testing::Contains;
using testing::HasSubstr;

class ColourConnectTest : public EngineTest {
 protected:
  ColourConnectTest() {
    EXPECT_TRUE(Configs::LoadConfig());
    model.ShowVictory = [this] { ++victories; };
  }
  ~ColourConnectTest() override { Configs::LoadConfig(); }

  /// The middle of a cell, in the board's units.
  Vec2 Middle(int index) const {
    const float w = model.Cell_width(), h = model.Cell_height();
    return {model.GetCol(index) * w + w / 2 - 282.5f, 282.5f - model.GetRow(index) * h - h / 2};
  }

  /// A finger from cell to cell through the given ones, then lifted on the last.
  void Draw(const std::vector<int>& cells) {
    int anchor = model.CheckClickPos(Middle(cells.front()));
    ASSERT_NE(anchor, -1) << "the line could not start at " << cells.front();
    for (std::size_t i = 1; i < cells.size(); ++i) {
      const int moved = model.CheckDropPos(anchor, Middle(cells[i]));
      if (moved != -1) anchor = moved;
    }
    model.CheckUpPos(Middle(cells.back()));
  }

  /// One level's table, for boards made to show a rule.
  static void UseLevel(int rows, int cols, int target, const std::string& map) {
    Configs::LoadTable("Config/G00301",
                       fmt::format(R"([{{"ID": 1, "Next": 1, "Level": 1, "G003": 301, "Row": {},
        "Col": {}, "Target": {}, "Maps": "{}", "Award": 1}}])",
                                   rows, cols, target, map));
  }

  G3BoardGenerator model;
  int victories = 0;
};

/// The solution walks that a level's map stores, each from one endpoint through its cells to the other.
std::vector<std::vector<int>> SolutionWalks(const LevelModel& level) {
  const auto cells = ParseMap(level);
  std::map<int, std::vector<std::pair<int, int>>> byColour;
  for (int index = 0; index < std::ssize(cells); ++index)
    byColour[cells[index][0]].push_back({cells[index][1], index});
  std::vector<std::vector<int>> walks;
  for (auto& [colour, list] : byColour) {
    std::ranges::sort(list);
    std::vector<int> walk;
    for (const auto& [place, index] : list) walk.push_back(index);
    // The two endpoints come first; the one beside the first path cell starts the walk.
    const auto beside = [&](int a, int b) {
      return std::abs(a / level.Col - b / level.Col) + std::abs(a % level.Col - b % level.Col) == 1;
    };
    if (walk.size() > 2 && !(beside(walk[0], walk[2]) && beside(walk[1], walk.back())))
      std::swap(walk[0], walk[1]);
    std::rotate(walk.begin() + 1, walk.begin() + 2, walk.end());
    for (std::size_t i = 1; i < walk.size(); ++i) {
      EXPECT_TRUE(beside(walk[i - 1], walk[i]))
          << "level " << level.ID << " colour " << colour << " breaks at " << i;
    }
    walks.push_back(walk);
  }
  return walks;
}

TEST_F(ColourConnectTest, EveryLevelIsWonByItsStoredSolutionAndByHintsAlone) {
  const auto& levels = Configs::TG00301;
  ASSERT_GE(levels.size(), 150);
  std::set<int> sizes;
  for (const LevelModel& level : levels.rows()) {
    SCOPED_TRACE(level.ID);
    sizes.insert(level.Row);
    EXPECT_EQ(level.Row, level.Col);
    EXPECT_TRUE(levels.Has(level.Next)) << "its next level " << level.Next << " is not in the table";
    EXPECT_TRUE(Configs::_G3CateroryModel.Has(level.G003));

    // Drawn by a finger, colour after colour, the solution fills the board and wins.
    ASSERT_TRUE(model.StartNewGame(level.ID));
    const auto walks = SolutionWalks(level);
    EXPECT_EQ(std::ssize(walks), level.Target);
    for (const auto& walk : walks) Draw(walk);
    EXPECT_TRUE(model.CheckIsVictory());
    EXPECT_EQ(victories, 1);

    // And hints alone, one colour each, win it too.
    victories = 0;
    ASSERT_TRUE(model.StartNewGame(level.ID));
    for (int hint = 0; hint < level.Target && victories == 0; ++hint) model.GetPrompted();
    EXPECT_EQ(victories, 1);
    victories = 0;
  }
  EXPECT_EQ(*sizes.begin(), 5);
  EXPECT_EQ(*sizes.rbegin(), 8);
}

TEST_F(ColourConnectTest, TheFirstLevelIsTheLessonAndEachStepAllowsOnlyItsPath) {
  ASSERT_TRUE(model.StartNewGame(G3BoardGenerator::kTutorialLevel));
  const auto walks = SolutionWalks(*Configs::TG00301.Find(G3BoardGenerator::kTutorialLevel));
  for (int step = 0; step < 4; ++step) {
    ASSERT_EQ(model.GuideStep(), step);
    std::vector<int> allowed = model.Guides(), walk = walks[step];
    std::ranges::sort(allowed);
    std::ranges::sort(walk);
    EXPECT_EQ(allowed, walk);
    // Outside the step nothing starts.
    const int outside = walks[(step + 1) % 4].front();
    EXPECT_EQ(model.CheckClickPos(Middle(outside)), -1);
    Draw(walks[step]);
  }
  EXPECT_EQ(model.GuideStep(), -1);
  EXPECT_EQ(victories, 1);
}

// One colour snakes through a 3 x 3 board: 0 1 2 / 5 4 3 ... read as 0,1,2,5,4,3,6,7,8.
const std::string kSnake = "[[1,0],[1,1],[1,2],[1,5],[1,4],[1,3],[1,6],[1,7],[1,0]]";

TEST_F(ColourConnectTest, LiftingLinksOnlyTheEndOfAPath) {
  UseLevel(3, 3, 1, kSnake);
  ASSERT_TRUE(model.StartNewGame(1));
  int anchor = model.CheckClickPos(Middle(0));
  for (const int cell : {1, 2, 5, 4, 3, 6, 7}) {
    if (const int moved = model.CheckDropPos(anchor, Middle(cell)); moved != -1) anchor = moved;
  }
  // Cell 5 lies beside the far endpoint in mid-path: lifting there must not cut off the tail.
  model.CheckUpPos(Middle(5));
  EXPECT_EQ(victories, 0);
  EXPECT_EQ(model.Maps()[8].per, 8);
  EXPECT_EQ(model.Maps()[5].next, 4);
  // Dragging onto the tail afterwards still ends.
  EXPECT_NE(model.CheckClickPos(Middle(7)), -1);
  model.CheckUpPos(Middle(7));
  EXPECT_EQ(victories, 1);
}

TEST_F(ColourConnectTest, DrawingBackCutsAndCrossingTakesTheCell) {
  // Two colours on 2 x 4: row 0 is colour 1, row 1 colour 2.
  UseLevel(2, 4, 2, "[[1,0],[1,1],[1,2],[1,0],[2,0],[2,1],[2,2],[2,0]]");
  ASSERT_TRUE(model.StartNewGame(1));
  int anchor = model.CheckClickPos(Middle(0));
  anchor = std::max(anchor, model.CheckDropPos(anchor, Middle(2)));
  EXPECT_EQ(model.Maps()[2].color, 1);
  // Back over its own path: shortened to the finger, which goes on from there.
  const int cut = model.CheckDropPos(anchor, Middle(1));
  EXPECT_EQ(cut, 1);
  EXPECT_EQ(model.Maps()[2].type, Node_type::NONE);
  model.CheckUpPos(Middle(1));

  // Colour 2 crosses into colour 1's cell 1 and takes it, and colour 1 keeps what came before.
  int other = model.CheckClickPos(Middle(4));
  other = std::max(other, model.CheckDropPos(other, Middle(5)));
  model.CheckDropPos(other, Middle(1));
  EXPECT_EQ(model.Maps()[1].color, 2);
  EXPECT_EQ(model.Maps()[0].next, 0);
  // Straight onto a foreign endpoint stops beside it.
  EXPECT_EQ(model.Maps()[0].type, Node_type::TARGET);
  EXPECT_EQ(model.Maps()[0].color, 1);
  EXPECT_EQ(victories, 0);
}

TEST_F(ColourConnectTest, AnUnknownLevelOrABrokenMapChangesNothing) {
  ASSERT_TRUE(model.StartNewGame(30002));
  const auto before = model.Maps().size();
  EXPECT_FALSE(model.StartNewGame(99999));
  EXPECT_EQ(model.CheckPoint(), 30002);
  EXPECT_EQ(model.Maps().size(), before);
  EXPECT_THAT(Logged("warning"), testing::Contains(HasSubstr("99999")));

  UseLevel(3, 3, 1, "[[1,0],[1,1]]");
  EXPECT_FALSE(model.StartNewGame(1));
  EXPECT_EQ(model.CheckPoint(), 30002);
  EXPECT_THAT(Logged("error"), testing::Contains(HasSubstr("level 1: its map has 2 cells")));
  TakeFaults();
}

TEST_F(ColourConnectTest, MalformedTablesAndMapsSayWhich) {
  const auto message = [](std::string_view table, std::string_view json) -> std::string {
    try {
      Configs::LoadTable(table, json);
    } catch (const FormatError& error) {
      return error.what();
    }
    return "";
  };
  EXPECT_THAT(message("Config/G003", "[{\"ID\": \"three\"}]"), HasSubstr("table Config/G003: row 1"));
  EXPECT_THAT(message("Config/Language", "{not json"), HasSubstr("table Config/Language is not JSON"));
  EXPECT_THAT(message("Config/Sound", "{\"ID\": 1}"), HasSubstr("table Config/Sound is not a list"));
  EXPECT_THAT(message("Config/Nothing", "[]"), HasSubstr("no table Config/Nothing"));

  const auto mapMessage = [](std::string map, int target) -> std::string {
    try {
      ParseMap({.ID = 7, .Row = 2, .Col = 2, .Target = target, .Maps = std::move(map)});
    } catch (const FormatError& error) {
      return error.what();
    }
    return "";
  };
  EXPECT_EQ(mapMessage("[[1,0],[1,1],[1,0],[2,0]]", 2), "level 7: colour 2 has 1 endpoints");
  EXPECT_THAT(mapMessage("[[1,0],[1,x],[1,0],[1,1]]", 1), HasSubstr("level 7: \"x\""));
  EXPECT_THAT(mapMessage("1,0,1,1", 1), HasSubstr("level 7: its map does not run"));
  EXPECT_THAT(mapMessage("[[1,0],[3,1],[1,0],[1,1]]", 1), HasSubstr("names colour 3 of 1"));

  // A repeated id keeps its first place with the later row.
  Configs::LoadTable("Config/G003", R"([{"ID": 1, "Count": 1}, {"ID": 2}, {"ID": 1, "Count": 9}])");
  ASSERT_EQ(Configs::_G3CateroryModel.size(), 2);
  EXPECT_EQ(Configs::_G3CateroryModel.rows()[0].Count, 9);
  EXPECT_EQ(Configs::_G3CateroryModel.rows()[0].Lang, "");
}

TEST_F(ColourConnectTest, BadStoredRecordsReadAsTheirDefaults) {
  GM& gm = GM::GetInstance();
  store::SetString("LocalData_OldScore", "1,two,3");
  store::SetString("LocalData_Record_Score", "5,6");
  store::SetString("LocalData_G003_Record_Score_301", "lots");
  EXPECT_EQ(gm.GetScore(1), 0);
  EXPECT_EQ(gm.GetScoreRecord(2), 0);
  EXPECT_EQ(gm.GetG003ScoreRecord(301), -1);
  EXPECT_EQ(Logged("warning").size(), 3u);
  gm.SaveScore(3, 30005);
  EXPECT_EQ(store::GetString("LocalData_OldScore"), "0,0,30005");
  gm.SaveG003ScoreRecord(302, 30005);
  gm.SaveG003ScoreRecord(302, 30003);
  EXPECT_EQ(gm.GetG003ScoreRecord(302), 30005);
}

TEST_F(ColourConnectTest, TextsFollowTheLanguageWithEnglishForTheRest) {
  Language& language = Language::GetInstance();
  language.Set(30);
  EXPECT_EQ(Language::GetText("TXT_NO_10006"), "Домой");
  EXPECT_EQ(Language::GetFont(), "font/font_ru");
  language.Set(40);
  EXPECT_EQ(Language::GetText("TXT_NO_10006"), "主页");
  EXPECT_EQ(Language::GetText("TXT_NO_99999"), "ERROR NO TXT_NO_99999");
  // Portuguese lasts until the next start, which reads it as English.
  language.Set(28);
  EXPECT_EQ(Language::GetText("TXT_NO_10006"), "Início");
  language.Init();
  EXPECT_EQ(language.Id(), 10);
  // Every text has all six languages that the pack reads.
  EXPECT_GE(Configs::TLanguages.size(), 20);
  for (const TLanguage& row : Configs::TLanguages.rows()) {
    for (const std::string* text : {&row.L_EN, &row.L_ZH_CN, &row.L_JP, &row.L_RU, &row.L_ID, &row.L_PT}) {
      EXPECT_FALSE(text->empty()) << row.ID;
    }
  }
}

TEST_F(ColourConnectTest, ColoursOfALevelDifferInLightnessAndEachHasItsOwnMark) {
  int most = 0;
  for (const LevelModel& level : Configs::TG00301.rows()) most = std::max(most, level.Target);
  ASSERT_LE(most, kPathColours);
  std::set<std::string> marks;
  for (int a = 1; a <= most; ++a) {
    marks.insert(fmt::format("puzzle_pack/mark_{}", (a - 1) % kPathColours + 1));
    for (int b = a + 1; b <= most; ++b) {
      EXPECT_GE(std::abs(Lightness(PathColour(a)) - Lightness(PathColour(b))), 6.0f) << a << " and " << b;
    }
  }
  EXPECT_EQ(marks.size(), static_cast<std::size_t>(most));
  for (const std::string& mark : marks) EXPECT_TRUE(assets::Exists(mark + ".png")) << mark;
  // The first five, which every level uses, stand further apart.
  for (int a = 1; a <= 5; ++a) {
    for (int b = a + 1; b <= 5; ++b)
      EXPECT_GE(std::abs(Lightness(PathColour(a)) - Lightness(PathColour(b))), 12.0f) << a << " and " << b;
  }
}

TEST(PackPathSearch, FindsTheShortestOrthogonalRoute) {
  path::Grid grid(3, 1);
  for (int x = 0; x < 3; ++x) grid.setWalk(x, 0, true);
  path::AStar search(grid);
  EXPECT_EQ(search.Find({0, 0}, {2, 0}).size(), 3u);
  EXPECT_EQ(search.Find({1, 0}, {1, 0}).size(), 1u);
  grid.setWalk(1, 0, false);
  EXPECT_TRUE(search.Find({0, 0}, {2, 0}).empty());
  // A blocked start still searches; a blocked end is never reached.
  grid.setWalk(1, 0, true);
  grid.setWalk(0, 0, false);
  EXPECT_EQ(search.Find({0, 0}, {2, 0}).size(), 3u);
  EXPECT_TRUE(search.Find({2, 0}, {0, 0}).empty());
}

}  // namespace
}  // namespace kk::puzzle_pack

namespace kk::puzzle_pack {
namespace {

using PackRecordsTest = EngineTest;
using testing::Contains;
using testing::HasSubstr;

TEST_F(PackRecordsTest, AchievementsAndTasksMoveThroughTheirStages) {
  ASSERT_TRUE(Configs::LoadConfig());
  store::SetString("LocalData_Achive_2", "garbage");
  StartRecords();
  EXPECT_EQ(store::GetString("LocalData_Achive_1"), "1,1,101,-1");
  EXPECT_EQ(store::GetString("LocalData_Achive_2"), "2,0,201,-1");
  EXPECT_EQ(Logged("warning").size(), 1u);
  EXPECT_EQ(store::GetString("LocalData_Task_100101"), "-1,0,100101,-1");

  AchiveData& achives = AchiveData::GetInstance();
  for (int merge = 0; merge < 4; ++merge) achives.Add(2, 1, true);
  EXPECT_EQ(achives.achives().at(2).status, kInProgress);
  achives.Add(2, 1, true);
  EXPECT_EQ(achives.achives().at(2).status, kClaimable);
  // Past the next goal already: the next stage is claimable at once.
  achives.Add(2, 25, false);
  EXPECT_TRUE(achives.Finish(2));
  EXPECT_EQ(store::GetString("LocalData_Achive_2"), "2,25,202,-2");
  EXPECT_TRUE(achives.Finish(2));
  EXPECT_EQ(achives.achives().at(2).status, kInProgress);
  EXPECT_FALSE(achives.Finish(2));

  TaskData& tasks = TaskData::GetInstance();
  tasks.Add(100102, 5, true);
  EXPECT_TRUE(tasks.Finish(100102));
  EXPECT_FALSE(tasks.Finish(100102));
  EXPECT_EQ(store::GetString("LocalData_Task_100102"), "-1,5,100102,-3");
}

TEST_F(PackRecordsTest, TheSignInStreakAdvancesOncePerDayAndBreaksAfterAGap) {
  ASSERT_TRUE(Configs::LoadConfig());
  using namespace std::chrono;
  const auto day = [](int n) { return calendar::Time(sys_days(2026y / 3 / 1) + days(n)); };
  calendar::Set(day(0));
  StartRecords();
  EXPECT_EQ(LoginData::GetSerialLoginCount(), 0);  // Nothing on the first day.

  calendar::Set(day(1));
  StartRecords();
  EXPECT_EQ(LoginData::GetSerialLoginCount(), 1);
  EXPECT_EQ(LoginData::GetSignInData()[0], 1);
  StartRecords();
  EXPECT_EQ(LoginData::GetSerialLoginCount(), 1);

  // An award that waits holds the streak.
  calendar::Set(day(2));
  StartRecords();
  EXPECT_EQ(LoginData::GetSerialLoginCount(), 1);
  LoginData::SetSignInData(1, 2);
  calendar::Set(day(3));
  StartRecords();
  EXPECT_EQ(LoginData::GetSerialLoginCount(), 1);  // Two days since it last advanced: broken, day 1 again.
  EXPECT_EQ(store::GetString("LocalData_SignData"), "1,0,0,0,0,0,0");
  LoginData::SetSignInData(1, 2);
  calendar::Set(day(4));
  StartRecords();
  EXPECT_EQ(LoginData::GetSerialLoginCount(), 2);
  EXPECT_EQ(store::GetString("LocalData_SignData"), "2,1,0,0,0,0,0");
}

}  // namespace
}  // namespace kk::puzzle_pack

namespace kk::puzzle_pack {
namespace {

using PackLevelsTest = EngineTest;

TEST_F(PackLevelsTest, TheShippedLevelsAreWhatTheGeneratorMakes) {
  EXPECT_EQ(assets::Read(Configs::AssetPath("Config/G00301")), GenerateLevels());
  EXPECT_EQ(assets::Read(Configs::AssetPath("Config/G003")), GenerateGroups());
  EXPECT_NE(GenerateLevels(kLevelSeed + 1), GenerateLevels());
}

TEST_F(PackRecordsTest, ExperienceRaisesLevelsOnlyPastEachGoalAndStopsAtTheTop) {
  ASSERT_TRUE(Configs::LoadConfig());
  StartRecords();
  GM& gm = GM::GetInstance();
  std::vector<bool> raised;
  GlobalEventHandle::AddExpHandle.Add(scene().Add("Listener"), [&](bool up) { raised.push_back(up); });
  const int first = Configs::TPlayers.Find(1)->Exp, second = Configs::TPlayers.Find(2)->Exp;
  EXPECT_FALSE(gm.AddExp(first));  // Reaching the goal is not enough.
  EXPECT_EQ(gm.Lv(), 1);
  EXPECT_TRUE(gm.AddExp(second + 5));  // Two levels at once.
  EXPECT_EQ(gm.Lv(), 3);
  EXPECT_EQ(gm.Exp(), 5);
  EXPECT_EQ(raised, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(AchiveData::GetInstance().achives().at(1).value, 3);
  EXPECT_EQ(store::GetInt("LocalData_Lv"), 3);

  // At the top, the experience stops at the top's goal and no level comes.
  store::SetInt("LocalData_Lv", Constant::CONSTANT_MAXLV);
  store::SetInt("LocalData_Exp", 5000);
  gm.LoadLocalData();
  EXPECT_FALSE(gm.AddExp(10));
  EXPECT_EQ(gm.Exp(), Configs::TPlayers.Find(120)->Exp);

  // A saved game keeps what an empty text or the keep mark leaves alone.
  gm.SaveGame("1,2", "3", 1, 2);
  gm.SaveGame("", "", 3.5f, GM::kKeepPos);
  EXPECT_EQ(gm.GetSavedGameMap(), "1,2");
  EXPECT_EQ(gm.GetSavedLife(), "3");
  EXPECT_EQ(gm.GetSavedPos(), std::make_pair(3.5f, 2.0f));
}

TEST_F(PackRecordsTest, BestScoresOnlyRiseAndSkinsKeepTheirStatusAndUnlockDay) {
  GM& gm = GM::GetInstance();
  std::vector<std::vector<std::string>> bests;
  int repaints = 0;
  Node& listener = scene().Add("Listener");
  GlobalEventHandle::OnRefreshMaxScoreHandle.Add(
      listener, [&](const std::vector<std::string>& b) { bests.push_back(b); });
  GlobalEventHandle::DoTransiformSkin.Add(listener, [&] { ++repaints; });

  gm.SaveScore(2, 40);
  EXPECT_EQ(store::GetString("LocalData_OldScore"), "0,40,0");
  gm.SaveScoreRecord(2, 40);
  gm.SaveScoreRecord(2, 30);
  EXPECT_EQ(store::GetString("LocalData_Record_Score"), "0,40,0");
  EXPECT_EQ(bests, (std::vector<std::vector<std::string>>{{"0", "40", "0"}}));

  // Skin 1 is owned and skin 2 locked until told otherwise; choosing one repaints.
  EXPECT_EQ(gm.GetSkinData(), (std::vector<int>{0, 1}));
  gm.SetSkinData(2, 2);
  gm.SetSkinData(3, 0);
  EXPECT_EQ(store::GetString("LocalData_SkinData"), "0,2");
  gm.SetLocalSkinID(2);
  gm.SetLocalSkinID(7);
  EXPECT_EQ(store::GetInt("LocalData_SkinID"), 2);
  EXPECT_EQ(gm.SkinID(), 2);
  EXPECT_EQ(repaints, 1);

  // A skin never unlocked by a video reads as today, and is written back so.
  const int day = ReadDate("2026-3-4").value();
  gm.SetSkinFreeTime(2, day);
  EXPECT_EQ(store::GetString("LocalData_SkinFreeTime"), DateText(TodayNumber()) + ",2026-03-04");
  EXPECT_EQ(gm.GetSkinFreeTime(2), day);
  store::SetString("LocalData_SkinData", "0,x");
  EXPECT_EQ(gm.GetSkinData(), (std::vector<int>{0, 1}));
}

TEST_F(PackRecordsTest, MidnightGivesFreshTasksAndTheNextSignInDayWhileThePackRuns) {
  ASSERT_TRUE(Configs::LoadConfig());
  using namespace std::chrono;
  const auto day = [](int n) { return calendar::Time(sys_days(2026y / 3 / 1) + days(n)); };
  calendar::Set(day(0));
  StartRecords();
  GM::GetInstance().ResetFirstShare(1);
  TaskData::GetInstance().Add(100102, 5, true);
  ASSERT_TRUE(TaskData::GetInstance().Finish(100102));
  GlobalTimer& timer = GlobalTimer::GetInstance();
  int refreshed = 0;
  timer.RefreshHandle.Add(scene().Add("Listener"), [&] { ++refreshed; });
  EXPECT_FALSE(timer.Update(1, true));
  EXPECT_TRUE(GM::GetInstance().IsNewUser());

  calendar::Set(day(1) + hours(0) + seconds(1));
  EXPECT_TRUE(timer.Update(1, true));
  EXPECT_FALSE(timer.Update(1, true));  // Once a day.
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(store::GetString("LocalData_Task_100102"), "-1,0,100102,-1");
  EXPECT_EQ(TaskData::GetInstance().tasks().at(100102).status, kInProgress);
  EXPECT_EQ(LoginData::GetSignInData()[0], 1);
  EXPECT_TRUE(GM::GetInstance().isFirstShare());
  EXPECT_FALSE(GM::GetInstance().IsNewUser());
  EXPECT_EQ(store::GetString("LocalData_Timer"), "2026-03-02");

  // A clock put back is no new day, and the day after it is one again.
  calendar::Set(day(-3));
  EXPECT_FALSE(timer.Update(1, true));
  calendar::Set(day(-2));
  EXPECT_TRUE(timer.Update(1, true));

  // The next start remembers the stored day; a broken one reads as today.
  store::SetString("LocalData_Timer", "soon");
  GlobalTimer::Initialize();
  EXPECT_EQ(timer.SaveDay(), TodayNumber());
  EXPECT_THAT(Logged("warning"), Contains(HasSubstr("LocalData_Timer")));
}

}  // namespace
}  // namespace kk::puzzle_pack

namespace kk::puzzle_pack {
namespace {

TEST(ColourConnectAds, TheWinDialogShowsAnInterstitialEverySoManyLevelChangesByTheRemoteState) {
  using shell::AdState;
  const struct {
    AdState state;
    std::string changes;  // +: an ad is due
  } cases[] = {{AdState::NoAdd, "-----"},
               {AdState::Direct, "+++++"},
               {AdState::TwoTap, "-+-+-+"},
               {AdState::ThreeTap, "--+--+"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    int count = 0;
    std::string due;
    for (std::size_t i = 0; i < c.changes.size(); ++i) {
      const bool ad = G3WinDialog::AdDue(c.state, count);
      // A shown ad starts the count again.
      if (ad) count = 0;
      due += ad ? '+' : '-';
    }
    EXPECT_EQ(due, c.changes);
  }
  // With no interstitial to show the count stays, so the next change tries again.
  int count = 1;
  EXPECT_TRUE(G3WinDialog::AdDue(AdState::TwoTap, count));
  EXPECT_TRUE(G3WinDialog::AdDue(AdState::TwoTap, count));
  EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace kk::puzzle_pack
