#include <fmt/format.h>

#include "engine/input/input.h"
#include "playtest/monkey.h"
#include "puzzle_pack/colour_connect/board_model.h"
#include "puzzle_pack/core/configs.h"
#include "shell/catalogue.h"
#include "shell/scene_names.h"
#include "shell/toy_frame.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::puzzle_pack {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr char kTile[] = "Main Panel/Content/Colour Connect";
constexpr char kBoard[] = "Pack Canvas/Safe Area/Board";
constexpr char kHome[] = "Pack Bar/Safe Area/Top Bar/Home";

/// The lesson's four paths, in the order of its steps.
const std::vector<std::vector<int>> kLesson{
    {19, 24, 23, 22, 21, 20, 15}, {16, 11, 6, 7, 8}, {13, 14, 9, 4, 3, 2, 1, 0, 5, 10}, {12, 17, 18}};

class ColourConnectPlayTest : public PlayTest {
 protected:
  void WaitForMenu() {
    WaitForScene(shell::kMenuScene, 20s);
    // The menu's loading bar may show an ad on the way back.
    if (WaitUntil(AdOnScreen, 2s)) CloseAd(*this);
    ASSERT_TRUE(WaitUntil([] { return IsShowing("Menu Canvas") && !IsShowing("Loading"); }, 6s));
  }

  /// From the menu's tile to the pack's own page.
  void OpenPackPage() {
    ScrollTo(kTile);
    Tap(kTile);
    if (WaitUntil(AdOnScreen, 2s)) CloseAd(*this);
    ASSERT_TRUE(WaitUntil([] { return IsShowing("Pack Main") && !IsShowing("Loading"); }, 5s));
    Wait(0.1s);
    // The first opening shows the level map; its back arrow leads to the groups and then off the map.
    for (int back = 0; back < 2 && IsShowing("Level Map"); ++back) {
      Tap("Level Map/Safe Area/Bar/Back");
      Wait(0.3s);
    }
    ASSERT_FALSE(IsShowing("Level Map"));
  }

  void OpenPack() {
    OpenPackPage();
    // The pack's own page comes first; Play goes on to the board.
    Tap("Pack Main/Safe Area/Play");
    ASSERT_TRUE(WaitUntil([] { return IsShowing(kBoard) && !IsShowing("Pack Main"); }, 2s));
    Wait(0.5s);  // It pops in.
    EXPECT_FALSE(IsShowing("Menu Canvas"));
    EXPECT_EQ(FindAll("Board").size(), 1u);
    EXPECT_TRUE(IsShowing(kHome));
    EXPECT_FALSE(input::MultiTouch());
  }

  Vec2 CellPoint(int index) { return ScreenRectOf(Find(fmt::format("Cell {}", index))).center(); }

  void DrawPath(const std::vector<int>& cells) {
    std::vector<Vec2> points;
    for (const int cell : cells) points.push_back(CellPoint(cell));
    Stroke(points, Seconds(0.12 * static_cast<double>(cells.size())));
    Wait(0.2s);
  }

  /// Nothing of the pack is left on the screen or in the app's settings.
  void ExpectPackGone() {
    EXPECT_FALSE(IsShowing("Pack Canvas"));
    EXPECT_FALSE(IsShowing("Pack Bar"));
    EXPECT_TRUE(input::MultiTouch());
  }
};

void BuildOtherToy(Scene& scene) { shell::AddToyFrame(scene); }

