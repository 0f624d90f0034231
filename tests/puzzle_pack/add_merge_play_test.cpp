#include <cmath>

#include <fmt/format.h>

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/bitmap.h"
#include "engine/ui/ui.h"
#include "kit/theme.h"
#include "playtest/monkey.h"
#include "puzzle_pack/core/progress.h"
#include "puzzle_pack/number_game_play_test.h"
#include "support/ads.h"
#include "support/contrast.h"
#include "support/play_test.h"

namespace kk::puzzle_pack {
namespace {

using testing::Contains;
using testing::HasSubstr;

constexpr char kGame[] = "PackAddMerge";

constexpr char kLesson[] = "PackAddMergeTutorial";

class AddMergePlayTest : public NumberGamePlayTest {
 protected:
  using NumberGamePlayTest::SaveGame;
  /// A game in progress on a board without a group of three, with the lives given.
  static void SaveGame(const std::string& lives) {
    SaveGame(1, "LocalData_guide_game0102", "1,2,3,4,5,3,4,5,1,2,5,1,2,3,4,2,3,4,5,1,4,5,1,2,3", lives);
  }
  /// The middle of a cell of the board on the screen, row 0 at the bottom.
  Vec2 CellPoint(int index) { return ScreenRectOf(Find(fmt::format("Hollow {}", index))).center(); }
  /// The first life is held 100 units above the finger: the finger ends that far below the cell.
  void DropLifeOn(int index) { Drag("Slot 0", CellPoint(index) - Vec2(0, 100), 0.4s); }
  /// Every cell shows a number, and nothing moves.
  bool Settled() {
    for (int cell = 0; cell < 25; ++cell)
      if (ShownNumber(cell) <= 0) return false;
    return true;
  }
  /// The tile that the player sees on a cell, or null.
  Ref<Node> TileAt(int index) {
    for (const Ref<Node>& tile : FindAll("G00101"))
      if (tile->active() && ScreenRectOf(*tile).Contains(CellPoint(index))) return tile;
    return {};
  }
  /// The number that the player sees on a cell.
  int ShownNumber(int index) {
    const Ref<Node> tile = TileAt(index);
    return tile ? std::stoi(ui::TextOf(*tile->Find("txt_number")).value_or("-1")) : -1;
  }
  /// Whether the board's tiles keep their size through a second: they pulse while a prop is aimed.
  bool Still() {
    const auto sizes = [&] {
      std::vector<float> all;
      for (int cell = 0; cell < 25; ++cell)
        all.push_back(TileAt(cell) ? ScreenRectOf(*TileAt(cell)).size().x : 0);
      return all;
    };
    const std::vector<float> first = sizes();
    for (int sample = 0; sample < 10; ++sample) {
      Wait(0.1s);
      const std::vector<float> now = sizes();
      for (std::size_t cell = 0; cell < now.size(); ++cell)
        if (std::abs(now[cell] - first[cell]) > 1) return false;
    }
    return true;
  }
  /// The first life, as the player sees it.
  Ref<Node> FirstLife() {
    for (const Ref<Node>& life : FindAll("G00105"))
      if (life->active() && ScreenRectOf(*life).Contains(ScreenRectOf(Find("Slot 0")).center())) return life;
    return {};
  }
};

TEST_F(AddMergePlayTest, AGameIsPlayedToItsEndAndFeedsTheScoreExperienceAchievementsAndTasks) {
  Open(kGame);
  Wait(0.5s);
  EXPECT_FALSE(input::MultiTouch());
  // The first board is the guide's: the finger points at the middle 1, and a life dropped beside it goes
  // back.
  ASSERT_TRUE(IsShowing("m_mask"));
  EXPECT_EQ(ShownNumber(12), 1);
  // One line says what to touch: the kit's, with the guide's words, and after the first touch the banner.
  EXPECT_EQ(TextOf("Touch Hint"), "Drag the +1 onto the glowing 1");
  EXPECT_FALSE(IsShowing("m_mask/Banner"));
  DropLifeOn(11);
  Wait(0.5s);
  EXPECT_TRUE(IsShowing("m_mask"));
  EXPECT_FALSE(IsShowing("Touch Hint"));
  EXPECT_TRUE(IsShowing("m_mask/Banner"));
  EXPECT_EQ(ShownNumber(11), 2);

  // On the middle one it merges six cells into a 3 and scores 100.
  DropLifeOn(12);
  Wait(0.1s);
  EXPECT_FALSE(IsShowing("m_mask"));
  EXPECT_EQ(store::GetInt("LocalData_guide_game0102"), 1);
  Wait(3s);
  ASSERT_TRUE(WaitUntil([&] { return Settled(); }, 10s));
  EXPECT_GE(std::stoi(TextOf("txt_score")), 100);
  EXPECT_THAT(Logged("sound"), Contains("kit/whoosh"));
  for (int cell = 0; cell < 25; ++cell) EXPECT_GT(ShownNumber(cell), 0) << cell;

  // Then taps spend the lives until none is left and the continue dialog asks.
  for (int move = 0; move < 80 && !IsShowing("Finish Dialog"); ++move) {
    Tap(CellPoint(move % 2 == 0 ? 0 : 24));
    Wait(1.2s);
  }
  ASSERT_TRUE(IsShowing("Finish Dialog"));
  EXPECT_EQ(store::GetInt("LocalData_GameId"), 0);
  Tap(*Find("Finish Dialog").FindDeep("No"));
  WaitFor("G1 Score Dialog");
  Wait(0.5s);
  const int score = DialogScore("G1 Score Dialog");
  EXPECT_GE(score, 100);
  // Its numbers are ink on the card.
  for (const char* column : {"Score", "Record"})
    EXPECT_GE(
        Contrast(Find(Find("G1 Score Dialog").FindDeep(column)->Path() + "/Value").Get<ui::Text>()->color(),
                 kit::kPaper),
        4.5f)
        << column;
  // What the game fed, as kept.
  EXPECT_EQ(store::GetString("LocalData_Record_Score")
                .substr(0, store::GetString("LocalData_Record_Score").find(',')),
            std::to_string(score));
  EXPECT_GE(store::GetInt("LocalData_Exp") + 30 * (store::GetInt("LocalData_Lv", 1) - 1), 10);
  EXPECT_GE(RecordValue("LocalData_Achive_2"), 5);
  EXPECT_GE(RecordValue("LocalData_Achive_3"), 3);
  EXPECT_GE(RecordValue("LocalData_Achive_5"), 100);
  EXPECT_GE(RecordValue("LocalData_Task_100101"), 5);
  EXPECT_GE(RecordValue("LocalData_Task_100102"), 5);
  EXPECT_GE(RecordValue("LocalData_Task_100103"), 3);
  // The back key leaves the score dialog open.
  Press(Key::Back);
  Wait(0.3s);
  EXPECT_TRUE(IsShowing("G1 Score Dialog"));

  // Again: a new board without the guide, and five +1 lives.
  Tap(*Find("G1 Score Dialog").FindDeep("Again"));
  Wait(0.8s);
  EXPECT_FALSE(IsShowing("G1 Score Dialog"));
  EXPECT_FALSE(IsShowing("m_mask"));
  EXPECT_EQ(store::GetInt("LocalData_GameId"), 1);
  EXPECT_EQ(store::GetString("LocalData_OldLife"), "1,1,1,1,1");
  EXPECT_EQ(TextOf("txt_score"), "0");

  // The back key pauses the game, and closes the pause again.
  Press(Key::Back);
  Wait(0.5s);
  EXPECT_TRUE(IsShowing("Pause Dialog"));
  Press(Key::Back);
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Pause Dialog"));
  EXPECT_EQ(SceneName(), kGame);

  LeaveByHome();
}

TEST_F(AddMergePlayTest, AGameLeftBetweenAMergeAndItsDropOpensFullAndAsksToContinueWithoutLives) {
  // A merge saved before its drop, and the queue spent.
  SaveGame(1, "LocalData_guide_game0102", "1,2,3,4,5,3,4,5,1,2,0,1,2,3,4,2,3,0,5,1,4,5,1,2,3", "");
  Open(kGame);
  Wait(1s);
  for (int cell = 0; cell < 25; ++cell) EXPECT_GT(ShownNumber(cell), 0) << cell;
  EXPECT_TRUE(IsShowing("Finish Dialog"));
}

TEST_F(AddMergePlayTest, TheBombComesOnlyWithTheIdleOfferAndClearsTheNumberTapped) {
  SaveGame("1,2");
  store::SetInt("LocalData_Diamond", 120);
  Open(kGame);
  Wait(0.5s);
  // Without the offer there is no bomb to choose: its button counts none, and a tap only says where one
  // comes from.
  EXPECT_EQ(TextOf("item1/Price/Value"), "\u00d70");
  Tap("item1");
  Wait(0.3s);
  EXPECT_FALSE(IsShowing("item1/img01"));
  EXPECT_FALSE(IsShowing("Prop Mask"));
  EXPECT_TRUE(IsShowing("Toast"));

  // With one life left and no move for 30 s the offer comes; with two it never does.
  Wait(31s);
  EXPECT_FALSE(IsShowing("G1 Hint Dialog"));
  Tap(CellPoint(0));
  Wait(28s);
  EXPECT_FALSE(IsShowing("G1 Hint Dialog"));
  Wait(2.5s);
  ASSERT_TRUE(IsShowing("G1 Hint Dialog"));
  EXPECT_THAT(TextOf(Find("G1 Hint Dialog").FindDeep("Message")->Path()), HasSubstr("bomb"));
  Tap(*Find("G1 Hint Dialog").FindDeep("Take"));
  Wait(0.5s);
  // The bomb is chosen: the page dims under the board and the bomb's button.
  EXPECT_EQ(TextOf("item1/Price/Value"), "\u00d71");
  EXPECT_TRUE(IsShowing("item1/img01"));
  EXPECT_TRUE(IsShowing("Prop Mask"));
  EXPECT_GT(Find("Board").siblingIndex(), Find("Prop Mask").siblingIndex());
  EXPECT_GT(Find("item1").siblingIndex(), Find("Prop Mask").siblingIndex());

  // It falls onto the number tapped and clears that one alone, for no gems; the number above drops in.
  ClearLog();
  const int above = ShownNumber(10), beside = ShownNumber(6);
  Tap(CellPoint(5));
  Wait(2.5s);
  EXPECT_THAT(Logged("sound"), Contains("puzzle_pack/bomb"));
  EXPECT_EQ(ShownNumber(5), above);
  EXPECT_EQ(ShownNumber(6), beside);
  EXPECT_TRUE(Settled());
  EXPECT_EQ(RecordValue("LocalData_Achive_4"), 1);
  EXPECT_EQ(store::GetInt("LocalData_Diamond"), 120);
  // The choice is over and the board is still; the row of buttons is as it was.
  EXPECT_FALSE(IsShowing("item1/img01"));
  EXPECT_FALSE(IsShowing("Prop Mask"));
  EXPECT_TRUE(Still());
  EXPECT_EQ(Find("item1").parent()->name(), "img_pros");
  EXPECT_EQ(Find("item1").siblingIndex(), 1);

  // One offer, one bomb.
  EXPECT_EQ(TextOf("item1/Price/Value"), "\u00d70");
  Tap("item1");
  Wait(0.3s);
  EXPECT_FALSE(IsShowing("item1/img01"));
  EXPECT_TRUE(Still());
}

TEST_F(AddMergePlayTest, TheHammerClearsARowAndAColumnForItsGems) {
  SaveGame("1,2");
  store::SetInt("LocalData_Diamond", 250);
  Open(kGame);
  Wait(0.5s);
  Tap("item2");
  Wait(0.3s);
  EXPECT_TRUE(IsShowing("Prop Mask"));
  ClearLog();
  Tap(CellPoint(0));
  Wait(2.5s);
  EXPECT_FALSE(IsShowing("item2/img01"));
  EXPECT_FALSE(IsShowing("Prop Mask"));
  EXPECT_EQ(store::GetInt("LocalData_Diamond"), 50);
  EXPECT_EQ(RecordValue("LocalData_Achive_4"), 1);
  EXPECT_THAT(Logged("sound"), Contains("kit/tick"));
  EXPECT_TRUE(Settled());
  // The tiles stop pulsing with the choice.
  // (A chain that the new numbers start plays out first.)
  Wait(5s);
  EXPECT_TRUE(Still());

  // Aimed, they pulse; a choice let go by its button leaves them still, and the next one pulses again.
  store::SetInt("LocalData_Diamond", 250);
  for (int round = 0; round < 2; ++round) {
    Tap("item2");
    Wait(0.3s);
    EXPECT_FALSE(Still()) << round;
    Tap("item2");
    Wait(0.3s);
    EXPECT_TRUE(Still()) << round;
  }
}

TEST_F(AddMergePlayTest, NewNumbersAppearFromTheTraysTopEdgeNotOverTheScore) {
  // +1 on the top row's 4 merges the 5s beside it: two new numbers fall into the top-left cells.
  SaveGame(1, "LocalData_guide_game0102", "1,2,3,4,5,3,4,5,1,2,5,1,2,3,4,2,3,4,5,1,5,5,4,1,2", "1,2");
  Open(kGame);
  Wait(1s);
  // Over the top-left cell, between the tray's rim and the score: where a new number starts its fall.
  const Rect cell = ScreenRectOf(Find("Hollow 20"));
  const float top = ScreenRectOf(Find("Board")).max.y;
  const Vec2 scale = Vec2(Picture().width(), Picture().height()) / screen::Size();
  const int x0 = static_cast<int>(cell.min.x * scale.x), x1 = static_cast<int>(cell.max.x * scale.x);
  const int y0 = static_cast<int>((top + 0.35f * cell.size().y) * scale.y);
  const int y1 = static_cast<int>((top + cell.size().y) * scale.y);
  const Bitmap before = Picture();
  const auto changed = [&](const Bitmap& now) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Rgba8 a = before.At(x, y), b = now.At(x, y);
        count += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
      }
    return count;
  };
  DropLifeOn(22);
  int most = 0;
  for (int frame = 0; frame < 90; ++frame) {
    Step();
    most = std::max(most, changed(Picture()));
  }
  EXPECT_EQ(ShownNumber(22), 6);
  EXPECT_LT(most, (x1 - x0) * (y1 - y0) / 50);
}

