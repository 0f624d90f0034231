/*
 * Plays the knife game from outside: taps and key presses go in, and the shown texts, the stored
 * values and the log of sounds, scenes, ads and haptics are compared with what should follow. The
 * fixture reads the running round through GamePlayManager::instance, so a scene with a round must
 * be open before its helpers are used. ThrowWhenClear is the step that ClearStage and LoseGame
 * build on. Count and Logged look at the log since it was last cleared, which is why many tests
 * clear it just before the action they measure.
 */
#include <cmath>

#include "arcade/knife/dialogs.h"
#include "arcade/knife/framework.h"
#include "arcade/knife/game_state.h"
#include "arcade/knife/main_menu.h"
#include "arcade/knife/round.h"
#include "arcade/knife/scene_parts.h"
#include "engine/device/device.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/store.h"
#include "engine/ui/group.h"
#include "engine/ui/image.h"
#include "shell/gates.h"
#include "shell/toy_frame.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::knife {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::StartsWith;

/// Between the target and the knife, clear of every button.
constexpr Vec2 kThrow{540, 760};
/// How far the target turns while a thrown knife flies.
constexpr float kTurnInFlight = 9;

class KnifeTest : public PlayTest {
 protected:
  static GamePlayManager& game() { return *GamePlayManager::instance; }
  static Circle& target() { return *game().currentCircle; }

  /// Where a knife stuck in the target points from its middle, in degrees; the bottom is -90.
  static float AngleOf(const Node& knife) {
    // Taken from positions and not from the knife's own rotation, so it follows the target as it
    // turns. The result runs from -180 to 180.
    const Vec3 away = knife.position() - target().node().position();
    return Degrees(std::atan2(away.y, away.x));
  }

  /// How far from the bottom a stuck knife will be when a knife thrown now arrives.
  static float GapAtArrival(const Node& knife) {
    // Adds the turn during the flight, then measures from -90. A knife at -99 gives -99 + 9 + 90 =
    // 0 and would be struck; one at 170 gives 269, which is 91 the shorter way round. The turn is
    // a fixed estimate, whatever the target's speed at the moment.
    const float gap = std::fmod(std::fabs(AngleOf(knife) + kTurnInFlight + 90) + 360, 360.f);
    return std::min(gap, 360 - gap);
  }

  static std::vector<Ref<Node>> StuckKnives() {
    std::vector<Ref<Node>> knives;
    // The tag picks the knives out from whatever else hangs on the target. The list is built anew
    // on each call, as throws and new targets change it.
    for (Node& child : target().node().children()) {
      if (child.tag() == kKnifeTag) knives.emplace_back(child);
    }
    return knives;
  }

  // A knife that has not been fired may still be on its way into place, so its local height must
  // also have settled at zero before a tap is worth making.
  static bool KnifeReady() {
    const Ref<KKnife> knife = game().currentKKnife;
    return game().currentCircle && knife && !knife->isFire &&
           std::fabs(knife->node().localPosition().y) < 1e-3f;
  }

  /// Waits for a knife and a free place at the bottom of the target, as a careful player does, and throws.
  void ThrowWhenClear(float room = 24) {
    // The condition is asked again as the target turns, so it reads the stuck knives afresh each
    // time. A failed ASSERT returns only from this helper; the test that called it runs on.
    ASSERT_TRUE(WaitUntil([&] {
      if (!KnifeReady()) return false;
      for (const Ref<Node>& knife : StuckKnives()) {
        if (GapAtArrival(*knife) < room) return false;
      }
      return true;
    }));
    // Held from before the tap, because currentKKnife moves on to the next knife. A knife that is
    // gone by the time of the check counts as landed too.
    const Ref<KKnife> thrown = game().currentKKnife;
    Tap(kThrow);
    ASSERT_TRUE(WaitUntil([&] { return !thrown || thrown->isHitted; }, 2s));
  }

  /// Throws every knife of the target, and waits for the next one to grow in.
  void ClearStage() {
    // Read once, before the first throw: the last knife can bring in another target, and
    // totalKnife would then be that one's.
    const int knives = target().totalKnife;
    for (int i = 0; i < knives; ++i) ThrowWhenClear();
    Wait(2s);
  }