TEST_F(ColourConnectPlayTest, TheLessonIsWonByDrawingAndThePackComesAndGoesWithTheMenu) {
  // Another game to visit between two openings.
  Catalogue().push_back({Listing::Tile, "Other Toy", "Other Toy", "puzzle_pack/icon", BuildOtherToy});
  scenes::Register("Other Toy", BuildOtherToy);
  Open(shell::kMenuScene);
  WaitForMenu();
  OpenPack();
  EXPECT_THAT(TextOf("Pack Canvas/Safe Area/Level"), HasSubstr("1"));
  EXPECT_TRUE(IsShowing("Hand"));

  ClearLog();
  for (const auto& path : kLesson) DrawPath(path);
  Wait(2s);
  EXPECT_TRUE(IsShowing("Win Dialog"));
  EXPECT_FALSE(IsShowing(kHome));
  // The win dialog waits for the player's choice, whatever the back key says.
  Press(Key::Back);
  Wait(0.5s);
  EXPECT_TRUE(IsShowing("Win Dialog"));
  EXPECT_GE(Count("sound", "puzzle_pack/pluck"), 10);
  EXPECT_EQ(Count("sound", "puzzle_pack/chime"), 1);
  EXPECT_EQ(store::GetString("LocalData_G003_Record_Score_301"), "30001");
  const LevelModel& lesson = *Configs::TG00301.Find(30001);
  EXPECT_EQ(store::GetInt("LocalData_Diamond"), lesson.Award);
  EXPECT_FALSE(IsShowing("Win Dialog/Card/Again"));

  // The lesson's experience passes the first level: its dialog follows, and collects that level's gems.
  ClearLog();
  Tap("Win Dialog/Card/Next");
  Wait(1s);
  EXPECT_EQ(Count("sound", "kit/click"), 1) << "the pack's own button sound, not the kit's as well";
  EXPECT_FALSE(IsShowing("Win Dialog"));
  ASSERT_TRUE(IsShowing("Level Up Dialog"));
  EXPECT_THAT(TextOf("Level Up Dialog/Card/Message"), HasSubstr("2"));
  EXPECT_FALSE(IsShowing(kHome));
  Press(Key::Back);
  Wait(0.5s);
  EXPECT_TRUE(IsShowing("Level Up Dialog"));
  const int clicks = Count("sound", "kit/click");
  Tap("Level Up Dialog/Card/Collect");
  Wait(1s);
  EXPECT_EQ(Count("sound", "kit/click"), clicks + 1);
  EXPECT_FALSE(IsShowing("Level Up Dialog"));
  EXPECT_EQ(store::GetInt("LocalData_Diamond"), lesson.Award + Configs::TPlayers.Find(2)->Item);
  EXPECT_EQ(store::GetInt("LocalData_Lv"), 2);
  EXPECT_THAT(TextOf("Pack Canvas/Safe Area/Level"), HasSubstr("2"));
  EXPECT_EQ(store::GetInt("levelNumber"), 30002);
  EXPECT_EQ(store::GetInt("levelConnect"), 1);
  EXPECT_THAT(Logged("analytics"), testing::IsSupersetOf({"CC_LC_1", "CC_LS_2"}));

  // Home, another game, and back.
  Tap(kHome);
  WaitForMenu();
  ExpectPackGone();
  ScrollTo("Main Panel/Content/Other Toy");
  Tap("Main Panel/Content/Other Toy");
  if (WaitUntil(AdOnScreen, 2s)) CloseAd(*this);
  WaitForScene("Other Toy", 6s);
  ExpectPackGone();
  Tap("Home");
  WaitForMenu();
  OpenPack();
  EXPECT_THAT(TextOf("Pack Canvas/Safe Area/Level"), HasSubstr("2"));

  // The back key in mid-play leaves the menu; the pack goes with it, and opens again after.
  Down(0, CellPoint(0));
  Move(0, CellPoint(1));
  Press(Key::Back);
  Wait(0.5s);
  ExpectPackGone();
  Up(0);
  WaitForMenu();
  ExpectPackGone();
  OpenPack();
  // Its Home answers to the menu that is loaded now.
  Tap(kHome);
  WaitForMenu();
  ExpectPackGone();
  EXPECT_TRUE(TakeFaults().empty());
}