TEST_F(AddMergePlayTest, TheBackKeyInMidDragSendsTheLifeHomeAndTheReleasePlacesNothing) {
  SaveGame("1,2");
  Open(kGame);
  Wait(0.5s);
  const int number = ShownNumber(12);
  Down(0, "Slot 0");
  Slide(0, CellPoint(12) - Vec2(0, 100), 0.3s);
  Press(Key::Back);
  Wait(0.3s);
  ASSERT_TRUE(IsShowing("Pause Dialog"));
  // The finger goes on under the pause and lifts over the board: the life stays home, and the queue whole.
  Slide(0, CellPoint(7) - Vec2(0, 100), 0.2s);
  Up(0);
  Wait(0.5s);
  EXPECT_EQ(ShownNumber(12), number);
  EXPECT_EQ(ShownNumber(7), 5);
  EXPECT_EQ(store::GetString("LocalData_OldLife"), "1,2,0,0,0");
  ASSERT_TRUE(FirstLife());
  EXPECT_EQ(ui::TextOf(*FirstLife()->Find("txt_number")), "+1");

  // After the pause the life is dragged as ever.
  Press(Key::Back);
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Pause Dialog"));
  DropLifeOn(12);
  Wait(0.5s);
  EXPECT_EQ(ShownNumber(12), number + 1);
  EXPECT_EQ(store::GetString("LocalData_OldLife"), "2,0,0,0,0");
}