  /// The game asks before it lets the player go: the first press only says so.
  void LeaveByBack() {
    Press(Key::Back);
    EXPECT_THAT(ShownTexts(), Contains("Press again to exit game"));
    // Needs a log without an earlier visit to this menu, so a test that leaves twice has to clear
    // the log in between.
    EXPECT_EQ(Count("scene", "NewSelectionMenu"), 0);
    Press(Key::Back);
    WaitForScene("NewSelectionMenu");
  }

  /// Throws a knife so that it meets one that is stuck already, and reads the score for `reading`.
  void LoseGame(Seconds reading = 1s) {
    // Puts at least one knife in the target first. With none there, any_of over an empty list
    // stays false and the wait below could only time out.
    ThrowWhenClear();
    ASSERT_TRUE(WaitUntil([] {
      if (!KnifeReady()) return false;
      const auto knives = StuckKnives();
      return std::ranges::any_of(knives, [](const Ref<Node>& knife) { return GapAtArrival(*knife) < 2; });
    }));
    // Taps directly, since ThrowWhenClear would hold the knife back from just the place that is
    // wanted here.
    Tap(kThrow);
    WaitFor("Final Score", 3s);
    if (reading > 0s) Wait(reading);
  }
};

TEST_F(KnifeTest, FiveStagesAndABossAreClearedByTouch) {
  SetAdsAvailable(false);
  Open("GameScene");
  Wait(0.5s);
  EXPECT_EQ(TextOf("Stage Label"), "STAGE 1");

  int thrown = 0;
  for (int stage = 1; stage <= 4; ++stage) {
    // Added before the stage is cleared, because afterwards target() is already the next one. The
    // score must equal this sum, so each knife that lands is worth one point and cut apples add
    // nothing.
    thrown += target().totalKnife;
    ClearStage();
    EXPECT_EQ(TextOf("Score"), std::to_string(thrown));
  }
  // A banner for the boss, and then the boss.
  EXPECT_TRUE(IsShowing("Boss Fight"));
  Exhibit("knife_boss_banner");
  Wait(2.2s);
  EXPECT_THAT(TextOf("Stage Label"), StartsWith("Boss : "));
  EXPECT_FALSE(IsShowing("Stage Icon 0"));
  EXPECT_TRUE(target().isBoss);
  Exhibit("knife_boss");

  thrown += target().totalKnife;
  ClearStage();
  EXPECT_TRUE(IsShowing("Boss Beaten"));
  Wait(0.5s);
  EXPECT_EQ(TextOf("Stage Label"), "STAGE 6");
  EXPECT_EQ(TextOf("Score"), std::to_string(thrown));
  // Four stages and the boss make five bursts. The next bound lets one knife of each of these
  // targets land without a thunk.
  EXPECT_EQ(Count("sound", "knife/burst"), 5);
  EXPECT_GE(Count("sound", "knife/thunk"), thrown - 5);

  // Every apple cut is one kept, and shown.
  const int apples = Count("sound", "knife/slice");
  EXPECT_EQ(store::GetInt("Player's Apple"), apples);
  EXPECT_EQ(TextOf("Apples"), std::to_string(apples));
}

TEST_F(KnifeTest, AKnifeOnAKnifeEndsTheGameAndKeepsTheBest) {
  // One clean throw followed by the clash scores exactly 1, so the stored best is equalled and not
  // passed.
  store::SetInt("Player's HighScore", 1);
  Open("GameScene");
  Wait(0.5s);
  // No reading time, so that the tap below arrives while the end screen is still coming up.
  LoseGame(0s);
  // A tap meant as one more throw neither throws nor presses "Play again" as the screen comes up.
  const int throws = Count("sound", "knife/throw");
  Tap("Restart");
  Wait(0.5s);
  EXPECT_EQ(Count("sound", "knife/throw"), throws);
  // The one load is the test's own Open; the Restart further down makes it two.
  EXPECT_EQ(Count("scene", "GameScene"), 1);

  EXPECT_EQ(Count("sound", "knife/clang"), 1);
  Exhibit("knife_game_over");
  EXPECT_TRUE(IsShowing("Game Over"));
  EXPECT_EQ(TextOf("Final Score"), "1");
  EXPECT_EQ(TextOf("Final Stage"), "Stage 1");
  EXPECT_TRUE(IsShowing("New Best")) << "an equal score counts as a best";
  EXPECT_EQ(store::GetInt("Player's HighScore"), 1);

  Tap("Share");
  Wait(0.2s);
  EXPECT_THAT(Logged("share"), Contains("||screenshot.png"));
  Tap("Restart");
  Wait(0.5s);
  EXPECT_EQ(Count("scene", "GameScene"), 2);
}

