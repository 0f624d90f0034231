#include <thread>

#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "services/ads/ad_components.h"
#include "services/ads/main_thread_dispatcher.h"
#include "services/ads/rewarded_button.h"
#include "services/services_test.h"

namespace kk {
namespace {

using namespace testing;
using FullScreenAdTest = EachNetworkTest;
using AdsTest = ServicesTest;

/// Notes what reaches the game.
class Probe final : public Component {
 public:
  Texts noticed;

 private:
  void OnFocus(bool focused) override { noticed.push_back(focused ? "focus" : "no focus"); }
  void OnFrame() override {
    // Adds a line for each frame that sees a touch, so a list without "touch" proves that no frame
    // of the game saw one.
    if (!input::Touches().empty()) noticed.push_back("touch");
  }
};

TEST_P(FullScreenAdTest, AnInterstitialHoldsTheGameUntilClosedAndThenReloads) {
  LaunchAndSettle(Routed({"interstitial"}));
  ads().ShowInterstitial(Note("complete"), Note("skipped"), Note("failed"));
  // The scene changes while the ad is up, so the ad and its callback must outlive the scene they
  // were asked from. The probe joins too late to see focus go, which is why only its return is
  // expected below.
  Open(kGame);
  auto& probe = scene().Add("Probe").With<Probe>();
  const double shownAt = timing::Now();
  // This tap lands while the ad covers the game, and must not reach the probe.
  Tap({100, 100});
  Wait(5s);
  EXPECT_TRUE(AdOnScreen());
  EXPECT_FALSE(lifecycle::IsFocused() || ads().isReadyToShowAppOpen || ads().CheckInterstitialIsAvailable());
  // Exact equality is meant: game time stands still under the ad, although five seconds were
  // waited.
  EXPECT_EQ(timing::Now(), shownAt);
  EXPECT_THAT(heard, IsEmpty());

  CloseAd(*this);
  EXPECT_THAT(probe.noticed, ElementsAre("focus"));
  // The mediated network hands over an empty status, so Note leaves just the label, the colon and
  // a space.
  EXPECT_THAT(heard, ElementsAre(direct() ? "complete: Interstitial Shown" : "complete: "));
  EXPECT_GT(timing::Now(), shownAt);
  EXPECT_TRUE(ads().isReadyToShowAppOpen && ads().CheckInterstitialIsAvailable());
}

TEST_P(FullScreenAdTest, AnInterstitialThatFailsToOpenCallsTheFailureCallbackOnce) {
  LaunchAndSettle(Routed({"interstitial"}));
  network().Script("show interstitial", {Outcome::Fail});
  // The first ad was loaded while settling, so this failure falls on a load made after the failed
  // show. The ten seconds leave room for retries, during which a second call of the failure
  // callback would show up in `heard`.
  network().Script("load interstitial", {Outcome::Fail});
  ads().ShowInterstitial(Note("complete"), Note("skipped"), Note("failed"));
  Wait(10s);
  EXPECT_THAT(heard, ElementsAre(direct() ? "failed: Interstitial Failed To Show" : "failed: "));
  EXPECT_THAT(
      Lines("AdDisplayFailed"),
      ElementsAre(direct()
                      ? "Interstitial ad failed to open full screen content with error : AdDisplayFailed"
                      : "MAX Applovin: Interstitial failed to display with error code: AdDisplayFailed"));
}

TEST_P(FullScreenAdTest, ARewardedAdThatFailsToOpenPaysNothing) {
  LaunchAndSettle(Routed({"reward"}));
  // The second outcome would let another show succeed. No ad on screen after three seconds
  // therefore means that the failed show was not repeated by itself.
  network().Script("show rewarded", {Outcome::Fail, Outcome::Succeed});
  ads().ShowRewardAd(Note("complete"));
  Wait(3s);
  EXPECT_FALSE(AdOnScreen());
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_THAT(
      Lines("AdDisplayFailed"),
      ElementsAre(direct() ? "Rewarded ad failed to open full screen content with error : AdDisplayFailed"
                           : "MAX Applovin: Rewarded ad failed to display with error code: AdDisplayFailed"));
  EXPECT_EQ(ads().CheckRewardIsAvailable(), !direct())
      << "only the mediated network loads the next one at once";
}

TEST_P(FullScreenAdTest, ARewardedAdPaysOnlyWhenWatched) {
  LaunchAndSettle(Routed({"reward"}));
  ads().ShowRewardAd(Note("complete"));
  FinishAd(*this);
  EXPECT_THAT(heard, ElementsAre(direct() ? "complete: Rewarded Completed" : "complete: "));

  // Gives the next ad time to load; without one, the second half of the test would have nothing to
  // show.
  Wait(1.1s);
  ads().ShowRewardAd(Note("complete"));
  Wait(1.5s);
  // Closes the second ad instead of finishing it. The wait that follows gives a late reward time
  // to arrive, and `heard` must still hold just the first one.
  CloseAd(*this);
  Wait(3s);
  EXPECT_THAT(heard, SizeIs(1));
}

TEST_P(FullScreenAdTest, EachImpressionIsLoggedAndItsRevenueRecorded) {
  LaunchAndSettle(Routed({"interstitial"}));
  // Drops the lines of launch and loading, because the direct branch compares the whole log.
  ClearLog();
  ads().ShowInterstitial();
  Step(2);
  Tap("Learn more");
  Tap("Close");
  if (direct()) {
    EXPECT_THAT(Lines(),
                ElementsAre("Showing Interstitial AD", "Interstitial ad full screen content opened.",
                            "Interstitial ad recorded an impression.", "Interstitial ad paid 15000 USD.",
                            "Interstitial ad was clicked.", "Interstitial ad full screen content closed."));
    // Both figures are the same money: 15000 millionths are 0.015, and 0.015 held in a float and
    // printed as a double gives 0.014999999664723873. The mediated branch expects a plain 0.015,
    // so its value must not pass through a float.
    EXPECT_THAT(Details(Local().attribution, "revenue"),
                ElementsAre(R"({"source":"admob_sdk","revenue":0.014999999664723873,"currency":"USD",)"
                            R"("network":"Stand-in network","unit":"","placement":""})"));
    // On the direct network no impression event is sent to analytics by the game; the mediated
    // branch expects one.
    EXPECT_THAT(Logged("analytics"), IsEmpty());
  } else {
    // Other lines may be mixed in here and the order is left open, unlike in the direct branch.
    EXPECT_THAT(
        Lines(),
        IsSupersetOf({"MAX Applovin: Interstitial revenue paid",
                      "MAX Applovin: Interstitial Data : Revenue: 0.015 CountryCode: US Network Name: "
                      "Stand-in network adUnitIdentifier: mediated/interstitial Placement:",
                      "MAX Applovin: Interstitial dismissed"}));
    EXPECT_THAT(
        Details(Local().attribution, "revenue"),
        ElementsAre(R"({"source":"applovin_max_sdk","revenue":0.015,"currency":"USD",)"
                    R"("network":"Stand-in network","unit":"mediated/interstitial","placement":""})"));
    EXPECT_EQ(
        Details(Local().analytics, "event").back(),
        R"({"event":"ad_impression","parameters":{"ad_platform":"AppLovin","ad_source":"Stand-in network",)"
        R"("ad_unit_name":"mediated/interstitial","ad_format":"interstitial","value":0.015,"currency":"USD"}})");
  }
}

INSTANTIATE_TEST_SUITE_P(Ads, FullScreenAdTest, kBothNetworks, NetworkName);

TEST_F(AdsTest, FailedLoadsBackOffUntilAnAdArrives) {
  // One kind of ad on one network. `gaps` holds the seconds expected between load calls and also
  // sets the number of failures: {2, 4, 4} scripts three failures and a success, which makes four
  // calls with three gaps.
  struct Case {
    const char* remote;
    const char* call;
    std::vector<int> gaps;
    const char* line;
  };
  const Case cases[] = {
      {R"({"interstitial": 1})", "load interstitial", {2, 4, 4}, "Interstitial ad loading after : 3"},
      {R"({"reward": 1})", "load rewarded", {2, 4, 8, 16, 16}, "Rewarded ad loading after : 8"},
      {R"({"appOpen": 1})", "load app-open", {2, 4, 8, 16, 16}, "App Open ad loading after : 5"},
      {R"({"banner": 1})", "load banner", {5, 10, 20, 40, 60, 60}, "Banner view loading after : 40 seconds"},
      {R"({"interstitial": 2})",
       "load interstitial",
       {2, 4, 8, 16, 32, 64, 64},
       "MAX Applovin: Interstitial failed to load with error code: NoFill"},
      {R"({"reward": 2})",
       "load rewarded",
       {2, 4, 8, 16, 32, 64, 64},
       "MAX Applovin: Rewarded ad failed to load with error code: NoFill"},
  };
  for (const Case& test : cases) {
    Restart();
    ClearLog();
    sdk::StandIn* network = &Local().directAds;
    if (std::string_view(test.remote).ends_with("2}")) network = &Local().mediatedAds;
    std::deque<Outcome> outcomes(test.gaps.size(), Outcome::Fail);
    outcomes.push_back(Outcome::Succeed);
    network->Script(test.call, outcomes);

    // The static interstitial loads through the same "load interstitial" call of the direct
    // network. With its ID left in place it would use up scripted outcomes and add gaps of its
    // own.
    Launch(test.remote, [](AdsManager& ads) { ads.admobStaticInterstitialID.clear(); });
    // The longest list, the banner's, adds up to 195 seconds. The time left over would reveal a
    // load made after the success, as an extra gap.
    Wait(280s);
    EXPECT_EQ(Gaps(*network, test.call), test.gaps) << test.remote;
    EXPECT_THAT(Lines(), Contains(test.line));
  }
}

TEST_F(AdsTest, TheStaticInterstitialNeedsNoNetworkChoiceAndBacksOffLessAfterEmptyAnswers) {
  using enum Outcome;
  // The first five outcomes are followed by waits of 2, 4, 8, 8 and 16 seconds: the second empty
  // answer leaves the wait at 8 where the failure after it doubles it. That makes 38 seconds,
  // inside the 40 waited, and then an ad arrives. The last two outcomes are kept for the load that
  // follows the show.
  Local().directAds.Script("load interstitial", {Fail, Empty, Fail, Empty, Fail, Succeed, Fail, Succeed});
  Launch(R"({"interstitial": 0})");
  Wait(40s);
  EXPECT_THAT(Gaps(Local().directAds, "load interstitial"), ElementsAre(2, 4, 8, 8, 16));
  EXPECT_EQ(
      Count("error", "Unexpected error: Static Interstitial load event fired with null ad and null error."),
      2);

  ads().ShowStaticInterstitial(Note("complete"));
  CloseAd(*this);
  Wait(3s);
  EXPECT_THAT(heard, ElementsAre("complete: Static Interstitial Shown"));
  // The load after the show fails and is repeated after 2 seconds, not 16 or more; the three
  // seconds above cover that retry.
  EXPECT_EQ(Gaps(Local().directAds, "load interstitial").back(), 2) << "an ad resets the back-off";
}

TEST_F(AdsTest, TheDirectStaticInterstitialAndRewardedAdLogTheirOwnLines) {
  LaunchAndSettle(R"({"interstitial": 1, "reward": 1})");
  ClearLog();
  ads().ShowStaticInterstitial();
  Step(2);
  Tap("Learn more");
  Tap("Close");
  EXPECT_THAT(
      Lines("Static Interstitial"),
      ElementsAre("Showing Static Interstitial AD", "Static Interstitial ad full screen content opened.",
                  "Static Interstitial ad recorded an impression.", "Static Interstitial ad paid 15000 USD.",
                  "Static Interstitial ad was clicked.",
                  "Static Interstitial ad full screen content closed."));

  Wait(3s);
  ClearLog();
  ads().ShowRewardAd();
  Step(2);
  Tap("Learn more");
  FinishAd(*this);
  Wait(3s);  // for the next one, which is asked for a moment after the reward
  // The first letter is left off so that both "Rewarded ad" and "rewarded ad" match, as the lines
  // use both spellings.
  EXPECT_THAT(
      Lines("ewarded ad"),
      ElementsAre("Rewarded ad full screen content opened.", "Rewarded ad recorded an impression.",
                  "Rewarded ad paid 15000 USD.", "Rewarded ad was clicked.",
                  "Rewarded ad full screen content closed.", "Destroying rewarded ad.",
                  "Loading rewarded ad.", "Rewarded ad loaded with response : test ad for direct/rewarded"));
}

TEST_F(AdsTest, WithNoAdReadyOnlyTheRewardedShowTellsThePlayer) {
  LaunchAndSettle();
  SetAdsAvailable(false);
  ads().ShowInterstitial(Note("complete"), Note("skipped"), Note("failed"));
  ads().ShowRewardAd(Note("complete"), Note("skipped"), Note("failed"));
  // The two waits bracket the panel's life: it is still there after 1.4 seconds and gone after
  // 1.6. Finding exactly one also shows that the interstitial put up none.
  Wait(1.4s);
  EXPECT_THAT(FindAll("No reward(Clone)"), SizeIs(1));
  Wait(0.2s);
  EXPECT_THAT(FindAll("No reward(Clone)"), IsEmpty());
  // With nothing to show, neither call runs any of its callbacks, not even "skipped" or "failed".
  EXPECT_THAT(heard, IsEmpty());
}

TEST_F(AdsTest, ACallbackEndsWithItsOwner) {
  LaunchAndSettle();
  // The owner is a node of the current scene, so opening the game destroys it while the ad is
  // still up. Note would not do here: its callbacks belong to ads(), which outlives scene changes.
  ads().ShowInterstitial({scene().Add("Owner"), [this] { heard.push_back("called"); }});
  Open(kGame);
  CloseAd(*this);
  EXPECT_THAT(heard, IsEmpty());
}

TEST_F(AdsTest, ARewardedButtonAsksOnceAClickAndStaysUnlocked) {
  const auto shop = [](Scene& scene) {
    ui::AddButton(ui::AddCanvas(scene), "Lock").Size(300, 300).With<RewardedButton>().prefName = "Hat";
  };
  LaunchAndSettle();
  Open("Shop", shop);
  Node& lock = Find("Lock");
  // Switching the button off and on must not subscribe it a second time. Two subscriptions would
  // make one tap ask for two ads, and the second request would bring up the "No reward" panel.
  lock.SetActive(false);
  lock.SetActive(true);
  Tap("Lock");
  EXPECT_THAT(FindAll("No reward(Clone)"), IsEmpty()) << "a second request finds no ad";
  FinishAd(*this);
  EXPECT_FALSE(lock.active());

  // The unlock must have been stored under prefName: after a restart the shop is built afresh, and
  // the lock must not appear.
  Restart();
  Launch();
  Open("Shop", shop);
  EXPECT_THAT(FindAll("Lock"), IsEmpty());
}

TEST_F(AdsTest, TheUpdateButtonOpensThisAppsStorePage) {
  Launch();
  Open("Settings", [](Scene& scene) {
    auto& update = scene.Add("Updater").With<GameUpdate>();
    ui::AddButton(ui::AddCanvas(scene), "Update")
        .Size(300, 300)
        .OnClick(update, &GameUpdate::OnUpdateButtonPressed);
  });
  Tap("Update");
  EXPECT_THAT(Logged("link"), ElementsAre("market://details?id=app.knickknack"));
}

TEST_F(AdsTest, TheQueueRunsInOrderAndResumesInTheFrameAfterAnError) {
  Launch();
  const auto note = [this](const char* text) { return [=, this] { heard.push_back(text); }; };
  // Queues "nested" while the queue is being drained, so it lands behind the action that throws.
  // The first frame runs this action, passes over the empty one, notes "first" and stops at the
  // error; "nested" is left for the second frame.
  MainThreadDispatcher::Enqueue([&] { MainThreadDispatcher::Enqueue(note("nested")); });
  MainThreadDispatcher::Enqueue({});
  MainThreadDispatcher::Enqueue(note("first"));
  MainThreadDispatcher::Enqueue([] { throw std::runtime_error("broken"); });
  Step();
  EXPECT_THAT(heard, ElementsAre("first"));
  // Takes the error out of the engine's list of faults, which shows that it was reported and not
  // swallowed.
  EXPECT_THAT(TakeFaults(), SizeIs(1));
  Step();
  EXPECT_THAT(heard, ElementsAre("first", "nested"));
}

TEST_F(AdsTest, AnotherThreadThatQueuesDuringADrainWaitsForTheNextFrame) {
  Launch();
  const auto note = [this](const char* text) { return [=, this] { heard.push_back(text); }; };
  std::thread other;
  // If the other thread could enter the queue during the drain, its note would come before
  // "drain", because it has 50 ms to get there. The draining thread itself can still add an
  // action, and that one runs in the same frame.
  MainThreadDispatcher::Enqueue([&] {
    other = std::thread([&] { MainThreadDispatcher::Enqueue(note("other thread")); });
    std::this_thread::sleep_for(50ms);  // long enough for the other thread to reach the queue
    MainThreadDispatcher::Enqueue(note("drain"));
  });
  Step();
  // The join has to wait until the frame is over. Inside the queued action it would never return,
  // as the other thread is held until the drain ends. It must also come before the test returns,
  // because that thread uses the test's locals and a joinable std::thread ends the process when
  // destroyed.
  other.join();
  EXPECT_THAT(heard, ElementsAre("drain"));
  Step();
  EXPECT_THAT(heard, ElementsAre("drain", "other thread"));
}

}  // namespace
}  // namespace kk