TEST_F(AddMergePlayTest, PropsNeedTheirGemsAndAContinueForGemsCostsMoreEachTime) {
  SaveGame("1");
  store::SetInt("LocalData_Diamond", 150);
  Open(kGame);
  Wait(0.5s);
  // Too few gems for the hammer: nothing is chosen, and the shop opens; leaving it comes back to the game.
  Tap("item2");
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("item2/img01"));
  ASSERT_TRUE(IsShowing("Shop"));
  Press(Key::Back);  // The back key is the shop's while it is open.
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Shop"));
  EXPECT_FALSE(IsShowing("Pause Dialog"));
  if (IsShowing("Video Confirm Dialog")) Tap(*Find("Video Confirm Dialog").FindDeep("Cancel"));
  Wait(0.5s);
  EXPECT_TRUE(IsShowing("gameBox"));
  store::SetInt("LocalData_Diamond", 300);

  const auto spendTheLives = [&] {
    for (int move = 0; move < 80 && !IsShowing("Finish Dialog"); ++move) {
      Tap(CellPoint(move % 2 == 0 ? 0 : 24));
      Wait(1.2s);
    }
    ASSERT_TRUE(IsShowing("Finish Dialog"));
    Wait(2.5s);
    Tap(*Find("Finish Dialog").FindDeep("No"));
    WaitFor("G1 Score Dialog");
    Wait(0.5s);
  };
  spendTheLives();
  EXPECT_EQ(TextOf(Find("G1 Score Dialog").FindDeep("Diamond")->Path()), "100");
  Tap(*Find("G1 Score Dialog").FindDeep("Diamond"));
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("G1 Score Dialog"));
  EXPECT_EQ(store::GetInt("LocalData_Diamond"), 200);
  EXPECT_EQ(store::GetInt("LocalData_GameId"), 1);
  EXPECT_EQ(Find("bloodBox").GetAllInChildren<Component>().empty(), false);
  int lives = 0;
  for (const Ref<Node>& token : FindAll("G00105")) lives += token->active();
  EXPECT_EQ(lives, 5);
  spendTheLives();
  EXPECT_EQ(TextOf(Find("G1 Score Dialog").FindDeep("Diamond")->Path()), "200");
  Tap(*Find("G1 Score Dialog").FindDeep("Diamond"));
  Wait(0.5s);
  EXPECT_EQ(store::GetInt("LocalData_Diamond"), 0);
}