TEST_F(ColourConnectPlayTest, DialogsHoldTheBoardStillAndLeadHome) {
  Open(shell::kMenuScene);
  WaitForMenu();
  OpenPack();
  Tap("Pause");
  Wait(0.5s);
  ASSERT_TRUE(IsShowing("Pause Dialog"));
  // The first step's path, drawn under the dialog, draws nothing.
  DrawPath(kLesson[0]);
  EXPECT_TRUE(FindAll("Line 24").empty());
  EXPECT_FALSE(IsShowing(kHome));
  // The back key closes the dialog and stays in the pack.
  Press(Key::Back);
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Pause Dialog"));
  EXPECT_TRUE(IsShowing(kBoard));
  EXPECT_EQ(SceneName(), shell::kMenuScene);
  // Restart clears what was drawn and keeps the level; the dialog shows the level's number.
  DrawPath(kLesson[0]);
  ASSERT_FALSE(FindAll("Line 24").empty());
  Tap("Pause");
  Wait(0.5s);
  EXPECT_EQ(TextOf("Pause Dialog/Card/Score/Value"), "1");
  EXPECT_EQ(TextOf("Pause Dialog/Card/Score/Caption"), "Level");
  Tap("Pause Dialog/Card/Restart");
  Wait(0.5s);
  EXPECT_TRUE(FindAll("Pause Dialog").empty());
  EXPECT_TRUE(FindAll("Line 24").empty());
  EXPECT_EQ(store::GetInt("levelNumber", 30001), 30001);
  Tap("Pause");
  Wait(0.5s);

  Tap("Pause Dialog/Card/Home");
  WaitForMenu();
  ExpectPackGone();
  EXPECT_FALSE(IsShowing("Pause Dialog"));

  // Back in, the map opens on the group in play; the arrow goes back to the groups, where a locked one
  // ignores taps and an open one shows its levels, numbered, the locked ones too.
  OpenPack();
  Tap("Levels");
  Wait(0.5s);
  ASSERT_TRUE(IsShowing("Level Map"));
  EXPECT_TRUE(IsShowing("Level 30001"));
  EXPECT_FALSE(IsShowing("Group 301"));
  ClearLog();
  Tap("Level Map/Safe Area/Bar/Back");
  Wait(0.3s);
  EXPECT_THAT(Logged("log"), Contains("My Log: Inside the other if condition"));
  EXPECT_FALSE(IsShowing("Level 30001"));
  EXPECT_EQ(TextOf("Group 301/Passed"), "0/30");
  EXPECT_TRUE(IsShowing("Group 302/Lock"));
  Tap("Group 302");
  Wait(0.3s);
  EXPECT_TRUE(IsShowing("Group 302"));
  EXPECT_TRUE(FindAll("Level 30031").empty());
  Tap("Group 301");
  Wait(0.3s);
  EXPECT_EQ(TextOf("Level 30003/Label"), "3");
  EXPECT_TRUE(IsShowing("Level 30003/Lock"));
  Tap("Level 30003");
  Wait(0.3s);
  EXPECT_TRUE(IsShowing("Level Map")) << "a locked level ignores the tap";
  Tap("Level 30001");
  Wait(0.3s);
  EXPECT_FALSE(IsShowing("Level Map"));
  EXPECT_TRUE(IsShowing(kBoard));
}

TEST_F(ColourConnectPlayTest, TheSettingsShowTheChosenLanguageAndSpeakIt) {
  Open(shell::kMenuScene);
  WaitForMenu();
  OpenPack();
  Tap("Pack Bar/Safe Area/Top Bar/Settings");
  WaitFor("Settings Dialog", 2s);
  Wait(0.5s);
  Tap("Settings Dialog/Card/Language");
  WaitFor("Language Dialog", 2s);
  Wait(0.5s);
  const struct {
    const char* button;
    const char* levels;
  } choices[] = {{"Русский", "Уровни"}, {"简体中文", "选择关卡"}, {"English", "Levels"}};
  constexpr const char* kAll[] = {"English",   "简体中文", "繁體中文", "Indonesia",
                                  "Português", "日本語",   "Русский"};
  for (const auto& choice : choices) {
    SCOPED_TRACE(choice.button);
    ClearLog();
    Tap(fmt::format("Languages/{}", choice.button));
    Wait(0.3s);
    EXPECT_EQ(Count("sound", "kit/click"), 1);
    EXPECT_EQ(TextOf("Controls/Levels/Label"), choice.levels);
    for (const char* other : kAll) {
      EXPECT_EQ(IsShowing(fmt::format("Languages/{}/Chosen", other)), other == std::string(choice.button))
          << other;
    }
  }
  // The cross goes back to the settings, and the back key closes them too, leaving the board.
  Tap("Language Dialog/Card/Close");
  Wait(0.5s);
  EXPECT_TRUE(FindAll("Language Dialog").empty()) << "a closed dialog is gone";
  ASSERT_TRUE(IsShowing("Settings Dialog"));
  // The effects switch holds for every button of the pack: heard as it goes off, silent until it is on.
  const struct {
    const char* button;
    int clicks;
    int stored;
  } presses[] = {{"Effects/Switch", 1, 0}, {"Language", 0, 0}, {"Language Dialog/Card/Close", 0, 0},
                 {"Effects/Switch", 0, 1}, {"Language", 1, 1}, {"Language Dialog/Card/Close", 1, 1}};
  for (const auto& press : presses) {
    ClearLog();
    const std::string path = std::string(press.button).starts_with("Language Dialog")
                                 ? std::string(press.button)
                                 : fmt::format("Settings Dialog/Card/{}", press.button);
    Tap(path);
    Wait(0.5s);
    EXPECT_EQ(Count("sound", "kit/click") + Count("sound", "kit/toggle"), press.clicks) << press.button;
    EXPECT_EQ(store::GetInt("LocalData_Effect"), press.stored) << press.button;
  }
  Tap("Settings Dialog/Card/Music/Switch");
  Wait(0.3s);
  EXPECT_EQ(store::GetInt("LocalData_Music"), 0);
  Press(Key::Back);
  Wait(0.5s);
  EXPECT_TRUE(FindAll("Settings Dialog").empty());
  EXPECT_TRUE(IsShowing(kBoard));
}

