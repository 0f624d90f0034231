/*
 * Fills the boot scene with the service nodes and configures the ads manager, which is added last.
 * It is returned by reference because its panels are still to be set by the caller. Both groups of
 * ad unit ids are filled in, since interstitial and rewarded ads are set to different networks.
 */
#include "services/services.h"

#include "services/ads/main_thread_dispatcher.h"
#include "services/analytics/analytics_manager.h"
#include "services/remote_config/remote_config_manager.h"

namespace kk {
namespace {

constexpr Seconds kSplashTime = 2s;

// Plain assignments to the caller's settings object: AddServices passes the manager itself, so the
// ids land directly in the live component.
void SetUnitIds(AdsSettings& ads) {
  ads.admobBannerID = "direct/banner";
  ads.admobRectBannerID = "direct/rectangle";
  ads.admobInterstitialID = {"direct/interstitial"};
  ads.admobStaticInterstitialID = {"direct/static-interstitial"};
  ads.admobRewardedID = {"direct/rewarded"};
  ads.admobAppOpenID = {"direct/app-open"};

  ads.bannerAdUnitId = "mediated/banner";
  ads.mRecAdUnitId = "mediated/rectangle";
  ads.interstitialAdUnitId = "mediated/interstitial";
  ads.rewardedAdUnitId = "mediated/rewarded";
  ads.appOpenAdUnitId = "mediated/app-open";
}

}  // namespace

AdsManager& AddServices(Scene& scene) {
  scene.Add("MainThreadDispatcher").With<MainThreadDispatcher>();
  scene.Add("AnalyticsManager").With<AnalyticsManager>().analyticsEnvironment = AnalyticsEnvironment::Release;
  scene.Add("RemoteConfigManager").With<RemoteConfigManager>();

  AdsManager& ads = scene.Add("AdsManager").With<AdsManager>();
  SetUnitIds(ads);
  ads.accountName = AdsManager::Account::GooglePlay;
  ads.admobAdPlacement = AdsManager::AdmobAdPlacements::AllPlacements;
  ads.interstitialNetworkType = AdsManager::NetworkType::Admob;
  // This provider loads the next rewarded ad even when the player leaves one early.
  ads.rewardedNetworkType = AdsManager::NetworkType::Applovin;
  ads.splashSceneSwitch = AdsManager::SplashSceneSwitcher::Enable;
  // Takes effect together with the switch above: the manager leaves the splash scene after these
  // two seconds.
  ads.splashSceneSwitchTime = kSplashTime;
  return ads;
}

}  // namespace kk