TEST_F(AddMergePlayTest, TheShopsRowsLeadToTheSignInAndAwardPagesOverTheGameAndTheTasksToThePack) {
  SaveGame("1,2");
  store::SetInt("LocalData_Diamond", 0);
  Open(kGame);
  Wait(0.5s);
  const auto openShop = [&] {
    Tap("item2");
    WaitFor("Shop");
    Wait(0.5s);
  };
  // Daily: the sign-in page over the game; the back key brings the game back.
  openShop();
  Tap(*Find("Shop").FindDeep("Daily")->FindDeep("Go"));
  Wait(0.5s);
  EXPECT_EQ(SceneName(), kGame);
  EXPECT_TRUE(IsShowing("Sign In"));
  EXPECT_FALSE(IsShowing("Shop"));
  EXPECT_FALSE(IsShowing("gameBox"));
  Press(Key::Back);
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Sign In"));
  EXPECT_TRUE(IsShowing("gameBox"));
  // Awards: the award page, left by its own Back.
  openShop();
  Tap(*Find("Shop").FindDeep("Awards")->FindDeep("Go"));
  Wait(0.5s);
  EXPECT_TRUE(IsShowing("Achievements"));
  Tap(*Find("Achievements").FindDeep("Back"));
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Achievements"));
  EXPECT_TRUE(IsShowing("gameBox"));
  EXPECT_EQ(SceneName(), kGame);
  // Tasks: the pack's own scene, whose main page holds them.
  openShop();
  Tap(*Find("Shop").FindDeep("Tasks")->FindDeep("Go"));
  WaitForScene("MainScene");
}

