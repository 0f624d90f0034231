/*
 * Follows app-open ads from the splash, where the first one leads to the menu, to later returns to
 * the app, where they cover the open scene. The parameterised tests run once for each network, and
 * direct() picks the expectation where the two differ; the plain tests cover the direct network's
 * ids, retries and log lines. An ad that arrives before the splash ends is shown on arrival, while
 * a later one waits for a return.
 */
#include "services/ads/admob/admob_ads_provider.h"
#include "services/services_test.h"

namespace kk {
namespace {

using namespace testing;

class AppOpenAdTest : public EachNetworkTest {
 protected:
  /// With a splash long enough for either network's first ad.
  void LaunchSlowly(const std::string& remoteConfig) {
    Launch(remoteConfig, [](AdsManager& ads) {
      ads.splashSceneSwitchTime = 9s;
      ads.admobAppOpenID = {"A", "B"};
    });
  }

  bool LoadingPanelShown() { return bool(scene().Find("Loading(Clone)")); }
};

TEST_P(AppOpenAdTest, TheFirstLeadsToTheMenuAndLaterOnesFollowAReturnToTheApp) {
  LaunchSlowly(Routed({"appOpen", "banner"}, "replaceAppOpenAd"));
  CloseAd(*this);
  EXPECT_EQ(SceneName(), kMenu);
  EXPECT_THAT(Logged("ad"), ElementsAre("app-open")) << "never replaced on the first launch";

  Open(kGame);
  LeaveAndReturn();
  EXPECT_FALSE(AdOnScreen()) << "the first return is taken for the launch";
  EXPECT_TRUE(IsShowing("Test banner"));
  LeaveAndReturn();
  EXPECT_TRUE(AdOnScreen());
  EXPECT_FALSE(IsShowing("Test banner"));

  CloseAd(*this);
  Wait(10s);
  EXPECT_FALSE(AdOnScreen()) << "the focus that an ad gives back brings no other";
  EXPECT_TRUE(IsShowing("Test banner"));
  EXPECT_EQ(SceneName(), kGame);
  EXPECT_EQ(Count("log", "Next Scene Loaded..."), 1);
  if (direct()) {
    // One load at launch with A, one after the first ad with B, and one after the second ad with A
    // again, since the ids wrap round.
    EXPECT_THAT(Details(network(), "load app-open"), ElementsAre("A", "B", "A"));
  }
}

TEST_P(AppOpenAdTest, ALaterLoadedEventDoesNotThrowThePlayerOutOfAGame) {
  // A failed fetch still raises the loaded event and is tried again a minute later, which puts the
  // second event in the middle of the game.
  Local().remoteConfig.Script("fetch", {Outcome::Fail});
  Launch("{}", [](AdsManager& ads) {
    ads.appOpenNetworkType = GetParam();
    ads.splashSceneSwitchTime = 0.1s;
  });
  Wait(4s);
  EXPECT_FALSE(AdOnScreen()) << "an ad that arrives after the splash waits";
  Open(kGame);
  Wait(60s);
  ASSERT_THAT(Local().remoteConfig.Calls("fetch"), SizeIs(2));
  LeaveAndReturn();
  LeaveAndReturn();
  CloseAd(*this);
  EXPECT_EQ(SceneName(), kGame);
  EXPECT_EQ(Count("log", "Next Scene Loaded..."), 1) << "the move to the menu was armed again";
}

TEST_P(AppOpenAdTest, EachLoadedEventBeforeTheMoveArmsItOnceMore) {
  Local().remoteConfig.Script("fetch", {Outcome::Fail});
  LaunchSlowly("{}");
  // Set after the launch but in time for the loaded event, because the failed fetch brings no
  // routing of its own.
  ads().appOpenNetworkType = GetParam();
  ASSERT_TRUE(WaitUntil([] { return AdOnScreen(); }));
  Wait(60s);  // The ad holds game time, and so the splash; the retry comes in real time.
  ASSERT_THAT(Local().remoteConfig.Calls("fetch"), SizeIs(2));
  CloseAd(*this);
  EXPECT_EQ(SceneName(), kMenu);
  EXPECT_EQ(Count("log", "Next Scene Loaded..."), 2);
  Wait(10s);
  EXPECT_EQ(Count("log", "Next Scene Loaded..."), 2) << "the splash timer was cancelled";
}

TEST_P(AppOpenAdTest, AnAdThatOpensJustAfterTheSplashDoesNotLoadTheMenuAgain) {
  // The splash has to end just ahead of the first ad. The direct network starts within a fraction
  // of a second and the mediated one about three seconds later, hence the two times.
  Launch(Routed({"appOpen"}), [](AdsManager& ads) { ads.splashSceneSwitchTime = direct() ? 0.5s : 3.5s; });
  CloseAd(*this);
  EXPECT_EQ(Count("log", "Next Scene Loaded..."), 1);
}

TEST_P(AppOpenAdTest, TheReplacementsLoadingPanelGoesHoweverItEnds) {
  for (const std::string_view ending : {"closed", "failed", "switched off"}) {
    SCOPED_TRACE(ending);
    Restart();
    ClearLog();
    // A stored count of 1 makes the next launch the second one; on a first launch the app-open ad
    // is never replaced.
    store::SetInt("FirstOpen", 1);
    // The replacement comes from the direct network whichever network is under test, so that is
    // the one made to fail.
    if (ending == "failed") Local().directAds.Script("show interstitial", {Outcome::Fail});
    LaunchSlowly(Routed({"appOpen"}, "replaceAppOpenAd"));
    ASSERT_TRUE(WaitUntil([&] { return LoadingPanelShown(); }));
    EXPECT_EQ(Count("log", "AppOpen ad replaced with static Interstitial..."), 1);

    if (ending == "switched off") ads().canReplaceAppOpenAd = false;
    if (ending != "failed") CloseAd(*this);
    Wait(0.6s);
    EXPECT_FALSE(LoadingPanelShown());
    EXPECT_EQ(SceneName(), kMenu);
    EXPECT_THAT(network().Calls("show app-open"), IsEmpty());
  }
}

TEST_P(AppOpenAdTest, TheSplashTimerStillEndsWhenTheAdFailsToOpen) {
  network().Script("show app-open", {Outcome::Fail});
  LaunchSlowly(Routed({"appOpen"}));
  // The ad has failed by now, but the scene has not moved: the failure neither shortens nor stops
  // the nine-second timer.
  Wait(8.9s);
  EXPECT_THAT(network().Calls("show app-open"), SizeIs(1));
  EXPECT_EQ(SceneName(), "Boot");
  Wait(0.2s);
  EXPECT_EQ(SceneName(), kMenu);
}

TEST_P(AppOpenAdTest, OnlyTheDirectNetworkTriesAFailedLoadAgain) {
  network().Script("load app-open", {Outcome::Fail, Outcome::Succeed});
  LaunchSlowly(Routed({"appOpen"}));
  Wait(10s);
  // The direct network's second load succeeds and its ad is on screen; the mediated one stops
  // after its single failure.
  EXPECT_THAT(network().Calls("load app-open"), SizeIs(direct() ? 2 : 1));
  EXPECT_EQ(AdOnScreen(), direct());
}

INSTANTIATE_TEST_SUITE_P(Ads, AppOpenAdTest, kBothNetworks, NetworkName);

TEST_F(ServicesTest, DirectAppOpenIdsTakeTurnsOnlyOnSuccessAndFailuresCountForTheWholeRun) {
  using enum Outcome;
  Local().directAds.Script("load app-open", {Fail, Fail, Fail, Fail, Succeed, Fail, Succeed});
  Launch(R"({"appOpen": 1})", [](AdsManager& ads) { ads.admobAppOpenID = {"A", "B"}; });
  Wait(35s);
  EXPECT_FALSE(AdOnScreen()) << "it arrived after the move to the menu";
  ads().node().Get<AdMobAdsProvider>()->LoadAppOpenAD();
  Wait(20s);
  // Failures leave the turn with A, the success of the fifth load passes it to B, and B keeps it
  // through its own failure.
  EXPECT_THAT(Details(Local().directAds, "load app-open"), ElementsAre("A", "A", "A", "A", "A", "B", "B"));
  // A success does not reset the count of failures: the last one is the fifth of the run and is
  // followed by a wait of 16 seconds. A count begun afresh would have logged 1 and not 5.
  EXPECT_EQ(Gaps(Local().directAds, "load app-open").back(), 16);
  EXPECT_EQ(Count("log", "App Open ad loading after : 5"), 1) << "the count, not the seconds";
}

TEST_F(ServicesTest, ADirectAppOpenAdLogsEachOfItsEvents) {
  Launch(R"({"appOpen": 1, "banner": 1})", [](AdsManager& ads) {
    ads.splashSceneSwitchTime = 9s;
    ads.admobAppOpenID = {"A"};
  });
  ASSERT_TRUE(WaitUntil(AdOnScreen));
  Tap("Learn more");
  Tap("Close");
  Wait(10s);
  EXPECT_THAT(Lines("App open ad"),
              ElementsAre("App open ad loaded with response : test ad for A",
                          "App open ad full screen content opened.", "App open ad recorded an impression.",
                          "App open ad paid 15000 USD.", "App open ad was clicked.",
                          "App open ad full screen content closed.",
                          "App open ad loaded with response : test ad for A"));
  EXPECT_THAT(Lines("Banner view"),
              IsSupersetOf({"Banner view loaded an ad with response : test ad for direct/banner",
                            "Banner view recorded an impression.", "Banner view paid 15000 USD."}));
}

TEST_F(ServicesTest, ADirectAppOpenAdThatFailsToOpenLeavesThemDisarmed) {
  Local().directAds.Script("show app-open", {Outcome::Fail});
  Launch(R"({"appOpen": 1})", [](AdsManager& ads) { ads.splashSceneSwitchTime = 9s; });
  Wait(10s);
  EXPECT_THAT(Lines("App open ad failed to open full screen content with error : "), SizeIs(1));
  EXPECT_FALSE(ads().isReadyToShowAppOpen);
  // Emptied so that the lines checked below can come from the two returns alone.
  ClearLog();
  LeaveAndReturn();
  LeaveAndReturn();
  EXPECT_THAT(Lines("Galdo"), IsEmpty()) << "a disarmed return is not even looked at";
  EXPECT_THAT(Local().directAds.Calls("show app-open"), SizeIs(1));
}

}  // namespace
}  // namespace kk
