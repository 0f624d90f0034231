/*
 * Loads app-open ads, shows them on a return to the app and prepares the next one. The manager's
 * `isReadyToShowAppOpen` gates every show: ShowAppOpenAD lowers it, and EnableAppOpenCheck raises
 * it again after an ad has closed. A close also requests the next ad, and a failed load schedules
 * another try. The first ad of a run may instead be scheduled at start-up, from the answer to its
 * load.
 */
#include "engine/core/log.h"
#include "services/ads/admob/admob_ads_provider.h"

namespace kk {
namespace {

using sdk::AdFormat;

/// The longest wait between loads, as a power of two.
constexpr int kAppOpenBackoff = 4;

constexpr AdMobAdsProvider::LoadLines kAppOpenLoad{
    .loaded = "App open ad loaded with response : ",
    .failed = "App open ad failed to load an ad with error : ",
    .neither = "Unexpected error: App open ad load event fired with  null ad and null error.",
};

// There is no closed line, because OnAppOpenAnswer replaces that handler with one that logs for
// itself.
constexpr AdMobAdsProvider::EventLines kAppOpenLines{
    .paid = "App open ad paid {0} {1}.",
    .impression = "App open ad recorded an impression.",
    .clicked = "App open ad was clicked.",
    .opened = "App open ad full screen content opened.",
    .failedToOpen = "App open ad failed to open full screen content with error : ",
};

}  // namespace

void AdMobAdsProvider::LoadAppOpenAD() {
  if (!Serves(AdFormat::AppOpen)) return;
  // Drops the held ad even if it was never shown. The field is emptied first, so it never points
  // to a destroyed ad.
  if (_appOpenAd) std::exchange(_appOpenAd, nullptr)->Destroy();
  Log("Loading app open ad.");
  const auto& ids = manager().admobAppOpenID;
  if (ids.empty()) return Log("App Open ID is empty...");
  // The list may have become shorter since the last ad.
  if (_appOpenTierIndex >= ids.size()) _appOpenTierIndex = 0;
  sdk::directAds().Load(AdFormat::AppOpen, UnitId(AdFormat::AppOpen, ids[_appOpenTierIndex]),
                        Queued(kCallbackError, [this](const sdk::AdLoad& load) { OnAppOpenAnswer(load); }));
}

void AdMobAdsProvider::OnAppOpenAnswer(const sdk::AdLoad& load) {
  if (!Accept(_appOpenAd, load, kAppOpenLoad)) {
    // Unlike the other kinds, this one counts its failures for the whole run.
    After(Seconds(RetryDelay(_appOpenRetryAttempt, kAppOpenBackoff)), &AdMobAdsProvider::LoadAppOpenAD);
    Log("App Open ad loading after : {0}", _appOpenRetryAttempt);
    return;
  }
  // The turn passes on only after a success, so a failed load tries the same id again. With three
  // ids the index goes 0, 1, 2, 0. If the list was emptied meanwhile, it returns to 0.
  if (++_appOpenTierIndex >= manager().admobAppOpenID.size()) _appOpenTierIndex = 0;
  sdk::AdEvents events = LoggedEvents(kAppOpenLines, [this] { return _appOpenAd.get(); });
  events.closed = Queued(kCrashPrevented, [this] { OnAppOpenClosed(); });
  _appOpenAd->SetEvents(std::move(events));
  // Only the first ad of the run, and only while the boot scene is up, shows without a return to the app.
  const bool firstAtStartUp = !_showAppOpenOnFirstOpen && !manager().isSceneSwitchedForAppOpen;
  if (firstAtStartUp) _showAppOpenOnFirstOpen = true;
  ScheduleStartUpAppOpenAd(firstAtStartUp);
}

void AdMobAdsProvider::OnAppOpenClosed() {
  Log("App open ad full screen content closed.");
  // The flag stays down during this delay, so OnFocus ignores the focus regained as the ad closes.
  After(kRearmDelay, &AdMobAdsProvider::EnableAppOpenCheck);
  manager().RunArmedMove();
  LoadAppOpenAD();
}

void AdMobAdsProvider::SafelyTryShowAppOpenAd() {
  Try("[AdMob] Error trying to show AppOpenAd: ", [this] {
    if (!AdsManager::Instance || !manager().isReadyToShowAppOpen) return;
    // An ad that is not ready is only logged here. Going on to ShowAppOpenAD would start a new
    // load and drop the held ad.
    if (!_appOpenAd || !_appOpenAd->CanShow()) return Log("AppOpenAd not ready.");
    ShowAppOpenAD();
  });
}

void AdMobAdsProvider::ShowAppOpenAD() {
  if (!Serves(AdFormat::AppOpen)) return;
  AdsManager& ads = manager();
  if (ads.IsAppOpenAdReplacedWithStaticInterstitial() && ads.isReadyToShowAppOpen) {
    Log("AppOpen ad replaced with static Interstitial...");
    ads.ShowStaticInterstitialForAppOpen({ads, &AdsManager::HideLoadingForInterstitial});
    ads.isReadyToShowAppOpen = false;
    return;
  }
  if (!ads.isReadyToShowAppOpen || !_appOpenAd || !_appOpenAd->CanShow()) {
    LoadAppOpenAD();
    return LogError("App open ad is not ready yet.");
  }
  // Lowered before the ad opens, so that focus changes caused by the ad itself do not schedule
  // another one.
  ads.isReadyToShowAppOpen = false;
  Log("Showing App Open AD");
  ads.HideBanner();
  _appOpenAd->Show();
}

void AdMobAdsProvider::OnFocus(bool focused) {
  // A return while unarmed leaves here, before the launch mark is touched, so it does not count as
  // the first one.
  if (!focused || !AdsManager::Instance || !manager().isReadyToShowAppOpen) return;
  Log("Galdo: Inside Application Focus...");
  // The first armed return only marks the launch.
  if (!std::exchange(_hasAppBeenLaunchedOnce, true)) return;
  Log("Galdo: Inside Application Focus after cold start...");
  ScheduleAppOpenAd();
}

void AdMobAdsProvider::EnableAppOpenCheck() {
  Log("MY LOG: Activating App Open Check");
  manager().isReadyToShowAppOpen = true;
  // App-open ads are armed again under any placement setting, but the banner and the other loads
  // follow only when all placements are in use.
  if (!LoadsAllPlacements()) return;
  manager().ShowBanner();
  LoadRewardedAD();
  LoadInterstitialAD();
  LoadStaticInterstitialAD();
}

}  // namespace kk
