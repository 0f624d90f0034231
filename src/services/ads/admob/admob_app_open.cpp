#include "engine/core/log.h"
#include "services/ads/admob/admob_ads_provider.h"

namespace kk {
namespace {

using sdk::AdFormat;

/// The longest wait between loads, as a power of two.
constexpr int kAppOpenBackoff = 4;

}  // namespace

void AdMobAdsProvider::LoadAppOpenAD() {
  if (!Serves(AdFormat::AppOpen)) return;
  if (appOpen_.ad) std::exchange(appOpen_.ad, nullptr)->Destroy();
  Log("Loading app open ad.");
  const auto& ids = manager().admobAppOpenID;
  if (ids.empty()) return Log("App Open ID is empty...");
  appOpenTierIndex_ %= ids.size();
  sdk::directAds().Load(AdFormat::AppOpen, UnitId(AdFormat::AppOpen, ids[appOpenTierIndex_]),
                        Queued(kCallbackError, [this](const sdk::AdLoad& load) { OnAppOpenAnswer(load); }));
}

void AdMobAdsProvider::OnAppOpenAnswer(const sdk::AdLoad& load) {
  if (!Accept(appOpen_, load,
              "Unexpected error: App open ad load event fired with  null ad and null error.")) {
    // Unlike the other kinds, this one counts its failures for the whole run.
    After(Seconds(appOpen_.retry.Fail(kAppOpenBackoff)), &AdMobAdsProvider::LoadAppOpenAD);
    Log("App Open ad loading after : {}", appOpen_.retry.attempts());
    return;
  }
  ++appOpenTierIndex_;
  sdk::AdEvents events = LoggedEvents(appOpen_);
  events.closed = Queued(kCrashPrevented, [this] { OnAppOpenClosed(); });
  appOpen_.ad->SetEvents(std::move(events));
  // Only the first ad of the run, and only while the boot scene is up, shows without a return to the app.
  const bool firstAtStartUp = !showAppOpenOnFirstOpen_ && !manager().isSceneSwitchedForAppOpen;
  if (firstAtStartUp) showAppOpenOnFirstOpen_ = true;
  ScheduleStartUpAppOpenAd(firstAtStartUp);
}

void AdMobAdsProvider::OnAppOpenClosed() {
  Log("App open ad full screen content closed.");
  After(kRearmDelay, &AdMobAdsProvider::EnableAppOpenCheck);
  manager().RunArmedMove();
  LoadAppOpenAD();
}

void AdMobAdsProvider::SafelyTryShowAppOpenAd() {
  Try("[AdMob] Error trying to show AppOpenAd: ", [this] {
    if (!AdsManager::Instance || !manager().isReadyToShowAppOpen) return;
    if (!appOpen_.CanShow()) return Log("AppOpenAd not ready.");
    ShowAppOpenAD();
  });
}

void AdMobAdsProvider::ShowAppOpenAD() {
  if (!Serves(AdFormat::AppOpen) || TryReplaceAppOpenAd()) return;
  if (!manager().isReadyToShowAppOpen || !appOpen_.CanShow()) {
    LoadAppOpenAD();
    return LogError("App open ad is not ready yet.");
  }
  manager().isReadyToShowAppOpen = false;
  Log("Showing App Open AD");
  manager().HideBanner();
  appOpen_.ad->Show();
}

void AdMobAdsProvider::OnFocus(bool focused) {
  if (!focused || !manager().isReadyToShowAppOpen) return;
  Log("Galdo: Inside Application Focus...");
  if (ScheduleAppOpenAdOnReturn()) Log("Galdo: Inside Application Focus after cold start...");
}

void AdMobAdsProvider::EnableAppOpenCheck() {
  Log("MY LOG: Activating App Open Check");
  manager().isReadyToShowAppOpen = true;
  if (!LoadsAllPlacements()) return;
  manager().ShowBanner();
  LoadRewardedAD();
  LoadInterstitialAD();
  LoadStaticInterstitialAD();
}

}  // namespace kk