TEST_F(ColourConnectPlayTest, HintsFinishTheLessonAndThenOfferAnAd) {
  Open(shell::kMenuScene);
  WaitForMenu();
  OpenPack();
  for (int hint = 0; hint < 3; ++hint) {
    ClearLog();
    Tap("Hint");
    Wait(0.3s);
    // A hint lays its whole line at once, with one pluck rather than one a square.
    EXPECT_EQ(Count("sound", "puzzle_pack/pluck"), 1);
  }
  EXPECT_EQ(store::GetInt("HintColor"), 0);
  EXPECT_EQ(store::GetInt("LocalData_Diamond"), 0);  // Free hints cost no gems.
  DrawPath(kLesson[3]);
  Wait(2s);
  EXPECT_TRUE(IsShowing("Win Dialog"));
  Tap("Win Dialog/Card/Home");
  WaitForMenu();
  ExpectPackGone();
  OpenPack();
  // The next visit starts the level after the one won.
  EXPECT_THAT(TextOf("Pack Canvas/Safe Area/Level"), HasSubstr("2"));
  Tap("Hint");
  Wait(0.5s);
  EXPECT_TRUE(IsShowing("Reward Prompt"));
}

TEST_F(ColourConnectPlayTest, TheWinDialogDoublesByAdOrGivesFiveForALevelPlayedAgain) {
  WaitForAds(*this);
  Open(shell::kMenuScene);
  WaitForMenu();
  OpenPack();
  for (const auto& path : kLesson) DrawPath(path);
  WaitFor("Win Dialog", 3s);
  const int award = Configs::TG00301.Find(30001)->Award;
  EXPECT_EQ(store::GetInt("LocalData_Diamond"), award);
  // The tips turn over every four seconds.
  const std::string tip = TextOf("Win Dialog/Card/Tips/Tip");
  Wait(4.2s);
  EXPECT_NE(TextOf("Win Dialog/Card/Tips/Tip"), tip);

  Tap("Win Dialog/Card/Double");
  WaitFor("Reward Prompt", 2s);
  Tap("Watch");
  Wait(0.1s);
  ClearLog();
  FinishAd(*this);
  Wait(1s);
  EXPECT_FALSE(IsShowing("Win Dialog"));
  EXPECT_EQ(Count("sound", "kit/click"), 0) << "no button was pressed on the way on from the ad";
  EXPECT_EQ(store::GetInt("LocalData_Diamond"), 2 * award);
  EXPECT_EQ(store::GetInt("levelNumber"), 30002);
  EXPECT_EQ(store::GetInt("levelConnect"), 1);
  EXPECT_THAT(Logged("analytics"), Not(Contains("CC_LC_1")));
  Tap("Level Up Dialog/Card/Collect");
  Wait(0.5s);

  // The lesson again: no first-pass award, but Again goes on with five gems.
  const int before = store::GetInt("LocalData_Diamond");
  Tap("Levels");
  Wait(0.5s);
  // The lesson passed opens the next level, and its group counts one.
  EXPECT_FALSE(IsShowing("Level 30002/Lock"));
  EXPECT_TRUE(IsShowing("Level 30003/Lock"));
  Tap("Level Map/Safe Area/Bar/Back");
  Wait(0.3s);
  EXPECT_EQ(TextOf("Group 301/Passed"), "1/30");
  EXPECT_GT(Find("Group 301/Progress").Get<ui::Slider>()->value(), 0.0f);
  Tap("Group 301");
  Wait(0.3s);
  ClearLog();
  Tap("Level 30001");
  Wait(0.5s);
  EXPECT_EQ(Count("sound", "kit/click"), 1) << "a level's square clicks like every button";
  for (const auto& path : kLesson) DrawPath(path);
  WaitFor("Win Dialog", 3s);
  EXPECT_FALSE(IsShowing("Win Dialog/Card/Next"));
  EXPECT_FALSE(IsShowing("Win Dialog/Card/Double"));
  Tap("Win Dialog/Card/Again");
  Wait(1s);
  EXPECT_FALSE(IsShowing("Win Dialog"));
  EXPECT_EQ(store::GetInt("LocalData_Diamond"), before + 5);
  EXPECT_EQ(store::GetInt("levelNumber"), 30002);
  EXPECT_TRUE(TakeFaults().empty());
}

