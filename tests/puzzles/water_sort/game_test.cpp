/*
 * Plays whole levels by taps and follows what comes after them: the win panel, coins, skins, ads,
 * skips and undos. Tests set charges or stored values first, open a level through the fixture, and
 * then use the solver's moves, so they do not depend on a particular layout. Charges must be set
 * before the level opens, as the buttons show them from the start. Later groups check tube
 * selection, the layout of the rows and the snapshots behind undo.
 */
#include "puzzles/water_sort/fixture.h"
#include "shell/ads/ad_pacing.h"
#include "shell/gates.h"
#include "support/ads.h"
#include "support/full_disk.h"

namespace kk::water_sort {
namespace {

using testing::Contains;

TEST_F(WaterSortTest, AFewLevelsOfEachBandAreWonByTaps) {
  // The first levels of all four bands, where a wrong step from one band to the next would show.
  for (const int completed : {0, 1, 100, 101, 200, 300, 301}) {
    store::SetFloat("freeBottle", 0);  // The free tube has a test of its own.
    OpenLevel(completed);
    ASSERT_EQ(SceneName(), kGame);
    EXPECT_EQ(TextOf("Title"), fmt::format(" Level {}", completed + 1));
    const int coins = SortingManager::Inventory().Coins;
    WinByTaps();
    // A failed assertion inside WinByTaps ends that helper but not this test, so the test has to
    // look for it.
    ASSERT_FALSE(HasFailure()) << "level " << completed + 1;
    WaitFor("Continue", 4s);
    EXPECT_TRUE(IsShowing("Level Complete"));
    EXPECT_FALSE(IsShowing("Power-ups"));  // the game screen makes way
    EXPECT_EQ(TextOf("Level/Number"), std::to_string(completed + 1));
    Tap("Continue");
    WaitForScene(kGame, 3s);
    EXPECT_EQ(store::GetInt(kProgressKey), completed + 1);
    EXPECT_GT(SortingManager::Inventory().Coins, coins);
    EXPECT_THAT(Logged("analytics"), Contains(fmt::format("WS_LC_{}", completed + 1)));
  }
  EXPECT_GE(Count("sound", "water_sort/pour"), 10);
  EXPECT_GE(Count("sound", "water_sort/complete"), 14);
}

TEST_F(WaterSortTest, AWinIsKeptWhenThePlayerLeavesByHomeOrTheMenu) {
  for (const char* way : {"Leave/Menu", "Leave/Home"}) {
    // The progress goes back to 4 for the second way, so both ways must store the win by
    // themselves.
    OpenLevel(4);
    WinByTaps();
    ASSERT_FALSE(HasFailure());
    WaitFor(way, 4s);
    Wait(1s);  // The panel settles.
    Tap(way);
    EXPECT_TRUE(WaitUntil([this] { return SceneName() != kGame; }, 3s)) << way;
    EXPECT_EQ(store::GetInt(kProgressKey), 5) << way;
  }
  Open(kMenu);
  EXPECT_EQ(TextOf("Play/Label"), "Play level 6");
}

TEST_F(WaterSortTest, EveryButtonOnScreenIsAFingerWide) {
  store::SetInt(kProgressKey, 2);  // every power-up shows from the third level on
  for (const char* scene : {kMenu, kGame}) {
    Open(scene);
    Wait(1s);
    for (const Ref<ui::Button>& button : Find("Canvas").GetAllInChildren<ui::Button>()) {
      const Rect rect = ScreenRectOf(button->node());
      // The margin widens the touch area on both sides, hence twice: a button 90 wide with a
      // margin of 20 just reaches 130.
      const float margin = 2 * button->node().Get<ui::Box>()->touchMargin;
      EXPECT_GE(std::min(rect.width(), rect.height()) + margin, 130)
          << scene << ": " << button->node().name();
    }
  }
}

TEST_F(WaterSortTest, ATubeOnTheOuterColumnPoursWithoutLeaningOutOfThePicture) {
  OpenLevel(350);
  // The top row's last tube into the lower row's last, which starts empty.
  const int from = 6;
  const int to = static_cast<int>(board().holders().size()) - 1;
  // The pour needs an empty target; a change to the level's layout would be caught here and not as
  // a puzzling failure later.
  ASSERT_TRUE(board().holders()[to]->Units().empty());
  const Holder& tube = *board().holders()[from];
  TapTube(from);
  Wait(0.15s);
  TapTube(to);
  // The position is checked after each frame, since a tube that leaned out and came back would
  // look right at the end.
  for (int frame = 0; frame < 120; ++frame) {
    Step(1);
    // The tube's origin is the bottom of its glass, the far end while it tilts.
    ASSERT_TRUE(playtest::IsOnScreen(ScreenPointOf(tube.node().position()))) << frame;
  }
  ASSERT_TRUE(WaitForPours());
  EXPECT_FALSE(board().holders()[to]->Units().empty());
}

TEST_F(WaterSortTest, EveryFifthWinGivesTheLowestSkinNotYetOwned) {
  store::SetInt("Bottle1", 1);
  // Four fifths full: this win fills the bar, so the claim takes the place of the Continue button.
  store::SetFloat("freeBottle", 0.8f);
  OpenLevel(4);
  WinByTaps();
  WaitFor("Claim Tube", 4s);
  EXPECT_FALSE(IsShowing("Continue"));
  Tap("Claim Tube");
  WaitForScene(kGame, 3s);
  Wait(0.5s);
  EXPECT_EQ(store::GetInt("SelectedBottle"), 2);
  EXPECT_EQ(store::GetInt("Bottle2"), 1);
  // The bar starts again from nothing once its tube is claimed.
  EXPECT_EQ(store::GetFloat("freeBottle"), 0);
  EXPECT_EQ(store::GetInt(kProgressKey), 5);
  EXPECT_EQ(Find("Tube(Clone)/Glass").Get<SpriteRenderer>()->sprite().name(), "tube_frost");
}

TEST_F(WaterSortTest, LeavingInMidPourWithThePromptUpLeavesTheNextBoardPlayable) {
  SortingManager::Inventory().Undo = 0;
  OpenLevel(20);
  const auto solution = rules::Solve(board().Columns());
  Pour((*solution)[0].from, (*solution)[0].to);
  Tap("Undo/Button");
  WaitFor("Reward Prompt", 2s);
  // The flag is static and outlives the scene, so leaving with the prompt open has to lower it;
  // the next board depends on that.
  EXPECT_TRUE(GameUIActive::IsUIActive);
  TapTube((*solution)[1].from);
  Wait(0.2s);
  Press(Key::Back);
  WaitForScene("NewSelectionMenu", 3s);
  Wait(1s);
  EXPECT_FALSE(GameUIActive::IsUIActive);
  EXPECT_FALSE(IsShowing("Reward Prompt"));

  Open(kGame);
  Wait(0.5s);
  TapTube(0);
  Wait(0.3s);
  EXPECT_TRUE(board().holders()[0]->IsPending);
}

TEST_F(WaterSortTest, WithEveryOtherLevelTheSecondWinShowsAnInterstitial) {
  // The setting is in place before the boot. With a value of 2 the three wins below give no ad, an
  // ad, and no ad.
  SetRemoteConfig(R"({"WaterSortAd": 2})");
  Boot();
  WaitForAds(*this);
  std::vector<bool> shown;
  for (int completed = 0; completed < 3; ++completed) {
    // An empty bar keeps the tube claim from replacing Continue, which this test needs after each
    // win.
    store::SetFloat("freeBottle", 0);
    OpenLevel(completed);
    WinByTaps();
    WaitFor("Continue", 4s);
    Tap("Continue");
    Wait(1.4s);
    shown.push_back(AdOnScreen());
    // The ad has to be closed first, as the next scene is awaited right after.
    if (shown.back()) CloseAd(*this);
    WaitForScene(kGame, 3s);
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
}

TEST_F(WaterSortTest, StoppingTheNeedlePaysItsMultipleForAnAdAndSendsNoCompletion) {
  Boot();
  WaitForAds(*this);
  OpenLevel(0);
  WinByTaps();
  WaitFor("Claim", 4s);
  const int coins = SortingManager::Inventory().Coins;
  Tap("Claim");
  WaitFor("Reward Prompt", 2s);
  // Read once the needle has stopped, so the label holds the final amount to compare with what is
  // paid.
  const std::string offer = TextOf("Claim/Label");
  Tap("Watch");
  FinishAd(*this);
  WaitForScene(kGame, 4s);
  const int won = SortingManager::Inventory().Coins - coins;
  EXPECT_THAT(offer, testing::HasSubstr(fmt::format("(+{})", won)));
  EXPECT_GE(won, 60);
  // The multiplier lies between 2 and 5, so a reward of 30 to 59 coins pays from 60 up to 295.
  EXPECT_LE(won, 59 * 5);
  EXPECT_EQ(store::GetInt(kProgressKey), 1);
  // The Continue button reports this event after a win; the way through the ad does not.
  EXPECT_THAT(Logged("analytics"), testing::Not(Contains("WS_LC_1")));
}

TEST_F(WaterSortTest, WithoutARewardedAdTheNeedleCannotBeStoppedButTheCoinsAreStillPaid) {
  SetAdsAvailable(false);
  Boot();
  OpenLevel(0);
  WinByTaps();
  WaitFor("Claim", 4s);
  Tap("Claim");
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Reward Prompt"));
  // Counted after the tap on the needle, so the rise below comes from Continue.
  const int coins = SortingManager::Inventory().Coins;
  Tap("Continue");
  WaitForScene(kGame, 3s);
  EXPECT_GT(SortingManager::Inventory().Coins, coins);
  SetAdsAvailable(true);
}

TEST_F(WaterSortTest, OnAFullDiskPowerUpsStillWorkAndTheirCountsLastTheRun) {
  SortingManager::Inventory().ExtraBottle = 2;
  SortingManager::Inventory().Skip = 2;
  OpenLevel(7);
  const std::size_t tubes = board().holders().size();
  {
    // The disk counts as full until the end of this block. The flush comes inside it, so that the
    // store also has to write while there is no room.
    const FullDisk full;
    Tap("Add Tube/Button");
    Wait(0.2s);
    EXPECT_EQ(board().holders().size(), tubes + 1);
    Tap("Skip/Button");
    WaitForScene(kGame, 3s);
    Wait(0.5s);
    store::Flush();
  }
  EXPECT_EQ(TextOf("Title"), " Level 9");
  // Loading again must give the counts of this run: one of two tubes and one of two skips left,
  // not the older numbers on disk.
  SortingManager::LoadGameData();
  EXPECT_EQ(SortingManager::Inventory().ExtraBottle, 1);
  EXPECT_EQ(SortingManager::Inventory().Skip, 1);
  // Two power-ups were spent and the store was flushed, yet the player's log gets a single
  // warning.
  EXPECT_THAT(Logged("warning"), testing::ElementsAre(testing::HasSubstr("Cannot save")));
}

TEST_F(WaterSortTest, TheLastSkipMovesOnAndThenOffersTheAd) {
  SortingManager::Inventory().Skip = 1;
  OpenLevel(7);
  Tap("Skip/Button");
  WaitForScene(kGame, 3s);
  Wait(0.5s);
  // A skip counts as a completed level: 7 becomes 8, and level 9 opens.
  EXPECT_EQ(store::GetInt(kProgressKey), 8);
  EXPECT_EQ(TextOf("Title"), " Level 9");
  EXPECT_EQ(SortingManager::Inventory().Skip, 0);
  EXPECT_TRUE(IsShowing("Skip/Button/Video"));
  EXPECT_FALSE(IsShowing("Skip/Button/Count"));
  Tap("Skip/Button");  // none left: the offer, and the press is still reported
  Wait(0.5s);
  EXPECT_TRUE(IsShowing("Reward Prompt"));
  EXPECT_EQ(store::GetInt(kProgressKey), 8);
  // Both presses are reported, the one that skipped and the one that opened the offer.
  EXPECT_EQ(Count("analytics", "WS_PowerUp_Skip"), 2);
}

}  // namespace
}  // namespace kk::water_sort

namespace kk::water_sort {
namespace {

TEST_F(WaterSortTest, NoTubeLiftsWhileAnAdCountsDown) {
  OpenLevel(5);
  shell::OpenAdCountdown();
  Wait(0.2s);
  // Makes sure the countdown is really running, or the untouched tube below would prove nothing.
  ASSERT_TRUE(shell::PausedForAd());
  TapTube(0);
  Wait(0.3s);
  EXPECT_FALSE(board().holders()[0]->IsPending);
  EXPECT_EQ(Count("sound", "water_sort/clink"), 0);
}

}  // namespace
}  // namespace kk::water_sort

namespace kk::water_sort {
namespace {

TEST_F(WaterSortTest, TapsLiftLowerAndMoveTheSelectionWithoutPouring) {
  OpenLevel(5);
  const rules::Columns start = board().Columns();
  // Gives the index of the first column that fits, or -1 when there is none.
  const auto find = [&](auto pick) {
    for (int i = 0; i < std::ssize(start); ++i) {
      if (pick(start[i])) return i;
    }
    return -1;
  };
  const int empty = find([](const rules::Column& c) { return c.empty(); });
  const int a = find([](const rules::Column& c) { return std::ssize(c) == kCapacity; });
  ASSERT_GE(empty, 0);
  ASSERT_GE(a, 0);
  // Tubes are told apart by address, not by content, since two full tubes may hold the same
  // colours.
  const int b = find([&](const rules::Column& c) { return std::ssize(c) == kCapacity && &c != &start[a]; });
  ASSERT_GE(b, 0);
  const auto lifted = [&] {
    std::vector<int> up;
    for (int i = 0; i < std::ssize(board().holders()); ++i) {
      if (board().holders()[i]->IsPending) up.push_back(i);
    }
    return up;
  };

  // An empty tube has nothing to pour and must not lift as the first choice.
  TapTube(empty);
  Wait(0.3s);
  EXPECT_TRUE(lifted().empty());
  TapTube(a);
  Wait(0.3s);
  EXPECT_EQ(lifted(), std::vector{a});
  TapTube(a);
  Wait(0.3s);
  EXPECT_TRUE(lifted().empty());
  TapTube(a);
  Wait(0.3s);
  TapTube(b);  // full: the selection moves
  Wait(0.3s);
  EXPECT_EQ(lifted(), std::vector{b});
  EXPECT_FALSE(board().pouring());
  EXPECT_EQ(board().Columns(), start);
  // There were three lifts and two lowerings, the second tap on a and the move to b; the count
  // agrees with the lowerings.
  EXPECT_EQ(Count("sound", "water_sort/clink"), 2);
  EXPECT_THAT(Logged("log"), Contains(fmt::format("holder count {}", start.size())));
}

TEST_F(WaterSortTest, TubesStandInOneRowUpToSixAndInTwoFromSeven) {
  OpenLevel(5);
  // The expected size of the top row, and the width in distances between tubes. An odd tube goes
  // to the top: 7 splits into 4 and 3, and 9 into 5 and 4.
  struct Case {
    int count, top;
    float width;
  };
  const float d = board()._minXDistanceBetweenHolders;
  for (const Case c : {Case{3, 3, 4}, Case{6, 6, 6}, Case{7, 4, 5}, Case{8, 4, 5}, Case{9, 5, 6}}) {
    float width = 0;
    // The width comes back through the second argument, next to the positions.
    const std::vector<Vec2> slots = board().PositionsForHolders(c.count, width);
    ASSERT_EQ(std::ssize(slots), c.count);
    EXPECT_FLOAT_EQ(width, c.width * d) << c.count;
    const int rows = c.top == c.count ? 1 : 2;
    // Each row is centred on the board and runs left to right, d apart.
    for (int row = 0; row < rows; ++row) {
      const int first = row == 0 ? 0 : c.top;
      const int last = row == 0 ? c.top - 1 : c.count - 1;
      // In a centred row the first and last x lie equally far from the middle, so their sum is
      // twice the board's x.
      EXPECT_NEAR(slots[first].x + slots[last].x, 2 * board().node().position().x, 1e-4f) << c.count;
      for (int i = first; i < last; ++i) EXPECT_NEAR(slots[i + 1].x - slots[i].x, d, 1e-4f);
      EXPECT_EQ(slots[first].y, slots[last].y);
    }
    if (rows == 1) {
      EXPECT_NEAR(slots[0].y, board().node().position().y - 1, 1e-4f);
    }
    if (rows == 2) {
      // y grows upwards, so the row with the first tubes stands higher.
      EXPECT_GT(slots[0].y, slots[c.top].y);
    }
  }
}

}  // namespace
}  // namespace kk::water_sort

namespace kk::water_sort {
namespace {

TEST_F(WaterSortTest, TheLastUndoGoesBackOnePourAndThenOffersTheAd) {
  SortingManager::Inventory().Undo = 1;
  OpenLevel(30);
  const auto solution = rules::Solve(board().Columns());
  ASSERT_TRUE(solution && solution->size() >= 2);
  EXPECT_FALSE(board().undoButton->interactable);  // nothing to go back to yet
  Pour((*solution)[0].from, (*solution)[0].to);
  const rules::Columns afterFirst = board().Columns();
  Pour((*solution)[1].from, (*solution)[1].to);
  ASSERT_NE(board().Columns(), afterFirst);
  Wait(0.1s);
  Tap("Undo/Button");
  Wait(0.3s);
  EXPECT_EQ(board().Columns(), afterFirst);
  // The opening board and two pours make three snapshots; the undo drops the last, which leaves
  // two.
  EXPECT_EQ(board().undoData.levels.size(), 2u);
  EXPECT_EQ(SortingManager::Inventory().Undo, 0);
  EXPECT_TRUE(IsShowing("Undo/Button/Video"));
  EXPECT_FALSE(IsShowing("Undo/Button/Count"));
  // The tubes that came back pour like the first ones.
  Pour((*solution)[1].from, (*solution)[1].to);
  EXPECT_EQ(board().undoData.levels.size(), 3u);
}

}  // namespace
}  // namespace kk::water_sort