TEST_F(KnifeTest, ALowerScoreShowsNoBadgeAndLeavesTheBest) {
  // LoseGame scores a single point, far below this best.
  store::SetInt("Player's HighScore", 50);
  Open("GameScene");
  Wait(0.5s);
  LoseGame();
  EXPECT_FALSE(IsShowing("New Best"));
  EXPECT_EQ(store::GetInt("Player's HighScore"), 50);
}

TEST_F(KnifeTest, RestartsTwoFiveAndEightOfARunCountDownToAnAd) {
  Open("GameScene");
  WaitForAds(*this);
  for (int restart = 1; restart <= 8; ++restart) {
    LoseGame();
    // Drops the load and the analytics of earlier rounds, so that the single GameScene counted
    // below is the one this restart caused.
    ClearLog();
    Tap("Restart");
    Wait(0.5s);
    // True for 2, 5 and 8, where the remainder is 2; restarts 1, 3, 4, 6 and 7 load the scene at
    // once.
    const bool ad = restart % 3 == 2;
    EXPECT_EQ(IsShowing("Ad Overlay"), ad) << "restart " << restart;
    if (ad) {
      EXPECT_THAT(Logged("analytics"), Contains(StartsWith("Interstitial_Ad_Load_")));
      CloseAd(*this);
      Wait(0.5s);
    }
    EXPECT_EQ(Count("scene", "GameScene"), 1) << "restart " << restart;
    Wait(0.5s);
  }
}

TEST_F(KnifeTest, TheStoredStateStartsWithItsDefaultsAndTheApplesShowOnceThereIsALabel) {
  EXPECT_EQ(GameManagerKnife::Apple(), 0);
  EXPECT_EQ(GameManagerKnife::HighScore(), 0);
  EXPECT_EQ(GameManagerKnife::SelectedKnifeIndex(), 0);
  EXPECT_TRUE(GameManagerKnife::Sound());
  EXPECT_TRUE(GameManagerKnife::Vibration());
  EXPECT_TRUE(GameManagerKnife::GiftAvalible());
  // No scene yet, so no label.
  GameManagerKnife::SetApple(7);
  EXPECT_EQ(store::GetInt("Player's Apple"), 7);

  // The first of January 1601, long past.
  store::SetString("LastBonusTime", "0");
  EXPECT_TRUE(GameManagerKnife::GiftAvalible());
  // 400 years of 365 days are 146000 days, a little less than 400 calendar years, so the time left
  // is below this negative bound on a clock set after 2001.
  EXPECT_LT(GameManagerKnife::RemendingTimeSpanForGift(), std::chrono::hours(-24 * 365 * 400));

  Open("Knife Menu");
  Wait(0.5s);
  EXPECT_EQ(TextOf("Apples"), "7");
  // The label is compared with no wait in between, so SetApple has to write the shown text itself
  // as well as the store.
  GameManagerKnife::SetApple(9);
  EXPECT_EQ(TextOf("Apples"), "9");
}

TEST_F(KnifeTest, TheTimerTicksUntilStoppedAndOnlyWithTheGamesSound) {
  Open("GameScene");
  Wait(0.5s);
  auto& sounds = *KnifeSoundManager::instance;
  sounds.PlayTimerSound();
  Wait(3s);
  EXPECT_TRUE(sounds.efxSource->playing()) << "it loops";
  EXPECT_EQ(sounds.efxSource->clip, AudioClip("knife/timer"));
  sounds.StopTimerSound();
  EXPECT_FALSE(sounds.efxSource->playing());
  // Stopping also lets go of the clip, and a later start has to set it again.
  EXPECT_FALSE(sounds.efxSource->clip);

  // Changed while the scene is open: PlayTimerSound has to look at the stored setting when it is
  // called, not only when the scene starts.
  store::SetInt("GameSound", 0);
  sounds.PlayTimerSound();
  EXPECT_FALSE(sounds.efxSource->playing());
}