TEST_F(AddMergePlayTest, TheLessonIsPlayedThroughAndStartsTheGame) {
  Open(kLesson);
  Wait(1.5s);
  EXPECT_EQ(TextOf("m_tips01"), "Drag the +1 onto the middle number");
  const auto cell = [&](int index) {
    const Rect row = ScreenRectOf(Find("Row"));
    return Vec2(row.min.x + (static_cast<float>(index) + 0.5f) * row.size().x / 3, row.center().y) -
           Vec2(0, 100);
  };
  const auto lessonNumber = [&](int index) {
    for (const Ref<Node>& tile : FindAll("G00101"))
      if (tile->active() && ScreenRectOf(*tile).Contains(cell(index) + Vec2(0, 100)))
        return std::stoi(ui::TextOf(*tile->Find("txt_number")).value_or("-1"));
    return -1;
  };
  // The wrong cell sends the life back.
  Drag("Slot 0", cell(0), 0.4s);
  Wait(0.5s);
  EXPECT_EQ(TextOf("m_tips01"), "Drag the +1 onto the middle number");
  // The script: middle, left, right, then the middle three times; taps do as well as drops.
  Drag("Slot 0", cell(1), 0.4s);
  Wait(1.5s);
  EXPECT_EQ(TextOf("m_tips01"), "Now add a +1 to the left number");
  // A tap on any tile plays the step's move: here the right one raises the left.
  Tap(cell(2) + Vec2(0, 100));
  Wait(1s);
  EXPECT_EQ(TextOf("m_tips01"), "Now the right one: three equal numbers merge!");
  EXPECT_EQ(lessonNumber(0), 2);
  EXPECT_EQ(lessonNumber(2), 1);
  Drag("Slot 0", cell(2), 0.4s);
  Wait(2s);
  for (int step = 0; step < 3; ++step) {
    Drag("Slot 0", cell(1), 0.4s);
    Wait(2s);
  }
  WaitFor("Confirm Dialog");
  EXPECT_EQ(store::GetInt("LocalData_guide_game01"), 0);
  Tap(*Find("Confirm Dialog").FindDeep("Confirm"));
  WaitForScene(kGame);
  EXPECT_EQ(store::GetInt("LocalData_guide_game01"), 1);
}