TEST_F(ColourConnectPlayTest, ThePacksPageSwipesItsGroupsAndClaimsATaskOnce) {
  // One more level finishes today's task.
  store::SetString("LocalData_Task_100102", "-1,4,100102,-1");
  Open(shell::kMenuScene);
  WaitForMenu();
  OpenPackPage();
  EXPECT_EQ(TextOf("Pack Main/Safe Area/Level"), "Level 1");
  EXPECT_EQ(TextOf("Task 100102/Progress"), "4/5");
  EXPECT_FALSE(IsShowing("Tasks/Dot"));

  // The cards open on the first group; a swipe left turns one page, a short one none.
  const Vec2 middle = ScreenRectOf(Find("Pack Main/Safe Area/Groups")).center();
  const auto scale = [this](const char* card) { return Find(card).localScale().x; };
  EXPECT_NEAR(scale("Card 301"), 1.0f, 0.01f);
  EXPECT_NEAR(scale("Card 302"), 0.8f, 0.05f);
  Drag(middle + Vec2(250, 0), middle - Vec2(250, 0), 0.4s);
  Wait(1.5s);
  EXPECT_NEAR(scale("Card 302"), 1.0f, 0.01f);
  Drag(middle, middle - Vec2(60, 0), 0.3s);
  Wait(1.5s);
  EXPECT_NEAR(scale("Card 302"), 1.0f, 0.01f);
  // A tap that is no swipe opens the level map, on the group of the level in play.
  Tap(middle);
  Wait(0.5s);
  ASSERT_TRUE(IsShowing("Level Map"));
  Tap("Level 30001");
  Wait(1s);
  EXPECT_FALSE(IsShowing("Pack Main"));
  for (const auto& path : kLesson) DrawPath(path);
  WaitFor("Win Dialog", 3s);
  Wait(0.5s);  // It pops in.
  Tap("Win Dialog/Card/Home");
  WaitForMenu();

  OpenPack();
  Tap(kHome);
  WaitForMenu();
  OpenPackPage();
  EXPECT_EQ(TextOf("Pack Main/Safe Area/Level"), "Level 1");
  EXPECT_EQ(TextOf("Task 100102/Progress"), "5/5");
  EXPECT_TRUE(IsShowing("Tasks/Dot"));
  const int gems = store::GetInt("LocalData_Diamond");
  Tap("Task 100102/Claim");
  Wait(0.5s);
  EXPECT_EQ(store::GetInt("LocalData_Diamond"), gems + Configs::TTasks.Find(100102)->Item);
  EXPECT_EQ(TextOf("Pack Main/Safe Area/Gems/Value"), std::to_string(store::GetInt("LocalData_Diamond")));
  EXPECT_EQ(TextOf("Task 100102/Claim/Label"), "Done");
  EXPECT_FALSE(IsShowing("Tasks/Dot"));
  Tap("Task 100102/Claim");
  Wait(0.3s);
  EXPECT_EQ(store::GetInt("LocalData_Diamond"), gems + Configs::TTasks.Find(100102)->Item);
  EXPECT_TRUE(IsShowing("Toast"));
  // Go goes to the board.
  Tap("Task 100101/Claim");
  Wait(1s);
  EXPECT_FALSE(IsShowing("Pack Main"));
  EXPECT_TRUE(TakeFaults().empty());
}