// Neither has a control in the scene; they are what such a control would call.
TEST_F(KnifeTest, TheAdRestartReloadsOnlyAfterAnAdAndTheSecondShareSharesTheScreen) {
  Open("GameScene");
  WaitForAds(*this);
  SetAdsAvailable(false);
  ClearLog();
  // With no ad to show, the failure is reported and the round stays as it is. The count of 0 holds
  // because the log was cleared after Open.
  game().ShowAd();
  Wait(0.5s);
  EXPECT_THAT(Logged("analytics"), Contains(StartsWith("Interstitial_Ad_Fail_")));
  EXPECT_EQ(Count("scene", "GameScene"), 0);

  SetAdsAvailable(true);
  game().ShowAd();
  CloseAd(*this);
  Wait(0.5s);
  EXPECT_THAT(Logged("analytics"), Contains(StartsWith("Interstitial_Ad_Load_")));
  EXPECT_EQ(Count("scene", "GameScene"), 1);

  game().FBClick();
  Wait(0.2s);
  EXPECT_THAT(Logged("share"), Contains("||screenshot.png"));
}

TEST_F(KnifeTest, TheGameSoundSettingSilencesTheRoundAndItsButtons) {
  store::SetInt("GameSound", 0);
  Open("GameScene");
  Wait(0.5s);
  ClearLog();
  ThrowWhenClear();
  ThrowWhenClear();
  // Shows that both knives landed, so the empty sound log at the end means silence and not that
  // nothing happened.
  EXPECT_EQ(TextOf("Score"), "2");
  Tap("Open Shop");
  Wait(0.5s);
  Tap("Close");
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Shop"));
  EXPECT_THAT(Logged("sound"), testing::IsEmpty());
}

TEST_F(KnifeTest, TheVibrationSettingStillsTheThrowsAndTheClash) {
  Open("GameScene");
  Wait(0.5s);
  ClearLog();
  ThrowWhenClear();
  // Exactly one for a whole throw, from the tap to the landing.
  EXPECT_EQ(Logged("haptic").size(), 1u);

  store::SetInt("GameVibration", 0);
  ClearLog();
  ThrowWhenClear();
  LoseGame(0s);
  // The clash is proved by its sound, so that the missing haptics come from the setting and not
  // from a throw that met nothing.
  EXPECT_EQ(Count("sound", "knife/clang"), 1);
  EXPECT_THAT(Logged("haptic"), testing::IsEmpty());
}

TEST_F(KnifeTest, TheSecondRestartCountsDownAndLeavingMidCountTakesTheOverlayAlong) {
  Open("GameScene");
  WaitForAds(*this);
  LoseGame();
  ClearLog();
  Tap("Restart");
  Wait(0.5s);
  EXPECT_EQ(Count("scene", "GameScene"), 1) << "the first restart is at once";
  EXPECT_FALSE(IsShowing("Ad Overlay"));

  LoseGame();
  ClearLog();
  Tap("Restart");
  // Long enough for the overlay to be up and short enough that the count is still running, as the
  // 0 loads below confirm.
  Wait(1.2s);
  ASSERT_TRUE(IsShowing("Ad Overlay"));
  EXPECT_EQ(Count("scene", "GameScene"), 0);

  LeaveByBack();
  // Outlasts the rest of the count. One that survived the scene would load GameScene now and fail
  // the last check.
  Wait(3s);
  EXPECT_FALSE(IsShowing("Ad Overlay"));
  // This flag is static and outlives the scene, so leaving in mid-count has to set it back, or
  // touches would stay blocked elsewhere.
  EXPECT_TRUE(shell::StaticScript::canTouchItem);
  EXPECT_EQ(Count("scene", "GameScene"), 0);
}

TEST_F(KnifeTest, TheCountedDownRestartShowsTheAdAndRestartsOnce) {
  // The count is static, so setting it before the scene opens makes the very first Restart one
  // that leads to an ad, without losing earlier rounds.
  GamePlayManager::restartCount = 2;
  Open("GameScene");
  WaitForAds(*this);
  LoseGame();
  ClearLog();
  Tap("Restart");
  CloseAd(*this);
  Wait(0.5s);
  // Exactly one load: the end of the count and the closing of the ad must not each start the round
  // again.
  EXPECT_EQ(Count("scene", "GameScene"), 1);
  EXPECT_FALSE(IsShowing("Ad Overlay"));
  EXPECT_EQ(TextOf("Stage Label"), "STAGE 1");
}