TEST_F(AddMergePlayTest, TheLessonIsSkippedAndItsGame01LoadsNoColourConnectLevel) {
  // The menu's pack has been opened: it lives on, and hears the lesson's page button too.
  WaitForScene("NewSelectionMenu", 20s);
  if (WaitUntil(AdOnScreen, 2s)) CloseAd(*this);
  ASSERT_TRUE(WaitUntil([] { return IsShowing("Menu Canvas") && !IsShowing("Loading"); }, 6s));
  ScrollTo("Main Panel/Content/Colour Connect");
  Tap("Main Panel/Content/Colour Connect");
  if (WaitUntil(AdOnScreen, 2s)) CloseAd(*this);
  ASSERT_TRUE(WaitUntil([] { return IsShowing("Pack Main") && !IsShowing("Loading"); }, 5s));

  Open(kLesson);
  Wait(0.5s);
  ClearLog();
  Tap("Skip");
  WaitForScene(kGame);
  EXPECT_EQ(store::GetInt("LocalData_guide_game01"), 1);
  // Colour connect has no level 1: its guard says so and changes nothing.
  EXPECT_THAT(Logged("warning"), Contains(HasSubstr("level 1 is not in the level table")));
  EXPECT_NE(store::GetInt("LocalData_GameId"), 3);
}

TEST_F(AddMergePlayTest, TheLessonsReturnLeadsToThePacksOwnScene) {
  Open(kLesson);
  Wait(0.5s);
  Tap("Return");
  WaitForScene("MainScene");
  EXPECT_EQ(store::GetInt("LocalData_guide_game01"), 0);
}

TEST_F(AddMergePlayTest, BothScenesSurviveTheMonkeyAndTheBackKey) {
  for (const char* scene : {kGame, kLesson}) {
    Open(scene);
    Wait(0.5s);
    playtest::Monkey monkey(*this, 11);
    monkey.Play(20s);
    Press(Key::Back);
    Wait(0.5s);
  }
  Open("NewSelectionMenu");
  Wait(0.5s);
  EXPECT_TRUE(input::MultiTouch());
}

using AddMergeTallTest = TallNumberGamePlayTest;

TEST_F(AddMergeTallTest, ThePropsStayJustUnderTheQueue) {
  Open(kGame);
  Wait(0.5s);
  // As on a 9:16 screen the extra height goes above and below the game, not inside it: only the rim of the
  // queue's tray lies between the queue and the props.
  EXPECT_THAT(GapBetween("bloodBox", "img_pros"), testing::AllOf(testing::Ge(0.f), testing::Le(80.f)));
  EXPECT_GT(ScreenRectOf(Find("img_pros")).min.y, 100.f);
}

}  // namespace
}  // namespace kk::puzzle_pack
