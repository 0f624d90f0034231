/*
 * Plays toy scenes on a simulated device and checks when an ad may interrupt play, and what
 * happens when none is there. Each test builds its scene with OpenToy, moves time on with Step or
 * Wait, and judges by the screen, the gates and named logs such as analytics, scene and sound.
 * SetAdsAvailable and the simulated device's network fields set up the failing cases. Where an ad
 * does come up, code that waits for its closing goes on only after CloseAd.
 */
#include "engine/device/simulated_device.h"
#include "engine/storage/store.h"
#include "services/ads/ad_components.h"
#include "shell/ads/ad_panels.h"
#include "shell/ads/display_ads.h"
#include "shell/ads/scene_ad_manager.h"
#include "shell/connectivity.h"
#include "shell/links.h"
#include "shell/scene_names.h"
#include "shell/shell_test.h"

namespace kk::shell {
namespace {

using testing::Contains;
using testing::ElementsAre;

using ShellAdsTest = ShellTest;

TEST_F(ShellAdsTest, TheCountdownPausesPlayThenShowsTheAd) {
  OpenToy();
  int finished = 0;
  AdLoadingPanel::Finished.Add(Find("Canvas"), [&] { ++finished; });
  OpenAdCountdown();
  // Reading half a second into each count keeps clear of the changes: 3 at 0.5 s, 2 at 1.5 s, 1 at
  // 2.5 s. The loop ends at 3.5 s, with the ad already up.
  Wait(0.5s);
  for (const char* count : {"3", "2", "1"}) {
    EXPECT_EQ(TextOf("Count"), count);
    EXPECT_TRUE(PausedForAd());
    // Asking again in mid-count must change nothing. A restart would show 3 again, play more than
    // three sounds and log a second load.
    OpenAdCountdown();
    Wait(1s);
  }
  EXPECT_TRUE(AdOnScreen());
  EXPECT_FALSE(PausedForAd());
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Count("sound", "shell/countdown"), 3);
  EXPECT_THAT(Logged("analytics"), ElementsAre("Interstitial_Ad_Load_1", "InterstitialAd_Shown"));
}

TEST_F(ShellAdsTest, NoAdIsReportedAsShownWhenThereIsNone) {
  OpenToy();
  OpenAdCountdown();
  // The ads go away after the count has begun, so the failure is met only at its end.
  SetAdsAvailable(false);
  Wait(3.2s);
  // With no ad to show, this second request opens no panel and adds nothing to the analytics.
  OpenAdCountdown();

  EXPECT_FALSE(PausedForAd());
  EXPECT_FALSE(IsShowing("Ad Countdown"));
  EXPECT_THAT(Logged("analytics"), ElementsAre("Interstitial_Ad_Load_1", "Interstitial_Ad_Fail_"));
}

TEST_F(ShellAdsTest, APanelThatEndsInMidCountLeavesPlayRunning) {
  Ref<Node> panel;
  OpenToy([&](const Frame&) { panel = AddAdLoadingPanel(scene()); });
  panel->SetActive(true);
  EXPECT_TRUE(PausedForAd());
  // Back comes long before the count could end, so play resumes through the panel's own ending and
  // not through a closed ad.
  Press(Key::Back);
  EXPECT_FALSE(PausedForAd());
}

TEST_F(ShellAdsTest, ASceneHostStaysPausedUntilItsAdHasClosed) {
  OpenToy([&](const Frame&) { AddShowAdNew(scene()); });
  ShowAdNew::Instance->EnableAdPanel();
  ASSERT_TRUE(WaitUntil(AdOnScreen));
  EXPECT_EQ(ShowAdNew::Instance->gameState, GameState::Paused);
  CloseAd(*this);
  EXPECT_EQ(ShowAdNew::Instance->gameState, GameState::GamePlay);

  // The second pass has no ad and so no closing to wait for. The host must still return to
  // GamePlay when the count runs out.
  ShowAdNew::Instance->EnableAdPanel();
  SetAdsAvailable(false);
  Wait(3.3s);
  EXPECT_EQ(ShowAdNew::Instance->gameState, GameState::GamePlay);
}

TEST_F(ShellAdsTest, TheOverlayCountsInRealTimeAtEveryNthRoundAcrossScenes) {
  OpenToy();
  CountRound(2);
  EXPECT_TRUE(GatesOpen());
  // The reload falls between the two rounds that are counted, so the ad below comes up only if the
  // count outlives its scene.
  Tap("Replay");
  ClearLog();

  timing::SetScale(0);
  CountRound(2);
  Wait(2.5s);
  EXPECT_FALSE(GatesOpen());
  EXPECT_EQ(TextOf("Count"), "1");
  EXPECT_EQ(Count("sound", "shell/countdown"), 3);
  // Tapped while the gate is closed, Home must do nothing, which the empty scene log confirms at
  // the end.
  Tap("Home");
  Wait(0.6s);
  EXPECT_TRUE(AdOnScreen());
  EXPECT_TRUE(GatesOpen());
  EXPECT_TRUE(Logged("scene").empty());
}

TEST_F(ShellAdsTest, ReloadWithAdReloadsWithOrWithoutOne) {
  OpenToy();
  ReloadWithAd();
  Wait(2.9s);
  // The reload waits for the ad to close, not for the count to end. With no ad, further down, one
  // frame is enough.
  EXPECT_EQ(Count("scene", "Toy"), 0);
  CloseAd(*this);
  EXPECT_EQ(Count("scene", "Toy"), 1);

  SetAdsAvailable(false);
  ReloadWithAd();
  Step();
  EXPECT_EQ(Count("scene", "Toy"), 2);
}

TEST_F(ShellAdsTest, TimedAdsFollowTheFirstSwitchThatIsSet) {
  SetRemoteConfig(R"({"breadAd": "on", "eatingAd": "perhaps", "Watermelonad": true})");
  OpenToy([&](const Frame&) {
    scene().Add("On").With<DisplayAds>(30s, Root{.breadAd = true});
    // The eatingAd switch is looked at first, and its "perhaps" does not turn the ad on. The true
    // value of the later switch must not be used instead, or this 5 s timer would add about a
    // dozen lines in a minute.
    scene().Add("Off").With<DisplayAds>(5s, Root{.eatingAd = true, .waterMelonAd = true});
  });
  SetAdsAvailable(false);
  // Time already spent opening the scene is taken off, so the check falls at 61.5 s of scene time.
  // Just one line by then, and a second within the next second, means that the period runs
  // slightly over its 30 s.
  Wait(61.5s - Seconds(timing::SinceSceneLoad()));
  EXPECT_EQ(Count("log", "Show Ad"), 1);
  Wait(1s);
  EXPECT_EQ(Count("log", "Show Ad"), 2);
}

TEST_F(ShellAdsTest, PlayTimeAndExitTimeAreReported) {
  OpenToy();
  store::SetInt("NailHit", 4);
  // Past 31.5 the exit time tells cutting from rounding: the expected report is 31, where rounding
  // would give 32.
  ASSERT_TRUE(WaitUntil([] { return timing::Now() > 31.5; }, 32s));
  SceneAdManager::instance->HomeButton();
  WaitForScene(kMenuScene);
  EXPECT_THAT(Logged("analytics"), ElementsAre("ToyPlaying_Time15", "ToyPlaying_Time30", "ToyExit_Time31sec",
                                               "Toy_Home_Button_Clicked"));
  EXPECT_EQ(store::GetInt("NailHit"), 0);
}

TEST_F(ShellAdsTest, AGameRoutesHomeThroughAnAdForAsLongAsItLives) {
  Ref<Node> game;
  int routed = 0;
  OpenToy([&](const Frame&) {
    game = scene().Add("Game");
    RouteHome(*game, [&routed] {
      ++routed;
      ShowInterstitialNow();
    });
  });
  Tap("Home");
  EXPECT_EQ(routed, 1);
  EXPECT_TRUE(WaitUntil(AdOnScreen));
  EXPECT_EQ(Count("sound", "kit/click"), 1) << "the button keeps its click";
  CloseAd(*this);
  Wait(0.5s);
  EXPECT_TRUE(Logged("scene").empty()) << "the route, not the button, decides when to leave";

  // The route ends with its node, without being taken off by hand, and Home then leaves for the
  // menu itself.
  game->Destroy();
  ClearLog();
  Tap("Home");
  WaitForScene(kMenuScene);
  EXPECT_EQ(routed, 1);
  EXPECT_EQ(Count("sound", "kit/click"), 1);
}

TEST_F(ShellAdsTest, TheOfflinePanelClosesTheGateUntilTheNetworkIsBack) {
  SetRemoteConfig(R"({"internetConnectivity": true})");
  OpenToy();
  device::Simulated().online = false;
  Tap("Replay");
  Wait(1.5s);
  EXPECT_THAT(ShownTexts(), Contains("No connection"));
  EXPECT_FALSE(GatesOpen());

  device::Simulated().online = true;
  // One frame with the network back opens the gate, with no tap on the panel.
  Step();
  EXPECT_TRUE(GatesOpen());
}

TEST_F(ShellAdsTest, APingReportsWhetherItWasAnswered) {
  OpenToy();
  std::vector<std::pair<bool, int>> reports;
  const auto check = [&] {
    InternetConnectivityy::_instance->CheckInternetConnection(
        Find("Canvas"), [&](bool answered, int time) { reports.emplace_back(answered, time); });
  };
  check();
  check();  // Dropped: the first is still running.
  Wait(1s);
  // With no ping time set, the ping goes unanswered, and its report carries -1 in place of
  // milliseconds.
  device::Simulated().pingMilliseconds.reset();
  check();
  Wait(4s);
  EXPECT_THAT(reports, ElementsAre(std::pair(true, 20), std::pair(false, -1)));
  EXPECT_EQ(InternetConnectivityy::_instance->tempTime, 0) << "each ping has its whole budget";
}

TEST_F(ShellAdsTest, ARectangleHolderShowsOnlyWhileItsHandlerIsEnabled) {
  Ref<RectBannerHandler> handler;
  OpenToy([&](const Frame&) {
    Node& holder = scene().Add("Rectangle").Hidden();
    holder.With<RectBanner>();
    handler = scene().Add("Handler").With<RectBannerHandler>();
    handler->rectBanner = holder;
  });
  EXPECT_TRUE(IsShowing("Rectangle"));
  EXPECT_TRUE(RectBanner::Instance);
  handler->SetEnabled(false);
  Step();
  EXPECT_FALSE(IsShowing("Rectangle"));
  // Instance is set only while the holder is showing, so code that uses it has to allow for null.
  EXPECT_FALSE(RectBanner::Instance);
  handler->SetEnabled(true);
  Step();
  EXPECT_TRUE(IsShowing("Rectangle"));
  EXPECT_THAT(Logged("log"), testing::IsSupersetOf({"MyLog:HideRectBanner", "MyLog:ShowRectBanner"}));
}

TEST_F(ShellAdsTest, TheOldConsentPanelLeavesAtOnceAndTheLinkButtonsOpenTheirPages) {
  OpenToy([&](const Frame&) {
    scene().Add("Consent").With<GDPR>();
    Node& links = scene().Add("Links");
    links.With<Privacy>();
    links.With<CrossPromo>();
  });
  EXPECT_FALSE(scene().Find("Consent"));
  // A panel that leaves by itself stores nothing. Only ClosePanel, called below, writes the key.
  EXPECT_FALSE(store::Has("GDPR"));

  Node& again = scene().Add("Consent");
  again.With<GDPR>().ClosePanel();
  EXPECT_EQ(store::GetInt("GDPR"), 1);
  Find("Links").Get<Privacy>()->Pri();
  Find("Links").Get<CrossPromo>()->StoreLink("market://details?id=app.other");
  Step();
  EXPECT_FALSE(scene().Find("Consent"));
  EXPECT_THAT(Logged("link"), ElementsAre(links::kPrivacyPolicy, "market://details?id=app.other"));
}

}  // namespace
}  // namespace kk::shell