TEST_F(KnifeTest, TheShopSellsTheKnifeThatTheRoundThrows) {
  // The knife bought below costs 250, which leaves 10, too few for another.
  store::SetInt("Player's Apple", 260);
  Open("GameScene");
  Wait(0.5s);
  Tap("Open Shop");
  Wait(0.5s);
  // One knife counts as owned with nothing stored about it.
  EXPECT_EQ(TextOf("Counter"), "1/16");
  const auto masked = [this](int cell) {
    return Find(fmt::format("Cells/{}/Tile/Knife", cell)).Get<ui::Mask>()->enabled();
  };
  EXPECT_FALSE(masked(0));
  EXPECT_TRUE(masked(3)) << "a locked knife is dark within its outline";
  Tap("Cells/3/Tile");
  Tap("Unlock Button");
  EXPECT_EQ(TextOf("Counter"), "2/16");
  EXPECT_FALSE(masked(3));
  EXPECT_EQ(TextOf("Apples"), "10");
  EXPECT_EQ(store::GetInt("KnifeUnlock_3"), 1);
  // Buying also selects: no separate tap chooses the knife.
  EXPECT_EQ(store::GetInt("SelectedKnifeIndex"), 3);

  Tap("Unlock Button");
  Wait(0.2s);
  EXPECT_THAT(ShownTexts(), Contains("Opps! Don't have enough apples"));
  // A second message waits for the first to go, which takes its 1.5 s and a second of hiding.
  Tap("Random Button");
  // Counted from the first message, the second is asked for at 0.2 s and can show from 2.5 s, when
  // the first has gone. This check falls at 3.0 s and the one after it at 5.2 s, just past the
  // second one's end at 5.0 s.
  Wait(2.8s);
  EXPECT_THAT(ShownTexts(), Contains("Opps! Don't have enough apples"));
  Wait(2.2s);
  EXPECT_THAT(ShownTexts(), testing::Not(Contains("Opps! Don't have enough apples")));
  Press(Key::Back);
  Wait(0.6s);
  EXPECT_FALSE(IsShowing("Shop"));
  EXPECT_EQ(Count("scene", "NewSelectionMenu"), 0) << "the back key closed the shop, and only that";

  // The knife that waited already is the old one; the next is the new.
  ThrowWhenClear();
  ASSERT_TRUE(WaitUntil(KnifeReady));
  EXPECT_EQ(game().currentKKnife->sprite().sprite().name(), "knife_golden");

  // After a new start the choice can come only from the store, and this time the first knife
  // offered is already the new one.
  Restart();
  Open("GameScene");
  Wait(0.5s);
  EXPECT_EQ(game().currentKKnife->sprite().sprite().name(), "knife_golden");
}

TEST_F(KnifeTest, TheGiftIsReadyThenWaitsEightHours) {
  Open("Knife Menu");
  Wait(0.5s);
  EXPECT_EQ(TextOf("Gift Label"), "READY!");
  Tap("Gift");
  Wait(0.3s);
  const int apples = store::GetInt("Player's Apple");
  EXPECT_GE(apples, 40);
  EXPECT_LT(apples, 70);
  EXPECT_EQ(TextOf("Apples"), std::to_string(apples));
  EXPECT_THAT(ShownTexts(), Contains(fmt::format("You got {} Apples", apples)));
  // The label may or may not have lost its first second by now, so both texts are right.
  EXPECT_THAT(TextOf("Gift Label"), testing::AnyOf("07:59:59", "08:00:00"));

  // Starts again with the clock eight hours on, the whole wait for the next gift.
  Restart(std::chrono::hours(8));
  Open("Knife Menu");
  Wait(1.1s);
  EXPECT_EQ(TextOf("Gift Label"), "READY!");
}

TEST_F(KnifeTest, AnActionThatWasNeverDoneWaitsItsTimeFromTheFirstAsk) {
  Open("Knife Menu");
  // The first ask returns false and starts the waiting time. At 2 s the 5 s are not over; at 2 +
  // 3.5 = 5.5 s they are.
  EXPECT_FALSE(CUtils::IsActionAvailable("show_ads", 5, false));
  Wait(2s);
  EXPECT_FALSE(CUtils::IsActionAvailable("show_ads", 5, false));
  Wait(3.5s);
  EXPECT_TRUE(CUtils::IsActionAvailable("show_ads", 5, false));

  // With true as the last argument, an action without a stored time is available at once, and
  // asking leaves no time behind.
  EXPECT_TRUE(CUtils::IsActionAvailable("rate", 5, true));
  EXPECT_FALSE(store::Has("rate_time"));
  store::SetString("empty", "");
  EXPECT_EQ(CUtils::GetDouble("empty", 7), 0);
}

