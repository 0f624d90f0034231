/*
 * Plays the two merging scenes with drops, taps and waits, and checks the board, score, saves,
 * panels and ads that result. A typical test puts a board into the save files with Store, opens
 * the scene, which reads it back, and then compares Steps, the list of the fruits' steps without
 * the one in hand. The saves must therefore be in place before Open. Static state such as
 * FruitBox::MaxLevel outlives a change of scene, while Restart stands for a new run of the app.
 */
#include "arcade/fruit_merge/fixture.h"
#include "arcade/fruit_merge/interface/ads_loading.h"
#include "arcade/fruit_merge/interface/leader_board.h"
#include "arcade/fruit_merge/interface/small_effects.h"
#include "engine/storage/data_files.h"
#include "engine/ui/image.h"
#include "services/saver/base64.h"
#include "services/saver/string_stream.h"
#include "shell/gates.h"
#include "shell/toy_frame.h"

namespace kk::fruit_merge {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

TEST_F(FruitMergeTest, EqualFruitsMergeInAChainAndEachMergePays) {
  Store({Record(1, -2.4f)});
  Open(kEndless);
  DropAt(1);
  EXPECT_FALSE(IsShowing("Start Menu"));
  DropAt(1);
  // The two drops, both of step 0, have become one of step 1, which joins the stored fruit of step
  // 1 in the list.
  Wait(1.5s);  // The first coin has landed.
  EXPECT_THAT(Steps(), ElementsAre(1, 1));

  for (int i = 0; i < 2; ++i) DropAt(-1.2f);
  // How many drops it takes varies, so the loop ends at the first fruit of step 3 or after 30
  // drops, and the check below decides.
  for (int i = 0; i < 30 && std::ranges::max(Steps()) < 3; ++i) DropSensibly();
  Wait(1.5s);
  EXPECT_GE(std::ranges::max(Steps()), 3);
  // Each merge pays one point and one coin, so the number of merge sounds is also the score, the
  // coins and, with no earlier best stored, the record.
  const int merges = Count("sound", "fruit_merge/merge");
  EXPECT_EQ(TextOf("Heading"), std::to_string(merges));
  for (const char* key : {"Score", "Coin", "Highscore"}) EXPECT_EQ(store::GetInt(key), merges) << key;
  EXPECT_GT(FruitBox::MaxLevel, kFirstMaxLevel);
  EXPECT_FALSE(IsShowing("Flying Coin(Clone)"));
}

TEST_F(FruitMergeTest, TheSpawnCeilingLastsForTheRunOfTheApp) {
  // The ceiling travels in the fruits' records, and restoring this one raises the static MaxLevel
  // to 7.
  BoxSaving raised = Record(2, 0);
  raised.MaxLevel = 7;
  Store({raised});
  Open(kEndless);
  EXPECT_EQ(FruitBox::MaxLevel, 7);
  Open("Fruit Merge Versus");  // A board of its own, with nothing saved.
  EXPECT_EQ(FruitBox::MaxLevel, 7);

  Restart();
  Open("Fruit Merge Versus");
  EXPECT_EQ(FruitBox::MaxLevel, kFirstMaxLevel);
}

TEST_F(FruitMergeTest, TheSpawnCeilingFallsBackWhenAGameEndsOrIsLeftByItsButtons) {
  const struct {
    const char* way;
    bool overflow;
    std::function<void()> leave;
    // The ceiling expected once the game is over or left. The back key does not lower it, so 7
    // stays in force there.
    int ceiling;
  } cases[] = {
      {"game over", true, [] {}, kFirstMaxLevel},
      {"Home", false, [this] { Tap("Home"); }, kFirstMaxLevel},
      {"Replay", false, [this] { Tap("Replay"); }, kFirstMaxLevel},
      {"back key", false, [this] { Press(Key::Back); }, 7},
  };
  for (const auto& each : cases) {
    Open("NewSelectionMenu");  // The last board has been put away.
    std::vector<BoxSaving> board{Record(12, kCrateMiddle)};
    // Sets a fruit of step 11 on top of the one of step 12, lifted by that one's diameter, which
    // makes a pile high enough to end the game.
    if (each.overflow) board.push_back(Record(11, kCrateMiddle, 2 * kFruits[12].radius));
    for (auto& record : board) record.MaxLevel = 7;
    Store(board);
    Open(kEndless);
    ASSERT_EQ(FruitBox::MaxLevel, 7) << each.way;
    // The first drop also puts the start menu away.
    DropAt(kDragLeft);
    each.leave();
    Wait(3s);
    EXPECT_EQ(FruitBox::MaxLevel, each.ceiling) << each.way;
  }
}

TEST_F(FruitMergeTest, ABoardSavedByTheLastVersionResumesFieldByField) {
  // As the files of the last version hold it.
  const std::string board =
      R"({"BoxSaving":[)"
      R"({"PositionX":-1.5,"PositionY":-3.3,"PositionZ":0.0,"RotationX":0.0,"RotationY":0.0,)"
      R"("RotationZ":35.0,"Value":16,"ColorValue":3,"MaxLevel":6,"PlayAbleMaxValue":5,)"
      R"("IsGen":false,"IsMerge":true,"SpriteId":3},)"
      R"({"PositionX":1.2,"PositionY":-3.4,"PositionZ":0.0,"RotationX":0.0,"RotationY":0.0,)"
      R"("RotationZ":0.0,"Value":8,"ColorValue":2,"MaxLevel":6,"PlayAbleMaxValue":7,)"
      R"("IsGen":false,"IsMerge":false,"SpriteId":2}]})";
  // The board is stored as JSON in base64 inside a string stream, and the number of fruits in a
  // save of its own, so both have to be written. Each step doubles the value: 8 belongs to step 2
  // and 16 to step 3. The two records differ in PlayAbleMaxValue, 5 and 7, so mixing them up would
  // show.
  files::Write("FruitMergeBoard.save", WriteStringStream(ToBase64(board)));
  GameSaver::Save("FruitMergeCount", 2);
  Open(kEndless);
  ASSERT_THAT(Steps(), ElementsAre(3, 2));
  const FruitBox& first = *manager().spawnNumberBoxes[0];
  EXPECT_EQ(first.value, 16);
  EXPECT_EQ(first.playAbleMaxValue, 5);
  EXPECT_EQ(manager().spawnNumberBoxes[1]->playAbleMaxValue, 7);
  EXPECT_EQ(FruitBox::MaxLevel, 6);
  EXPECT_EQ(manager().spawnNumberCount, 2);
  EXPECT_TRUE(FruitBox::_isMerge) << "the fruit in hand opens the lock again";
}

TEST_F(FruitMergeTest, TwoFruitsAtTheLastStepMergeIntoOneThatStaysThereAndDoubles) {
  // The second fruit starts 0.2 clear of the first and falls onto it. There is no step above 12,
  // so only the value can grow.
  Store({Record(12, kCrateMiddle), Record(12, kCrateMiddle, 2 * kFruits[12].radius + 0.2f)});
  Open(kEndless);
  Wait(1.5s);
  ASSERT_THAT(Steps(), ElementsAre(kLastStep));
  EXPECT_EQ(manager().spawnNumberBoxes[0]->value, 2 * ValueOf(kLastStep));
}

TEST_F(FruitMergeTest, LettingGoTwiceWhileAFruitFallsSoundsTwiceAndDropsItOnce) {
  Open(kEndless);
  Down(0, {540, 700});
  Slide(0, {600, 700}, 0.1s);
  Up(0);
  // Two frames after the release the fruit is still falling, so the tap finds no new one to drop.
  Step(2);
  Tap({300, 700});
  EXPECT_EQ(Count("sound", "fruit_merge/drop"), 2);
  EXPECT_THAT(Steps(), SizeIs(1));
}

TEST_F(FruitMergeTest, ACarelessGameEndsWithinAFewMinutes) {
  for (const char* scene : {kEndless, "Fruit Merge Versus"}) {
    Open(scene);
    // The limit of 300 seconds of scene time keeps a game that never fills the crate from running
    // on; the assertion after the loop then fails.
    while (!manager().isGameOver && timing::SinceSceneLoad() < 300) {
      DropAt(rng::Range(kDragLeft, kDragRight));
      Wait(0.3s);
    }
    ASSERT_TRUE(manager().isGameOver) << scene;
    Wait(0.6s);
    EXPECT_TRUE(IsShowing("Game Over") || IsShowing("Level Complete")) << scene;
    EXPECT_GT(timing::SinceSceneLoad(), 30) << scene;
    if (scene == kEndless) {
      EXPECT_EQ(TextOf("Result/Points"), std::to_string(Count("sound", "fruit_merge/merge")));
      EXPECT_EQ(TextOf("Record/Best"), TextOf("Result/Points"));
    }
    ClearLog();
  }
}

TEST_F(FruitMergeTest, TheHeldFruitFollowsEvenASlowFingerAndStaysInTheCrate) {
  Open(kEndless);
  Down(0, {900, 700});
  Slide(0, {20, 700}, 0.2s);
  EXPECT_FLOAT_EQ(manager().held()->position().x, kDragLeft);
  // 80 pixels in a second is little more than one pixel a frame at 60 frames a second, so ignoring
  // small movements would leave the fruit at the wall. Added up they make 0.5 units, at 160 pixels
  // a unit.
  Slide(0, {100, 700}, 1s);
  EXPECT_NEAR(manager().held()->position().x, kDragLeft + 0.5f, 0.01f);
}

TEST_F(FruitMergeTest, TheAimLineEndsWhereTheHeldFruitWouldFirstTouch) {
  constexpr int kApple = 6;
  constexpr float kAppleAt = -1.5f;
  const struct {
    // In the first case the held fruit hangs right above the apple, and the line stops at the
    // apple's top, one diameter over the floor. In the second it is 3 units to the side, and the
    // line runs down to the floor.
    float x;
    float end;
  } cases[] = {{kAppleAt, kCrateFloor + 2 * kFruits[kApple].radius}, {1.5f, kCrateFloor}};
  for (const auto& [x, end] : cases) {
    Store({Record(kApple, kAppleAt)});
    Open(kEndless);
    // A drag moves the fruit by the finger's own displacement, wherever the finger is set down, so
    // the distance still to go is turned into pixels and added to the starting point.
    const float pixels = (x - manager().held()->position().x) * kPixelsPerUnit;
    Down(0, {540, 700});
    Slide(0, {540 + pixels, 700}, 0.3s);
    Wait(0.1s);
    const Bounds line = manager().held()->child(0).Get<SpriteRenderer>()->bounds();
    EXPECT_NEAR(line.min.y, end, 0.02f) << x;
    EXPECT_NEAR(line.max.y, manager().held()->position().y, 0.02f) << x;
    Up(0);
  }
}

TEST_F(FruitMergeTest, AFruitDroppedOnAnotherKnocksOnce) {
  Store({Record(6, kCrateMiddle)});
  Open(kEndless);
  // Cleared after the scene has opened, so that only sounds from the drop onwards are counted.
  ClearLog();
  DropAt(kCrateMiddle + 0.05f);
  EXPECT_EQ(Count("sound", "fruit_merge/land"), 1);
}

TEST_F(FruitMergeTest, AWatermelonLeavesASecondAfterItIsMade) {
  // The centres lie 2 * radius - 0.01 apart, since the second x is measured from -1. The pair
  // overlaps by 0.01 and merges at once, without a drop.
  Store({Record(9, -1), Record(9, 2 * kFruits[9].radius - 1.01f)});
  Open(kEndless);
  Wait(0.5s);
  EXPECT_THAT(Steps(), ElementsAre(kTopStep));
  // 1.2 seconds have passed since the opening. The watermelon was there at 0.5, and its second is
  // over by now.
  Wait(0.7s);
  EXPECT_THAT(Steps(), IsEmpty());
}

TEST_F(FruitMergeTest, EachSceneResumesItsOwnBoardAndScoreWithoutTheNewestFruit) {
  Store({Record(6, 1)});
  store::SetInt("Score", 7);
  Open(kEndless);
  // The two drops lie 2 units apart and do not merge, so the score stays at 7. The one at -1 is
  // the newest and is missing from the save, which leaves steps 6 and 0.
  DropAt(-3);
  DropAt(-1);
  Press(Key::Back);

  Open("Fruit Merge Versus");
  EXPECT_THAT(Steps(), IsEmpty());
  EXPECT_EQ(TextOf("Heading"), "0");
  Tap("Home");

  Restart();
  Open(kEndless);
  EXPECT_THAT(Steps(), ElementsAre(6, 0));
  EXPECT_EQ(TextOf("Heading"), "7");

  // The restored fruits get a second to settle first, because a board still in motion may be
  // written again.
  Wait(1s);
  files::Delete("FruitMergeBoard.save");
  Wait(0.2s);
  EXPECT_FALSE(files::Exists("FruitMergeBoard.save")) << "a board at rest is not written again";
}

TEST_F(FruitMergeTest, ABoardTheDiskRefusesIsPlayedAndKeptForTheRun) {
  std::filesystem::create_directory(DataFolder() / "FruitMergeBoard.save");  // A folder in the file's place.
  Open(kEndless);
  DropAt(-3);
  DropAt(-1);
  DropAt(2);
  Wait(1s);
  // The app is not restarted here: the file could not be written, so the two fruits that return
  // must have been kept in memory.
  Press(Key::Back);
  WaitForScene("NewSelectionMenu");
  Open(kEndless);
  EXPECT_THAT(Steps(), SizeIs(2));  // The newest fruit is never kept.
  EXPECT_THAT(Logged("warning"), Contains(testing::HasSubstr("Cannot save")));
}

TEST_F(FruitMergeTest, AFruitWithAColourOfAnotherKindCostsOnlyItsColour) {
  Store({Record(3, -2), Record(5, 0), Record(4, 2)});
  std::string text = ToJson(GameSaver::Load<SaveData>("FruitMergeBoard")).Dump();
  // Only the middle record has colour 5, so the search finds that one. The text must match what
  // Dump writes to the letter, for replace throws when find comes back with nothing.
  const std::string colour = "\"ColorValue\":5";
  text.replace(text.find(colour), colour.size(), "\"ColorValue\":\"red\"");
  files::Write("FruitMergeBoard.save", WriteStringStream(ToBase64(text)));
  Open(kEndless);
  // A fruit's step comes from its colour. The unreadable one falls back to 0, so the middle fruit
  // returns as the smallest kind and keeps its place in the list.
  EXPECT_THAT(Steps(), ElementsAre(3, 0, 4));
  EXPECT_THAT(Logged("warning"), Contains(testing::HasSubstr("BoxSaving[1].ColorValue")));
}

TEST_F(FruitMergeTest, ASaveOfMoreFruitsThanTheCrateHoldsRestoresOnlyAsManyAsItHolds) {
  std::vector<BoxSaving> heap;
  // Rows of eleven small fruits, from 2.5 left of the middle to 2.5 right of it, each fruit 0.02
  // higher than the one before, up to 19.98.
  for (int i = 0; i < 1000; ++i) heap.push_back(Record(0, kCrateMiddle - 2.5f + 0.5f * (i % 11), 0.02f * i));
  Store(heap);
  Open(kEndless);
  EXPECT_THAT(Steps(), SizeIs(160));
  EXPECT_THAT(Logged("warning"), Contains(testing::HasSubstr("counts 1000 fruits")));
}

TEST_F(FruitMergeTest, BadStoredDataGivesDefaultsAndWarnings) {
  // Colour 40 is a number but names no fruit, and x 90 lies far outside the crate. Each costs its
  // whole fruit, unlike a colour that is not a number, which falls back to 0. The third record is
  // still restored, although the stored count of 9 does not match the three records.
  BoxSaving unknown = Record(2, 0);
  unknown.ColorValue = 40;
  Store({unknown, Record(3, 90), Record(4, 1)});
  GameSaver::Save("FruitMergeCount", 9);
  for (const char* key : {"Coin", "CurrentTheme", "CurrentBundle"}) store::SetInt(key, -3);
  Open(kEndless);
  EXPECT_THAT(Steps(), ElementsAre(4));
  EXPECT_EQ(TextOf("Coins"), "0");
  EXPECT_THAT(Logged("warning"), SizeIs(4));

  // A count that cannot be read, or makes no sense, restores nothing.
  const std::vector<std::function<void()>> damages{
      [] { files::Write("FruitVersusCount.save", "not a count"); },
      [] { GameSaver::Save("FruitVersusCount", -2); }};
  for (const auto& damage : damages) {
    Tap("Home");
    Store({Record(4, 1)}, "FruitVersus");
    // Comes after Store, whose own valid count it overwrites; the board itself stays readable, so
    // an empty crate is due to the count alone.
    damage();
    store::SetString("VersusScore", "many");
    ClearLog();
    Open("Fruit Merge Versus");
    EXPECT_THAT(Steps(), IsEmpty());
    EXPECT_EQ(TextOf("Heading"), "0");
    for (const char* key : {"FruitVersusCount", "VersusScore"})
      EXPECT_THAT(Logged("warning"), Contains(testing::HasSubstr(key)));
  }
}

TEST_F(FruitMergeTest, EveryWayOutOfAFinishedGameDiscardsBoardAndScore) {
  // The last way restarts the app with the panel still up, so the discarding cannot depend on one
  // of the panel's buttons.
  const std::vector<std::function<void()>> ways{[&] { Tap("Leave"); }, [&] { Tap("Restart"); },
                                                [&] { Press(Key::Back); }, [&] { Restart(); }};
  for (const auto& leave : ways) {
    Open("NewSelectionMenu");
    StoreOverflow();
    store::SetInt("Score", 50);
    Open(kEndless);
    WaitFor("Game Over");
    Wait(0.4s);
    leave();
    Open(kEndless);
    EXPECT_THAT(Steps(), IsEmpty());
    EXPECT_EQ(TextOf("Heading"), "0");
  }
}

TEST_F(FruitMergeTest, TheReviveClearsTheNewerHalfAndIsOfferedOnce) {
  Boot();
  WaitForAds(*this);
  std::vector<BoxSaving> board{Record(12, kCrateMiddle)};
  // Two columns of steps 0, 1 and 2, set 0.7 apart in height. Neighbours in a column differ, so
  // nothing merges and the board keeps its nine fruits until the revive.
  for (const float x : {-2.9f, 2.f}) {
    for (const int step : {0, 1, 2}) board.push_back(Record(step, x, step * 0.7f));
  }
  board.push_back(Record(11, kCrateMiddle, 2 * kFruits[12].radius));
  board.push_back(Record(3, -2.7f, 2.4f));
  Store(board);
  Open(kEndless);
  WaitFor("Game Over");
  Wait(0.4s);
  EXPECT_EQ(TextOf("Countdown"), "10");
  Tap("Revive");
  FinishAd(*this);
  Wait(0.5s);
  // The list runs from oldest to newest. Half of nine, rounded down, is four, so the last four go
  // (steps 1, 2, 11 and 3) and the first five stay.
  EXPECT_THAT(Steps(), ElementsAre(12, 0, 1, 2, 0));
  EXPECT_THAT(Logged("analytics"), Contains("FM_Revive"));

  Press(Key::Back);
  // Another overflowing board in the same run of the app: leaving the game does not renew the
  // offer.
  StoreOverflow();
  Open(kEndless);
  WaitFor("Restart");
  EXPECT_FALSE(IsShowing("Revive"));
}

TEST_F(FruitMergeTest, ARevivedSmallBoardKeepsEveryFruitTheNewestToo) {
  Boot();
  WaitForAds(*this);
  // The top fruit takes a while to come down and rest over the line.
  Store({Record(12, kCrateMiddle), Record(11, kCrateMiddle, 2 * kFruits[12].radius + 2)});
  Open(kEndless);
  DropAt(kDragLeft);
  WaitFor("Game Over");
  Wait(0.4s);
  Tap("Revive");
  FinishAd(*this);
  Wait(0.5s);
  // Half of three would be one, the fruit just dropped. It is still here, so a board this small
  // loses nothing to the revive.
  EXPECT_THAT(Steps(), ElementsAre(12, 11, 0));
}

TEST_F(FruitMergeTest, TheTimedAdWarnsAndWaitsForPanels) {
  SetRemoteConfig(R"({"Watermelonad": true})");
  Boot();
  WaitForAds(*this);
  Open(kEndless);
  auto& ads = *AdsLoadingScript::Instance;
  ads.timeForAd = 60s;
  // Switching the component off and on starts its countdown afresh, now with the interval of 60
  // seconds.
  ads.SetEnabled(false);
  ads.SetEnabled(true);
  // The start menu holds the countdown, and so does the leaderboard; but the last of them to close lets it
  // run, though the other is still up.
  Wait(70s);
  EXPECT_FALSE(AdOnScreen());
  Tap("Ranking");
  Wait(0.4s);
  Tap("Close");
  Wait(0.4s);
  ASSERT_TRUE(IsShowing("Start Menu"));
  ASSERT_TRUE(WaitUntil([] { return IsShowing("Ad Soon"); }, 60s));
  DropAt(0);
  Tap("Ranking");
  // Longer than the whole interval, so an ad or its warning would have come by now if the open
  // leaderboard did not hold the countdown.
  Wait(70s);
  EXPECT_FALSE(AdOnScreen());
  EXPECT_FALSE(IsShowing("Ad Soon"));
  Tap("Close");

  ads.SetEnabled(false);
  ads.SetEnabled(true);
  std::string longTimer, shortTimer, last;
  bool both = false;
  // The condition is polled as time runs, which lets it note the first text of each timer and the
  // last one before the ad. The limit is the interval of 60 seconds and one to spare.
  ASSERT_TRUE(WaitUntil(
      [&] {
        if (longTimer.empty() && IsShowing("Ad Soon")) longTimer = TextOf("Ad Soon");
        if (shortTimer.empty() && IsShowing("Ad Now")) {
          shortTimer = TextOf("Seconds");
          both = IsShowing("Ad Soon");
        }
        if (IsShowing("Ad Now")) last = TextOf("Seconds");
        return AdOnScreen();
      },
      61s));
  EXPECT_EQ(longTimer, "00:10");
  EXPECT_EQ(shortTimer, "03");
  EXPECT_TRUE(both);
  EXPECT_EQ(last, "00");
  EXPECT_THAT(Logged("analytics"), Contains("Interstitial_Ad_Showing_0"));
  CloseAd(*this);
  // The warning comes 10 seconds before the ad, so 50 seconds into an interval of 60. At 45 it
  // must be absent, and at 55 it must show.
  Wait(45s);
  EXPECT_FALSE(IsShowing("Ad Soon")) << "the next interval is a whole one";
  Wait(10s);
  EXPECT_TRUE(IsShowing("Ad Soon"));
}

// Nothing in the game asks for it; it is what a control for an ad out of turn would call.
TEST_F(FruitMergeTest, TheAdOutOfTurnCountsDownInSightAndCallsBackOnceShown) {
  SetRemoteConfig(R"({"Watermelonad": true})");
  Boot();
  WaitForAds(*this);
  Open(kEndless);
  DropAt(0);
  auto& ads = *AdsLoadingScript::Instance;
  int shown = 0;
  SetAdsAvailable(false);
  // With no ad available the request ends at once, without a countdown. Its callback is dropped
  // too: the count at the end of the test is 1, from the second request alone.
  ads.ShowAd({ads, [&shown](const std::string&) { ++shown; }});
  EXPECT_THAT(Logged("analytics"), Contains("Interstitial_Ad_Fail_"));
  EXPECT_FALSE(IsShowing("Ad Now"));

  SetAdsAvailable(true);
  ClearLog();
  ads.ShowAd({ads, [&shown](const std::string&) { ++shown; }});
  EXPECT_THAT(Logged("analytics"), Contains(testing::StartsWith("Interstitial_Ad_Load_")));
  std::vector<std::string> counted;
  ASSERT_TRUE(WaitUntil([&] {
    // Notes a number only when it changes, so each appears once however many frames it stays. This
    // countdown goes from 3 to 1 and never shows a zero, whereas the timed one ends on "00".
    if (IsShowing("Ad Now") && (counted.empty() || counted.back() != TextOf("Seconds")))
      counted.push_back(TextOf("Seconds"));
    return AdOnScreen();
  }));
  EXPECT_THAT(counted, ElementsAre("3", "2", "1"));
  EXPECT_THAT(Logged("analytics"), Contains("Interstitial_Ad_Showing_0"));
  CloseAd(*this);
  Wait(0.2s);
  EXPECT_EQ(shown, 1);
}

TEST_F(FruitMergeTest, TheRestartsAdCountdownOutlivesTheReloadButNotALeaving) {
  SetRemoteConfig(R"({"Watermelonad": true})");
  Boot();
  WaitForAds(*this);
  const std::vector<std::function<void()>> ways{[&] { Tap("Home"); }, [&] { Press(Key::Back); }};
  for (const auto& leave : ways) {
    Open(kEndless);
    DropAt(0);
    Tap("Replay");
    // Replay has reloaded the scene by now, so the countdown seen next has outlived the scene it
    // was started in.
    Wait(0.5s);
    ASSERT_TRUE(IsShowing("Ad Countdown"));
    leave();
    WaitForScene("NewSelectionMenu");
    EXPECT_FALSE(IsShowing("Ad Countdown"));
    // The pause has to go together with the countdown, or nothing would be left in the menu to end
    // it.
    EXPECT_FALSE(shell::PausedForAd());
    Wait(4s);
    if (AdOnScreen()) CloseAd(*this);  // The menu's own.
  }
}

TEST_F(FruitMergeTest, TheLeaderboardClimbsFromThePlayersBest) {
  for (const std::optional<int> best : {std::optional(500), std::optional<int>()}) {
    store::Delete("Highscore");
    if (best) store::SetInt("Highscore", *best);
    Open(kEndless);
    Tap("Ranking");
    Wait(0.4s);
    const auto star = [this](int rank, int star) {
      return Find(fmt::format("Rank {}/Star {}", rank, star)).Get<ui::Image>()->sprite().name();
    };
    EXPECT_EQ(TextOf("Rank 20/Name"), "You");
    EXPECT_EQ(TextOf("Rank 20/Number"), "20");
    EXPECT_EQ(TextOf("Rank 20/Score"), std::to_string(best.value_or(0)));
    EXPECT_TRUE(IsShowing("Rank 20/Highlight"));
    EXPECT_FALSE(IsShowing("Rank 19/Highlight"));
    // Walks up from the player's row, each rival 0 to 148 points above the one below. With a best
    // of 500, rank 1 can have at most 500 + 19 * 148 = 3312.
    int below = best.value_or(0);
    for (int rank = 19; rank >= 1; --rank) {
      const int score = std::stoi(TextOf(fmt::format("Rank {}/Score", rank)));
      EXPECT_THAT(score - below, testing::AllOf(testing::Ge(0), testing::Le(148))) << "rank " << rank;
      below = score;
      EXPECT_NE(TextOf(fmt::format("Rank {}/Name", rank)), "You");
      // Rank 1 has three full stars, rank 2 two and rank 3 one; from rank 4 down all three are
      // silver.
      for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(star(rank, i), i <= 4 - rank ? "star_full" : "silver_star") << rank << " " << i;
    }
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(star(20, i), "silver_star");
    // The player's row is made first, then the rivals from the last rank up.
    const Ref<Node> content = Find("Rank 20").parent();
    EXPECT_EQ(content->child(0).name(), "Rank 20");
    EXPECT_EQ(content->child(1).name(), "Rank 19");
    EXPECT_EQ(content->child(19).name(), "Rank 1");
  }
}

TEST_F(FruitMergeTest, TheSplashFillsInTwoStepsTheBackgroundFitsTheViewAndTheDeviceIsNamed) {
  Open("Small Effects", [](Scene& scene) {
    // An orthographic size of 5 on a screen of 9:16.
    shell::AddCamera(scene).SetOrthographic(2 * 5 * 9 / 16.f);
    // Placed away from the origin so that the checks below show the component moving it back to
    // the centre.
    scene.Add("Background").At(3, 4, 5).With<FillScreen>();
    auto& canvas = ui::AddCanvas(scene);
    auto& splash = canvas.node().With<Splash>();
    splash.loadingBar = ui::AddImage(canvas, "Bar").Filled(ui::Fill::FromLeft, 0);
    canvas.node().With<DeviceSetting>().DebugText = ui::AddText(canvas, "Debug", "");
  });
  EXPECT_EQ(store::GetInt("StartName"), 1);
  // Half the view's height, 5, times the aspect of 9:16 gives a half width of 2.8125; divided by
  // 3.6 that is a scale of 0.78125.
  EXPECT_NEAR(Find("Background").localScale().x, 5 * 0.5625f / 3.6f, 1e-4f);
  EXPECT_EQ(Find("Background").localScale().z, 1);
  EXPECT_EQ(Find("Background").localPosition(), Vec3(0));
  EXPECT_THAT(TextOf("Debug"), testing::StartsWith(" Debug Mode :"));
  const auto fill = [this] { return Find("Bar").Get<ui::Image>()->fillAmount(); };
  // The checks fall 2.95 and 6.05 seconds in: the bar has reached 0.6 by the first and is full by
  // the second.
  Wait(2.95s);
  EXPECT_NEAR(fill(), 0.6f, 1e-3f);
  Wait(3.1s);
  EXPECT_NEAR(fill(), 1, 1e-3f);
  EXPECT_EQ(scenes::Active().name(), "Small Effects") << "the splash loads nothing";
}

TEST_F(FruitMergeTest, AMergesCoinFliesToTheCounterAndOneWithoutSpeedStays) {
  Open(kEndless);
  const Ref<Node> counter = manager().targetScoreObject;
  const auto fly = [&](float speed) {
    // Made under the counter's own parent, so that the coin and its target share one coordinate
    // space.
    Node& coin = Spawn(FlyingCoin(), Vec3(300, 900, 0), counter->parent());
    coin.Get<TweeningCoin>()->speed = speed;
    coin.Get<TweeningCoin>()->PlayTweening();
    return Ref(coin);
  };
  const Ref<Node> quick = fly(1500);
  const Ref<Node> still = fly(0);
  EXPECT_EQ(Count("sound", "kit/coin"), 2);
  Wait(2s);
  // A Ref turns false once its node is destroyed, which is what arriving does to a coin. The one
  // with speed 0 never arrives and keeps its movement switched on.
  EXPECT_FALSE(quick);
  ASSERT_TRUE(still);
  EXPECT_EQ(still->position(), Vec3(300, 900, 0));
  EXPECT_TRUE(still->Get<TweeningCoin>()->enableMovement);
}

TEST_F(FruitMergeTest, TheAdBreakFadesInWithATurningMarkAndGoes) {
  Open(kEndless);
  manager().GenAdBreak();
  Wait(0.5s);
  const Ref<Node> pane = Find("Ad Break(Clone)");
  EXPECT_NEAR(pane->Get<ui::Image>()->color().a, 0.5f, 0.05f) << "linear";
  const float turned = Find("Ad Break(Clone)/Loading").localEulerAngles().z;
  Wait(0.1s);
  // 45 degrees in 0.1 seconds. Adding 360 before the remainder keeps the difference right when the
  // angle wraps: from 350 to 35 it gives 45, not -315.
  EXPECT_NEAR(std::fmod(Find("Ad Break(Clone)/Loading").localEulerAngles().z - turned + 360, 360.f), 45, 3);
  // 1.9 seconds in, the fade of one second is over and the pane still stands. The next wait ends
  // at 3.4, past its end at 3.
  Wait(1.3s);
  ASSERT_TRUE(pane);
  EXPECT_NEAR(pane->Get<ui::Image>()->color().a, 1, 1e-3f);
  Wait(1.5s);
  EXPECT_FALSE(pane) << "two seconds after the fade";
}

}  // namespace
}  // namespace kk::fruit_merge