TEST_F(ColourConnectPlayTest, TheFirstOpeningShowsTheLevelMapWhoseLevelStartsTheBoard) {
  Open(shell::kMenuScene);
  WaitForMenu();
  ScrollTo(kTile);
  Tap(kTile);
  if (WaitUntil(AdOnScreen, 2s)) CloseAd(*this);
  ASSERT_TRUE(WaitUntil([] { return IsShowing("Level Map") && !IsShowing("Loading"); }, 5s));
  EXPECT_THAT(Logged("log"), Contains("CheckInternetConnectivity"));
  ClearLog();
  Tap("Level 30001");
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Level Map"));
  EXPECT_FALSE(IsShowing("Pack Main"));
  EXPECT_TRUE(IsShowing("Cell 24"));
  EXPECT_THAT(Logged("log"), Contains("3 30001"));
  EXPECT_THAT(Logged("analytics"), Contains("CC_LS_1"));
  // Later openings find the map closed.
  Tap(kHome);
  WaitForMenu();
  ScrollTo(kTile);
  Tap(kTile);
  if (WaitUntil(AdOnScreen, 2s)) CloseAd(*this);
  ASSERT_TRUE(WaitUntil([] { return IsShowing("Pack Main") && !IsShowing("Loading"); }, 5s));
  Wait(0.2s);
  EXPECT_FALSE(IsShowing("Level Map"));
  EXPECT_TRUE(TakeFaults().empty());
}

TEST_F(ColourConnectPlayTest, SurvivesTheMonkeyAndLeavesOneBoard) {
  Open(shell::kMenuScene);
  WaitForMenu();
  OpenPack();
  playtest::Monkey monkey(*this, 7);
  for (int round = 0; round < 3; ++round) {
    monkey.Play(5s);
    Draw();
  }
  EXPECT_LE(FindAll("Board").size(), 1u);
  EXPECT_TRUE(TakeFaults().empty());
}

}  // namespace
}  // namespace kk::puzzle_pack

namespace kk::puzzle_pack {
namespace {

TEST_F(ColourConnectPlayTest, AStoredLevelThatIsNoLevelStartsTheFirst) {
  store::SetInt("levelNumber", 99999);
  store::SetString("LocalData_G003_Record_Score_301", "not a number");
  Open(shell::kMenuScene);
  WaitForMenu();
  OpenPack();
  EXPECT_THAT(TextOf("Pack Canvas/Safe Area/Level"), HasSubstr("1"));
  EXPECT_THAT(Logged("warning"), Contains(HasSubstr("levelNumber 99999")));
  Tap("Levels");
  Wait(0.5s);
  EXPECT_TRUE(IsShowing("Level 30001"));
}

TEST_F(ColourConnectPlayTest, ANextLevelThatIsNoLevelIsNeverStored) {
  ASSERT_TRUE(Configs::LoadConfig());
  LevelModel lesson = *Configs::TG00301.Find(G3BoardGenerator::kTutorialLevel);
  lesson.Next = 99999;
  Configs::TG00301.Put(std::to_string(lesson.ID), lesson);
  Open(shell::kMenuScene);
  WaitForMenu();
  OpenPack();
  for (int hint = 0; hint < 3; ++hint) Tap("Hint");
  DrawPath(kLesson[3]);
  Wait(2s);
  ASSERT_TRUE(IsShowing("Win Dialog"));
  Tap("Win Dialog/Card/Next");
  Wait(1s);
  EXPECT_EQ(store::GetInt("levelNumber"), G3BoardGenerator::kTutorialLevel);
  EXPECT_TRUE(IsShowing("Cell 24"));
  EXPECT_THAT(Logged("warning"), Contains(HasSubstr("names no level 99999")));
  Configs::LoadConfig();
}

}  // namespace
}  // namespace kk::puzzle_pack