TEST_F(KnifeTest, TheBackKeyLeavesOnlyOnASecondPressWithinThreeSeconds) {
  Open("Knife Menu");
  Wait(0.5s);
  Press(Key::Back);
  EXPECT_THAT(ShownTexts(), Contains("Press again to exit game"));
  Wait(3.2s);
  Press(Key::Back);
  Wait(0.5s);
  EXPECT_EQ(Count("scene", "NewSelectionMenu"), 0) << "a second press after 3 s only asks again";
  EXPECT_THAT(ShownTexts(), Contains("Press again to exit game"));
  // The late press opened a new window of three seconds. With the 0.5 s above, 2.9 s of it have
  // passed, so the next press still counts as the second.
  Wait(2.4s);
  Press(Key::Back);
  WaitForScene("NewSelectionMenu");
}

TEST_F(KnifeTest, PlayFadesTheMenuOutAndTheGameIn) {
  Open("Knife Menu");
  Wait(0.5s);
  Tap("Play");
  Wait(0.3s);
  EXPECT_TRUE(IsShowing("Shade"));
  // Checked in the middle of the fade; loading at once would cut the menu off before it is dark.
  EXPECT_EQ(Count("scene", "GameScene"), 0) << "the load waits for the fade";
  WaitForScene("GameScene");
  Step();
  EXPECT_TRUE(IsShowing("Shade")) << "the game comes in dark";
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Shade"));

  // The controllers' start-up object comes along, and a pause is noted.
  EXPECT_EQ(FindAll("Game Master(Clone)").size(), 1u);
  ClearLog();
  Pause();
  Resume();
  // One entry for the pause and one for the resume, as both are noted under the same text.
  EXPECT_EQ(Count("log", "On Application Pause"), 2);
}

TEST_F(KnifeTest, RatingOpensTheStorePageThatTheSceneSets) {
  Open("Knife Menu");
  // Set only after Open, when the scene's GameConfig exists. Rate must read it at the tap and put
  // the app's id behind it.
  GameConfig::instance->storeAppPage = "https://store.test/app?id=";
  Tap("Settings");
  Wait(0.5s);
  Tap("Rate");
  EXPECT_THAT(Logged("link"), Contains("https://store.test/app?id=app.knickknack"));
}

TEST_F(KnifeTest, DialogsStackAndTheOneBelowComesBack) {
  Open("Knife Menu");
  Tap("Settings");
  Wait(0.5s);
  ASSERT_EQ(FindAll("Settings(Clone)").size(), 1u);
  EXPECT_TRUE(IsShowing("Dialogs/Overlay"));

  DialogController& controller = *DialogController::instance;
  // Without a DialogShow argument, a dialog asked for while another is open is not queued; it
  // never appears, even after the first one closes.
  controller.ShowDialog(DialogType::Settings);
  Step();
  EXPECT_EQ(FindAll("Settings(Clone)").size(), 1u) << "a dialog that waits for none is dropped";

  controller.ShowDialog(DialogType::Settings, DialogShow::STACK);
  Wait(0.5s);
  // Kept for comparison after the close: both dialogs have the same name, so only the node tells
  // which of them is on screen.
  const Ref<Node> front = FindAll("Settings(Clone)").back();
  EXPECT_EQ(FindAll("Settings(Clone)").size(), 1u) << "the one below is hidden";
  Tap("Close");
  Wait(0.5s);
  ASSERT_EQ(FindAll("Settings(Clone)").size(), 1u);
  EXPECT_NE(FindAll("Settings(Clone)").front(), front) << "the one below came back";
  EXPECT_TRUE(IsShowing("Dialogs/Overlay"));

  Press(Key::Back);
  Wait(0.5s);
  EXPECT_TRUE(FindAll("Settings(Clone)").empty());
  EXPECT_FALSE(IsShowing("Dialogs/Overlay"));
  EXPECT_FALSE(controller.IsDialogShowing());
  EXPECT_EQ(Count("scene", "NewSelectionMenu"), 0) << "the back key closed the dialog, and only that";
  EXPECT_THAT(ShownTexts(), testing::Not(Contains("Press again to exit game")));

  // With the last dialog closed, the back key has to reach the scene again and ask before leaving.
  LeaveByBack();
}

