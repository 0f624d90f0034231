/*
 * Covers banners and rectangles on both networks: when a view is created, when it may be seen,
 * what hides it and what a failed load leaves behind. AdsManager passes a request to the network
 * chosen for that format, and a rectangle also needs a RectBanner holder in the scene to be
 * visible. The shared tests run for each network and use direct() where results differ; the later
 * ones work on a single network and call its provider where the manager's own methods would hide
 * the detail.
 */
#include <set>

#include "services/ads/ad_components.h"
#include "services/ads/admob/admob_ads_provider.h"
#include "services/ads/max/max_ads_provider.h"
#include "services/analytics/analytics_manager.h"
#include "services/services_test.h"

namespace kk {
namespace {

using namespace testing;
using BannerAdTest = EachNetworkTest;

// Measures the ad inside the banner card, not the card itself. The result of the lookup is
// dereferenced at once, so a banner must be up when this is called.
Rect BannerRect() { return ScreenRectOf(*Find(sdk::kBannerCardName).FindDeep("Ad")); }

TEST_P(BannerAdTest, ShowsAcrossScenesHidesAndIsDestroyed) {
  LaunchAndSettle(Routed({"banner"}, "adaptiveBanner"));
  Open(kGame);
  EXPECT_TRUE(ads().CheckBannerIsAvailable());
  // An adaptive banner fills the width of the screen, and y counts from the bottom edge.
  EXPECT_NEAR(BannerRect().size().x, screen::kWidth, 1);
  EXPECT_NEAR(BannerRect().min.y, 0, 1);

  ads().HideBanner();
  EXPECT_FALSE(IsShowing("Test banner"));
  ads().ShowHideBanner();
  EXPECT_TRUE(IsShowing("Test banner"));
  Step(2);
  // The scene change and the hiding and showing add no second report of the same impression.
  EXPECT_THAT(Local().attribution.Calls(), SizeIs(1));

  ads().DestroyBanner();
  ads().ShowHideBanner();
  Step(3);
  EXPECT_FALSE(IsShowing("Test banner"));
}

TEST_P(BannerAdTest, AManualBannerIsNeitherSeenNorPaidForUnasked) {
  LaunchAndSettle(Routed({"banner"}), [](AdsManager& ads) {
    ads.bannerInitState = AdsManager::BannerInitState::ManualInitialize;
  });
  EXPECT_FALSE(IsShowing("Test banner"));
  EXPECT_THAT(Local().attribution.Calls(), IsEmpty());
  ads().ShowBanner();
  EXPECT_EQ(IsShowing("Test banner"), direct()) << "the mediated one is never created in this mode";
}

TEST_P(BannerAdTest, AFailedBannerIsNotAvailable) {
  network().Script("load banner", {Outcome::Fail});
  LaunchAndSettle(Routed({"banner"}));
  EXPECT_FALSE(ads().CheckBannerIsAvailable() || IsShowing("Test banner"));
  EXPECT_THAT(Lines("NoFill"),
              ElementsAre(direct() ? "Banner view failed to load an ad with error : NoFill"
                                   : "MAX Applovin: Banner ad failed to load with error code: NoFill"));
}

TEST_P(BannerAdTest, TheRectangleFollowsItsHolderAndTheBanner) {
  LaunchAndSettle(Routed({"rectBanner"}), [](AdsManager& ads) {
    ads.rectBannerPlacement = AdsManager::RectBannerPlacement::Custom;
    // The direct network cuts fractions off towards zero, so 12.9 and -3.7 become 12 and -3, where
    // rounding would give 13 and -4. The mediated network does not take the custom position and
    // falls back to the top centre.
    ads.rectBannerCustomPosition = {12.9f, -3.7f};
  });
  EXPECT_THAT(Details(network(), "create rectangle"),
              ElementsAre(direct() ? "direct/rectangle Custom 12 -3" : "mediated/rectangle TopCenter"));
  EXPECT_FALSE(IsShowing("Test rectangle"));

  // The rectangle has existed since the launch; adding the holder is what lets it be seen.
  scene().Add("Holder").With<RectBanner>();
  Step(3);
  EXPECT_TRUE(IsShowing("Test rectangle"));
  ads().HideBanner();
  EXPECT_FALSE(IsShowing("Test rectangle"));
  ads().ShowBanner();
  EXPECT_TRUE(IsShowing("Test rectangle"));
  ads().node().SetActive(false);
  ads().HideRectBanner();
  ads().node().SetActive(true);
  EXPECT_TRUE(IsShowing("Test rectangle")) << "a manager that is switched off hides nothing";

  // Opening another scene removes the holder, so the later ShowBanner has nothing to bring back.
  Open(kGame);
  EXPECT_FALSE(IsShowing("Test rectangle"));
  ads().ShowBanner();
  EXPECT_FALSE(IsShowing("Test rectangle"));
}

TEST_P(BannerAdTest, OnlyTheDirectNetworkAsksAgainForAFailedRectangle) {
  network().Script("load rectangle", {Outcome::Fail, Outcome::Succeed});
  LaunchAndSettle(Routed({"rectBanner"}));
  Node& holder = scene().Add("Holder");
  holder.With<RectBanner>();
  Step(3);
  EXPECT_FALSE(IsShowing("Test rectangle"));
  // Switching the holder off and on makes it ask for its rectangle again, which starts a new load
  // on the direct network.
  holder.SetActive(false);
  holder.SetActive(true);
  Step(3);
  EXPECT_THAT(network().Calls("load rectangle"), SizeIs(direct() ? 2 : 1));
  const Texts failures = Lines("NoFill");
  if (direct()) {
    EXPECT_THAT(failures, ElementsAre("Banner view failed to load an ad with error : NoFill"));
  } else {
    EXPECT_THAT(failures, IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Ads, BannerAdTest, kBothNetworks, NetworkName);

TEST_F(ServicesTest, ADirectBannerViewIsShownBeforeItsAdAndAFailedReloadKeepsItAvailable) {
  // Not loaded with the menu, so the first show request makes the view.
  LaunchAndSettle(R"({"banner": 1})",
                  [](AdsManager& ads) { ads.bannerInitState = AdsManager::BannerInitState::Disable; });
  auto& admob = *ads().node().Get<AdMobAdsProvider>();
  // The first call finds no view, makes one and returns false. The second finds that view and
  // returns true, before the ad itself arrives in a later frame.
  EXPECT_FALSE(admob.ShowBannerAd({}));
  EXPECT_TRUE(admob.ShowBannerAd({})) << "the view is there, though its ad is not";
  EXPECT_FALSE(admob.CheckBannerIsAvailable());
  Step(3);
  EXPECT_TRUE(admob.CheckBannerIsAvailable());

  Local().directAds.Script("load banner", {Outcome::Fail});
  // Loads again into a view that already has an ad. The failure is logged with a retry time, but
  // the earlier ad still counts as available.
  admob.LoadBannerAD();
  Step(3);
  EXPECT_THAT(Local().directAds.Calls("load banner"), SizeIs(2));
  EXPECT_TRUE(admob.CheckBannerIsAvailable());
  EXPECT_THAT(Lines("Banner view loading after : "), ElementsAre("Banner view loading after : 5 seconds"));
}

TEST_F(ServicesTest, TheMediatedNetworkPlacesItsViewsInItsOwnTerms) {
  using enum AdsManager::RectBannerPlacement;
  using Banner = AdsManager::BannerPlacement;
  // One placement to try, with the names the network is expected to receive. adaptive is null
  // where no banner is requested, and the banner checks are then skipped.
  struct Case {
    AdsManager::RectBannerPlacement rectangle;
    Banner banner;
    const char* remote;
    Texts created;
    const char* adaptive;
  };
  const Case cases[] = {
      {Center,
       Banner::Top,
       R"({"banner": 2, "rectBanner": 2, "adaptiveBanner": true})",
       {"mediated/rectangle Centered", "mediated/banner TopCenter"},
       "mediated/banner adaptive_banner=true"},
      {BottomCenter,
       Banner::Bottom,
       R"({"banner": 2, "rectBanner": 2})",
       {"mediated/rectangle BottomCenter", "mediated/banner BottomCenter"},
       "mediated/banner adaptive_banner=false"},
      {TopRight, Banner::Bottom, R"({"rectBanner": 2})", {"mediated/rectangle TopRight"}, nullptr},
  };
  for (const Case& test : cases) {
    Restart();
    LaunchAndSettle(test.remote, [&](AdsManager& ads) {
      ads.rectBannerPlacement = test.rectangle;
      ads.bannerPlacement = test.banner;
    });
    // Rectangles are gathered first and banners second, so the expected lists follow that order
    // and not the order of the calls.
    Texts created = Details(Local().mediatedAds, "create rectangle");
    for (const auto& banner : Details(Local().mediatedAds, "create banner")) created.push_back(banner);
    EXPECT_EQ(created, test.created);
    if (test.adaptive) {
      EXPECT_THAT(Details(Local().mediatedAds, "set parameter"), ElementsAre(test.adaptive));
      EXPECT_TRUE(IsShowing("Test banner")) << "shown as soon as it is made";
    }
  }
}

TEST_F(ServicesTest, TheMediatedNetworkSetsUpEachFormatInOrderAndReportsRevenueInEveryEnvironment) {
  LaunchAndSettle(R"({"banner": 2, "rectBanner": 2, "interstitial": 2, "reward": 2, "appOpen": 2})",
                  [this](AdsManager& ads) {
                    ads.enableApplovinTestAds = true;
                    scene().FindFirst<AnalyticsManager>()->analyticsEnvironment =
                        AnalyticsEnvironment::Development;
                  });
  // Serves as a filter for the calls worth comparing; the order checked comes from the recorded
  // list, not from this sorted set. std::less<> allows lookups with other string types.
  const std::set<std::string, std::less<>> setUps = {"load interstitial", "create banner", "create rectangle",
                                                     "load app-open",     "load rewarded", "show debugger"};
  Texts order;
  for (const auto& call : Local().mediatedAds.Calls()) {
    if (setUps.contains(call.name)) order.push_back(call.name);
  }
  EXPECT_THAT(order, ElementsAre("load interstitial", "create banner", "create rectangle", "load app-open",
                                 "load rewarded", "show debugger"));

  ads().ShowInterstitial();
  CloseAd(*this);
  // Development holds back events without parameters; the revenue event has them, so it must still
  // go out.
  EXPECT_THAT(Details(Local().analytics, "event"),
              Contains(HasSubstr(R"("event":"ad_impression","parameters":{"ad_platform":"AppLovin")")));

  ClearLog();
  auto& max = *ads().node().Get<MaxAdsProvider>();
  EXPECT_FALSE(max.ShowStaticInterstitialAd({}));
  ads().interstitialNetworkType = Network::Admob;
  EXPECT_FALSE(max.ShowStaticInterstitialAd({}));
  EXPECT_THAT(Lines("Static Interstitial"), ElementsAre("MAX Applovin: Static Interstitial Not applicable!"));
}

TEST_F(ServicesTest, TheBannerMovesToTheTop) {
  LaunchAndSettle(R"({"banner": 1})");
  ads().ShowBannerAtTop();
  Step(3);
  EXPECT_THAT(FindAll(sdk::kBannerCardName), SizeIs(1));
  // y grows upwards, so the banner's lower edge has to lie within 200 of the top of the screen.
  EXPECT_GT(BannerRect().min.y, screen::Height() - 200);
}

}  // namespace
}  // namespace kk
