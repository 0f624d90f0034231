#include <fmt/format.h>

#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "puzzle_pack/number_game_play_test.h"
#include "support/play_test.h"

namespace kk::puzzle_pack {
namespace {

using testing::Contains;

constexpr char kGame[] = "PackShootMerge";

class ShootMergePlayTest : public NumberGamePlayTest {
 protected:
  /// The middle of a hollow of the board on the screen, row 0 at the bottom; the hollows sink with it.
  Vec2 CellPoint(int index) { return ScreenRectOf(Find(fmt::format("m_map/Hollow {}", index))).center(); }
  Vec2 ColumnPoint(int col) { return CellPoint(30 + col); }
  /// The number that the player sees on a cell, -1 for none.
  int ShownNumber(int index) {
    for (const Ref<Node>& block : FindAll("G00201")) {
      if (!block->active() || !block->parent() || block->parent()->name() != "m_map") continue;
      if (!ScreenRectOf(*block).Contains(CellPoint(index))) continue;
      return Number(ui::TextOf(*block->Find("txt_number")).value_or("-1"));
    }
    return -1;
  }
};

TEST_F(ShootMergePlayTest, AGameIsPlayedToItsEndAndFeedsTheScoreExperienceAchievementsAndTasks) {
  Open(kGame);
  Wait(0.5s);
  EXPECT_FALSE(input::MultiTouch());
  // The guide: whatever column is tapped, the first three shots go to columns 2, 2 and 3.
  EXPECT_EQ(TextOf("m_txt_tips"), "Tap a column to shoot the number up");
  EXPECT_TRUE(IsShowing("m_img_finger"));
  Tap(ColumnPoint(0));
  Wait(1.5s);
  EXPECT_EQ(ShownNumber(32), 2);
  EXPECT_EQ(ShownNumber(30), -1);
  Tap(ColumnPoint(4));
  Wait(2s);
  // Two 2s make a 4 at the top and score 10.
  EXPECT_EQ(ShownNumber(32), 4);
  EXPECT_EQ(ShownNumber(27), -1);
  EXPECT_EQ(TextOf("m_txt_tips"), "Different numbers simply hang side by side");
  EXPECT_THAT(Logged("sound"), Contains("puzzle_pack/merge"));
  Tap(ColumnPoint(0));
  Wait(1.5s);
  EXPECT_EQ(ShownNumber(33), 2);
  // The fourth shot is the player's own, from the launcher's slot, and ends the guide: it joins the 2
  // beside it.
  Tap("Slot 4");
  Wait(1.5s);
  EXPECT_EQ(ShownNumber(34), 4);
  EXPECT_EQ(ShownNumber(33), -1);
  EXPECT_EQ(TextOf("txt_score"), "20");
  EXPECT_EQ(store::GetInt("LocalData_guide_game02"), 1);
  EXPECT_FALSE(IsShowing("m_img_finger"));

  // Then shots up the two outer columns until the board reaches the line.
  for (int shot = 0; shot < 200 && !IsShowing("Finish Dialog"); ++shot) {
    Tap(ColumnPoint(shot % 2 == 0 ? 0 : 4));
    Wait(0.9s);
  }
  ASSERT_TRUE(IsShowing("Finish Dialog"));
  EXPECT_EQ(store::GetInt("LocalData_GameId"), 0);
  // The board sank, but push-backs never lifted it above where it started.
  EXPECT_LE(store::GetFloat("LocalData_OldPosY"), 0.f);
  // The back key leaves it open.
  Press(Key::Back);
  Wait(0.3s);
  EXPECT_TRUE(IsShowing("Finish Dialog"));
  Wait(2.5s);
  Tap(*Find("Finish Dialog").FindDeep("No"));
  WaitFor("G2 Score Dialog");
  Wait(0.5s);
  const int score = DialogScore("G2 Score Dialog");
  EXPECT_GE(score, 10);
  EXPECT_THAT(Logged("sound"), Contains("puzzle_pack/chime"));
  // What the game fed, as kept.
  EXPECT_EQ(RecordValue("LocalData_Record_Score"), score);
  EXPECT_GE(store::GetInt("LocalData_Exp") + 30 * (store::GetInt("LocalData_Lv", 1) - 1), 2);
  EXPECT_GE(RecordValue("LocalData_Achive_2"), 1);
  EXPECT_EQ(RecordValue("LocalData_Achive_5"), score);
  EXPECT_GE(RecordValue("LocalData_Achive_6"), 4);
  EXPECT_GE(RecordValue("LocalData_Task_100101"), 1);
  EXPECT_GE(RecordValue("LocalData_Task_100102"), 4);
  EXPECT_GE(RecordValue("LocalData_Task_100104"), 4);
  EXPECT_EQ(store::GetInt("LocalData_GameId"), 0);
  Press(Key::Back);
  Wait(0.3s);
  EXPECT_TRUE(IsShowing("G2 Score Dialog"));

  // Again: an empty board that waits for its first shot.
  Tap(*Find("G2 Score Dialog").FindDeep("Again"));
  Wait(0.8s);
  EXPECT_FALSE(IsShowing("G2 Score Dialog"));
  EXPECT_EQ(store::GetInt("LocalData_GameId"), 2);
  EXPECT_EQ(TextOf("txt_score"), "0");
  for (int cell = 0; cell < 35; ++cell) EXPECT_EQ(ShownNumber(cell), -1) << cell;

  // The back key pauses the game, and closes the pause again.
  Press(Key::Back);
  Wait(0.5s);
  EXPECT_TRUE(IsShowing("Pause Dialog"));
  Press(Key::Back);
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Pause Dialog"));
  EXPECT_EQ(SceneName(), kGame);
  // Play goes on after the key closed the pause.
  Tap(ColumnPoint(1));
  Wait(1s);
  EXPECT_GT(ShownNumber(31), 0);

  LeaveByHome();
}

TEST_F(ShootMergePlayTest, TheReviveClearsThreeRowsAtTheLineAndPlayGoesOn) {
  // A game in progress whose column 0 is full to the line.
  SaveGame(2, "LocalData_guide_game02",
           "2,0,0,0,0,4,0,0,0,0,2,0,0,0,0,4,0,0,0,0,2,0,0,0,0,4,0,0,0,0,2,0,0,0,8", "0,0,16,0,0");
  Open(kGame);
  // Until the ads have loaded, the continue dialog offers gems instead of a video.
  Wait(3s);
  EXPECT_EQ(ShownNumber(34), 8);
  Tap(ColumnPoint(2));
  WaitFor("Finish Dialog");
  Tap(*Find("Finish Dialog").FindDeep("Continue"));
  Wait(1s);
  EXPECT_FALSE(IsShowing("Finish Dialog"));
  EXPECT_EQ(store::GetInt("LocalData_GameId"), 2);
  // Rows 0 to 2 are gone; the rest stays.
  for (const int cell : {0, 5, 10}) EXPECT_EQ(ShownNumber(cell), -1) << cell;
  EXPECT_EQ(ShownNumber(15), 4);
  EXPECT_EQ(ShownNumber(34), 8);
  Tap(ColumnPoint(4));
  Wait(1.5s);
  EXPECT_GT(ShownNumber(29), 0);
  EXPECT_FALSE(IsShowing("Finish Dialog"));
}

TEST_F(ShootMergePlayTest, AnLOfEightsSlidesIntoTheShotWhichOnlyThenShowsItsThirtyTwo) {
  // Three 8s hang as an L from the top left; an 8 shot up column 2 lands beside them.
  SaveGame(2, "LocalData_guide_game02",
           "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,8,0,0,0,0,8,8,0,0,0", "0,0,8,0,0");
  Open(kGame);
  Wait(0.5s);
  Tap(ColumnPoint(2));
  // The merge begins as the shot lands.
  const auto merging = [this] { return Count("sound", "puzzle_pack/merge") > 0; };
  for (int frame = 0; frame < 60 && !merging(); ++frame) Wait(0.02s);
  ASSERT_TRUE(merging());
  // The three absorbed blocks slide one cell each, the farthest first, 0.1 s apart: the shot grows only
  // when the last of them has arrived, 0.3 s on, and each shows its points on the way.
  Wait(0.2s);
  EXPECT_EQ(ShownNumber(32), 8);
  int popups = 0;
  for (const Ref<Node>& score : FindAll("Score(Clone)"))
    if (score->Find("Score Box") && ui::TextOf(*score->FindDeep("txt")).value_or("") == "+30") ++popups;
  EXPECT_EQ(popups, 3);
  Wait(1s);
  EXPECT_EQ(ShownNumber(32), 32);
  for (const int cell : {25, 30, 31}) EXPECT_EQ(ShownNumber(cell), -1) << cell;
  // Every absorbed view went back to the pool: the board shows its one block.
  int shown = 0;
  for (const Ref<Node>& block : FindAll("G00201"))
    if (block->active() && block->parent() && block->parent()->name() == "m_map") ++shown;
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(TextOf("txt_score"), "90");
  // One merge is no chain.
  EXPECT_THAT(Logged("log"), testing::Not(Contains(testing::StartsWith("Double:"))));
}

TEST_F(ShootMergePlayTest, AGameLeftWhileSinkingOpensAtTheSameHeight) {
  SaveGame(2, "LocalData_guide_game02",
           "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,8,0,0,0,0", "0,0,4,0,0");
  store::SetFloat("LocalData_OldPosY", -220.f);
  Open(kGame);
  Wait(0.5s);
  EXPECT_EQ(ShownNumber(30), 8);
  const float well = ScreenRectOf(Find("Well")).center().y;
  const float board = ScreenRectOf(Find("m_map")).center().y;
  // 220 board units lower, at the well's scale.
  EXPECT_NEAR(well - board, 220 * ScreenRectOf(Find("Well")).size().x / 550, 2);
  // And it waits for the first shot before it sinks on.
  Wait(2s);
  EXPECT_NEAR(ScreenRectOf(Find("m_map")).center().y, board, 0.5);
}

TEST_F(ShootMergePlayTest, AShotOntoTheCoinTakesOneGemAndTheCoin) {
  store::SetInt("LocalData_guide_game02", 1);
  store::SetInt("LocalData_Diamond", 7);
  Open(kGame);
  Wait(0.5s);
  // Shots across the board until a coin lies in a landing cell.
  for (int shot = 0; shot < 60 && !IsShowing("m_img_coin"); ++shot) {
    Tap(ColumnPoint(shot % 5));
    Wait(1s);
  }
  ASSERT_TRUE(IsShowing("m_img_coin"));
  ASSERT_FALSE(IsShowing("Finish Dialog"));
  const int gems = store::GetInt("LocalData_Diamond");
  const float x = ScreenRectOf(Find("m_map/m_img_coin")).center().x;
  int col = 0;
  for (int c = 1; c < 5; ++c)
    if (std::abs(ColumnPoint(c).x - x) < std::abs(ColumnPoint(col).x - x)) col = c;
  Tap(ColumnPoint(col));
  Wait(1.5s);
  EXPECT_EQ(store::GetInt("LocalData_Diamond"), gems + 1);
}

TEST_F(ShootMergePlayTest, APropIsAimedAtABlockAndChargedOrCancelledByItsButton) {
  store::SetInt("LocalData_Diamond", 250);
  store::SetInt("LocalData_GameId", 2);
  store::SetInt("LocalData_guide_game02", 1);
  // Column 0 hangs 2, 4, 8 and 16 from the top; column 4 a single 32.
  store::SetString("LocalData_OldGame",
                   "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,16,0,0,0,0,8,0,0,0,0,4,0,0,0,0,2,0,0,0,32");
  store::SetString("LocalData_OldLife", "0,0,64,0,0");
  Open(kGame);
  Wait(0.5s);
  // A prop waits for the first shot; the star, at 300, is beyond the purse.
  Tap("img_pros/item2");
  Wait(0.3s);
  Tap(ColumnPoint(2));
  Wait(1s);
  Tap("img_pros/item3");
  Wait(0.3s);
  EXPECT_TRUE(IsShowing("Toast"));
  // Chosen twice, the sweep is put away again, and shots go on.
  Tap("img_pros/item2");
  Wait(0.2s);
  EXPECT_TRUE(IsShowing("img_pros/item2/img01"));
  Tap("img_pros/item2");
  Wait(0.2s);
  EXPECT_FALSE(IsShowing("img_pros/item2/img01"));
  // Aimed at the 8, it sweeps rows 4 to 6: the 8, the 4, the 2, the shot and the 32.
  Tap("img_pros/item2");
  Wait(0.2s);
  Tap(CellPoint(20));
  Wait(1.5s);
  EXPECT_EQ(store::GetInt("LocalData_Diamond"), 50);
  EXPECT_GE(RecordValue("LocalData_Achive_4"), 1);
  for (const int cell : {20, 25, 32, 34}) EXPECT_EQ(ShownNumber(cell), -1) << cell;
  // The 16 left below closes up to the top.
  EXPECT_EQ(ShownNumber(30), 16);
  EXPECT_EQ(ShownNumber(15), -1);
}

using ShootMergeTallTest = TallNumberGamePlayTest;

TEST_F(ShootMergeTallTest, ThePropsStayJustUnderTheLauncher) {
  Open(kGame);
  Wait(0.5s);
  const float gap = ScreenRectOf(Find("Launcher")).min.y - ScreenRectOf(Find("img_pros")).max.y;
  // As on a 9:16 screen: the extra height goes above and below the game, not inside it.
  EXPECT_GE(gap, 0.f);
  EXPECT_LE(gap, 40.f);
  EXPECT_GT(ScreenRectOf(Find("img_pros")).min.y, 100.f);
}

}  // namespace
}  // namespace kk::puzzle_pack