TEST_F(KnifeTest, TheMenuShowsTheChosenKnifeAsItOpens) {
  store::SetInt("KnifeUnlock_4", 1);
  store::SetInt("SelectedKnifeIndex", 4);
  Open("Knife Menu");
  // Looked at straight after Open, with no wait, so a first picture of another knife would be
  // caught.
  EXPECT_EQ(Find("Chosen Knife").Get<ui::Image>()->sprite().name(), "knife_ruby");
  Tap("Play");
  WaitForScene("GameScene");
  Wait(0.5s);
  EXPECT_EQ(game().currentKKnife->sprite().sprite().name(), "knife_ruby");
}

TEST_F(KnifeTest, AMenuThatStartsBeforeItsShopStillShowsTheChosenKnife) {
  store::SetInt("KnifeUnlock_4", 1);
  store::SetInt("SelectedKnifeIndex", 4);
  Open("Menu Before Shop", [](Scene& scene) {
    shell::AddCamera(scene);
    auto& canvas = ui::AddCanvas(scene);
    // The menu is added ahead of the shop on purpose: it must not depend on the shop having
    // started, and has to end up with the right picture within one step.
    auto& menu = scene.Add("Menu").With<KnifeMainMenu>();
    menu.giftButton = kit::AddTextButton(canvas, "Gift", "Gift");
    menu.giftLable = ui::AddText(canvas, "Gift Label", "");
    menu.giftLableCanvasGroup = ui::AddBox(canvas, "Gift Time").With<ui::Group>();
    menu.selectedKnifeImage = ui::AddImage(canvas, "Chosen Knife", "knife/knife_chef");
    AddShop(canvas);
  });
  Step();
  EXPECT_EQ(Find("Chosen Knife").Get<ui::Image>()->sprite().name(), "knife_ruby");
}

TEST_F(KnifeTest, UnreadableStoredValuesFallBackWithAWarning) {
  store::SetString("LastBonusTime", "tomorrow");
  // The shop has 16 knives, so 99 lies outside the list. The first knife takes its place, and the
  // warning names the bad number.
  store::SetInt("SelectedKnifeIndex", 99);
  Open("Knife Menu");
  Wait(0.5s);
  EXPECT_EQ(TextOf("Gift Label"), "READY!");
  EXPECT_EQ(Find("Chosen Knife").Get<ui::Image>()->sprite().name(), "knife_chef");
  EXPECT_THAT(Logged("warning"), Contains(HasSubstr("tomorrow")));
  EXPECT_THAT(Logged("warning"), Contains(HasSubstr("99")));

  // Numbers that no clock writes would hold the gift back for ever.
  for (const char* time : {"-9223372036854775808", "9223372036854775807"}) {
    // These are the two ends of a signed 64-bit number, where adding the waiting time or taking a
    // difference can overflow. The scene stays open, so the label has to read the stored time
    // again as it refreshes.
    store::SetString("LastBonusTime", time);
    Wait(1.1s);
    EXPECT_EQ(TextOf("Gift Label"), "READY!") << time;
  }
}

TEST_F(KnifeTest, LeavingInMidPlayLeavesNothingBehind) {
  // Noted before the first round, which sets 60, so that the end of each pass can check that the
  // old rate is back.
  const int frameRate = device::TargetFrameRate();
  for (const bool byHome : {true, false}) {
    Open("GameScene");
    Wait(0.5s);
    EXPECT_EQ(device::TargetFrameRate(), 60);
    ThrowWhenClear();
    ASSERT_TRUE(WaitUntil(KnifeReady));
    // Leaves with this knife just thrown and its landing not awaited, so the round still has work
    // under way as its scene goes.
    Tap(kThrow);
    if (byHome) {
      Tap("Home");
      WaitForScene("NewSelectionMenu");
    } else {
      LeaveByBack();
    }
    // Only what happens after the scene is gone should count; a knife sound from here on would
    // come from the round that was left.
    ClearLog();
    Wait(2s);
    EXPECT_FALSE(IsShowing("Ad Overlay"));
    EXPECT_TRUE(shell::GatesOpen());
    EXPECT_EQ(device::TargetFrameRate(), frameRate);
    for (const std::string& sound : Logged("sound")) EXPECT_THAT(sound, testing::Not(StartsWith("knife/")));
  }
}

}  // namespace
}  // namespace kk::knife
