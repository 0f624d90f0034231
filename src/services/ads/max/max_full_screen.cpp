/*
 * Subscribes handlers for interstitial, rewarded and app-open ads, then loads, shows and reloads
 * them. A show request that goes through clears isReadyToShowAppOpen, and
 * ChangeAppOpenStatusToShow sets it again a second later, after running the caller's callback. The
 * handlers that change members are wrapped in Queued, so they share those members with the show
 * methods on the main thread. App-open ads start from the first load at start-up or from a return
 * to the app, and both ways need that flag to be set.
 */
#include <utility>

#include "engine/core/log.h"
#include "services/ads/max/max_ads_provider.h"

namespace kk {
namespace {

using sdk::AdFormat;

/// The longest wait between loads, as a power of two.
constexpr int kBackoff = 6;
// For this long after an ad closes the flag stays false, so OnFocus ignores a focus change that
// comes with the closing.
constexpr Seconds kRearmDelay = 1s;

}  // namespace

void MaxAdsProvider::SetUpInterstitial() {
  if (!Serves(AdFormat::Interstitial)) return;
  sdk::MediationEvents events = RevenueEvents(
      "MAX Applovin: Interstitial Data : Revenue: {0} CountryCode: {1} Network Name: {2} adUnitIdentifier: "
      "{3} "
      "Placement:{4}",
      "MAX Applovin: Interstitial revenue paid");
  events.loaded = Queued(kCallbackError, [this] {
    Log("MAX Applovin: Interstitial loaded");
    // A success ends the row of failures, so the next failure counts from the start again.
    _interstitialRetryAttempt = 0;
  });
  events.loadFailed = Queued(kCallbackError, [this](const std::string& code) {
    const int wait = RetryDelay(_interstitialRetryAttempt, kBackoff);
    Log("MAX Applovin: Interstitial failed to load with error code: {}", code);
    // The retry goes through Load, which checks the routing again, so nothing is requested if
    // interstitials have moved to another network by then.
    After(Seconds(wait), &MaxAdsProvider::LoadInterstitialAD);
    // This can run the failure callback still held from the last accepted show request. After a
    // request refused as not ready the slot is empty, so no caller is told.
    ChangeAppOpenStatusToShow(_onFailedInterstitialAdCallBack);
  });
  events.displayFailed = Queued(kCallbackError, [this](const std::string& code) {
    Log("MAX Applovin: Interstitial failed to display with error code: {}", code);
    // The show's failure callback, taken out of its slot, or a failing reload would report the same show
    // again.
    ChangeAppOpenStatusToShow(std::exchange(_onFailedInterstitialAdCallBack, {}));
    LoadInterstitialAD();
  });
  events.hidden = Queued(kCallbackError, [this] {
    Log("MAX Applovin: Interstitial dismissed");
    // Completion here means that the ad was closed. The caller hears of it a second later, from
    // AppOpenStatusRoutine.
    ChangeAppOpenStatusToShow(_onCompleteInterstitialAdCallBack);
    LoadInterstitialAD();
  });
  // Subscribing comes before the first load, so that its answer finds the handlers in place.
  sdk::mediatedAds().Subscribe(AdFormat::Interstitial, std::move(events));
  LoadInterstitialAD();
}

void MaxAdsProvider::SetUpRewarded() {
  if (!Serves(AdFormat::Rewarded)) return;
  sdk::MediationEvents events = RevenueEvents(
      "MAX Applovin: Rewarded Data : Revenue: {0} CountryCode: {1} Network Name: {2} adUnitIdentifier: {3} "
      "Placement:{4}",
      "MAX Applovin: Rewarded ad revenue paid");
  events.loaded = Queued(kCallbackError, [this] {
    Log("MAX Applovin: Rewarded ad loaded");
    _rewardedRetryAttempt = 0;
  });
  events.loadFailed = Queued(kCallbackError, [this](const std::string& code) {
    const int wait = RetryDelay(_rewardedRetryAttempt, kBackoff);
    Log("MAX Applovin: Rewarded ad failed to load with error code: {}", code);
    After(Seconds(wait), &MaxAdsProvider::LoadRewardedAD);
    ChangeAppOpenStatusToShow(_onFailedRewardedAdCallBack);
  });
  events.displayFailed = Queued(kCallbackError, [this](const std::string& code) {
    Log("MAX Applovin: Rewarded ad failed to display with error code: {}", code);
    LoadRewardedAD();
  });
  events.displayed = LogLine("MAX Applovin: Rewarded ad displayed");
  events.clicked = LogLine("MAX Applovin: Rewarded ad clicked");
  events.hidden = Queued(kCallbackError, [this] {
    Log("MAX Applovin: Rewarded ad dismissed");
    LoadRewardedAD();
  });
  events.rewarded = Queued(kCallbackError, [this] {
    Log("MAX Applovin: Rewarded ad received reward");
    // Completion follows the reward, not the closing of the ad, which only asks for the next one.
    ChangeAppOpenStatusToShow(_onCompleteRewardedAdCallBack);
  });
  sdk::mediatedAds().Subscribe(AdFormat::Rewarded, std::move(events));
  LoadRewardedAD();
}

void MaxAdsProvider::SetUpAppOpen() {
  if (!Serves(AdFormat::AppOpen)) return;
  sdk::MediationEvents events = RevenueEvents(
      "MAX Applovin: AppOpen Data : Revenue: {0} CountryCode: {1} Network Name: {2} adUnitIdentifier: {3} "
      "Placement:{4}");
  events.loaded = Queued(kCallbackError, [this] {
    // True at most once. If the first ad arrives before the scene switch, it is scheduled and the
    // flag is used up; the ad loaded after it is dismissed gives false and waits for a return to
    // the app.
    const bool firstAtStartUp = _appOpenCheckForColdStart && !manager().isSceneSwitchedForAppOpen;
    if (firstAtStartUp) _appOpenCheckForColdStart = false;
    ScheduleStartUpAppOpenAd(firstAtStartUp);
  });
  events.hidden = Queued(kCallbackError, [this] {
    Log("OnDismiss App Open Ad...");
    // Runs at once, while app-open ads are still unarmed; the next call arms them a second later
    // and has no caller to report to.
    manager().RunArmedMove();
    ChangeAppOpenStatusToShow({});
    // Straight to the network: the app-open type may have moved away since.
    sdk::mediatedAds().Load(AdFormat::AppOpen, UnitId(AdFormat::AppOpen));
  });
  sdk::mediatedAds().Subscribe(AdFormat::AppOpen, std::move(events));
  LoadAppOpenAD();
}

void MaxAdsProvider::Load(AdFormat format) {
  if (Serves(format)) sdk::mediatedAds().Load(format, UnitId(format));
}

// False also covers a format that is routed to another network, not just an ad that has yet to
// load.
bool MaxAdsProvider::IsReady(AdFormat format) const {
  return Serves(format) && sdk::mediatedAds().IsReady(format, UnitId(format));
}

bool MaxAdsProvider::ShowInterstitialAd(const AdCallbacks& callbacks) {
  if (!Serves(AdFormat::Interstitial)) return false;
  // The old callbacks go before the readiness check. Otherwise a refused request would leave an
  // earlier caller's failure callback for the next failed load to run.
  _onCompleteInterstitialAdCallBack = {};
  _onFailedInterstitialAdCallBack = {};
  _onSkippedInterstitialAdCallBack = {};
  if (!IsReady(AdFormat::Interstitial)) {
    Log("MAX Applovin: Interstitial Not ready Yet!");
    return false;
  }
  _onCompleteInterstitialAdCallBack = callbacks.onCompleteCallBack;
  _onFailedInterstitialAdCallBack = callbacks.onFailedCallBack;
  _onSkippedInterstitialAdCallBack = callbacks.onSkippedCallBack;
  // Cleared before Show, so that a focus change during the ad cannot bring up an app-open ad over
  // it.
  manager().isReadyToShowAppOpen = false;
  sdk::mediatedAds().Show(AdFormat::Interstitial, UnitId(AdFormat::Interstitial));
  return true;
}

bool MaxAdsProvider::ShowStaticInterstitialAd(const AdCallbacks&) {
  if (Serves(AdFormat::Interstitial)) Log("MAX Applovin: Static Interstitial Not applicable!");
  return false;
}

// Follows the same order as ShowInterstitialAd. On false none of the new callbacks is kept, so the
// caller has to handle the refusal itself.
bool MaxAdsProvider::ShowRewardedAd(const AdCallbacks& callbacks) {
  if (!Serves(AdFormat::Rewarded)) return false;
  _onCompleteRewardedAdCallBack = {};
  _onFailedRewardedAdCallBack = {};
  _onSkippedRewardedAdCallBack = {};
  if (!IsReady(AdFormat::Rewarded)) {
    Log("MAX Applovin: Reward not ready yet!");
    return false;
  }
  _onCompleteRewardedAdCallBack = callbacks.onCompleteCallBack;
  _onFailedRewardedAdCallBack = callbacks.onFailedCallBack;
  _onSkippedRewardedAdCallBack = callbacks.onSkippedCallBack;
  manager().isReadyToShowAppOpen = false;
  sdk::mediatedAds().Show(AdFormat::Rewarded, UnitId(AdFormat::Rewarded));
  return true;
}

void MaxAdsProvider::ChangeAppOpenStatusToShow(AdCallback action) {
  Start(AppOpenStatusRoutine(std::move(action)));
}

Routine MaxAdsProvider::AppOpenStatusRoutine(AdCallback action) {
  co_await WaitReal(kRearmDelay);
  // The manager may have gone during the wait, and manager() would then dereference null. The
  // callback is dropped in that case.
  if (!AdsManager::Instance) co_return;
  action("");
  manager().isReadyToShowAppOpen = true;
  // Only ShowAppOpenIfReady sets this flag, so after other ads the banner is left as it is. The
  // exchange brings it back once per app-open ad.
  if (std::exchange(_bannerIsHiddenForAppOpen, false)) manager().ShowBanner();
}

void MaxAdsProvider::SafelyTryShowAppOpenAd() {
  Try("[MAX] Error trying to show AppOpenAd: ", [this] {
    if (!Serves(AdFormat::AppOpen) || !AdsManager::Instance || !manager().isReadyToShowAppOpen) return;
    // Just logs, whereas ShowAppOpenIfReady asks the network for an ad when none is ready.
    if (!IsReady(AdFormat::AppOpen)) return Log("MAX AppOpenAd not ready.");
    ShowAppOpenIfReady();
  });
}

// Ends in one of three ways: a static interstitial in place of the app-open ad, a new load when no
// ad is ready or the flag is false, or the ad itself with the banner hidden.
void MaxAdsProvider::ShowAppOpenIfReady() {
  if (!Serves(AdFormat::AppOpen)) return;
  AdsManager& ads = manager();
  if (ads.IsAppOpenAdReplacedWithStaticInterstitial() && ads.isReadyToShowAppOpen) {
    Log("AppOpen ad replaced with static Interstitial...");
    ads.isReadyToShowAppOpen = false;
    ads.ShowStaticInterstitialForAppOpen({ads, &AdsManager::HideLoadingForInterstitial});
    return;
  }
  if (!IsReady(AdFormat::AppOpen) || !ads.isReadyToShowAppOpen) {
    // Straight to the network, as the gate is open.
    sdk::mediatedAds().Load(AdFormat::AppOpen, UnitId(AdFormat::AppOpen));
    return;
  }
  ads.isReadyToShowAppOpen = false;
  sdk::mediatedAds().Show(AdFormat::AppOpen, UnitId(AdFormat::AppOpen));
  // Read by AppOpenStatusRoutine, which shows the banner again after the ad is dismissed.
  _bannerIsHiddenForAppOpen = true;
  ads.HideBanner();
}

// Losing focus and returns while unarmed do not count. The first armed return finds false and only
// sets the mark; the second finds true and schedules an ad.
void MaxAdsProvider::OnFocus(bool focused) {
  if (!Serves(AdFormat::AppOpen) || !focused || !manager().isReadyToShowAppOpen) return;
  Log("Show App Ad");
  // The first armed return only marks the launch.
  if (std::exchange(_hasAppBeenLaunchedOnce, true)) ScheduleAppOpenAd();
}

}  // namespace kk
