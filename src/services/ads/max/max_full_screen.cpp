#include <utility>

#include "engine/core/log.h"
#include "services/ads/max/max_ads_provider.h"

namespace kk {
namespace {

using sdk::AdFormat;

/// The longest wait between loads, as a power of two.
constexpr int kBackoff = 6;
constexpr Seconds kRearmDelay = 1s;

}  // namespace

void MaxAdsProvider::SetUpInterstitial() {
  if (!Serves(AdFormat::Interstitial)) return;
  sdk::MediationEvents events = RevenueEvents("Interstitial", "MAX Applovin: Interstitial revenue paid");
  events.displayFailed = Queued(kCallbackError, [this](const std::string& code) {
    Log("MAX Applovin: Interstitial failed to display with error code: {}", code);
    // Taken out of the slot, or a failing reload would report the same show again.
    Start(ChangeAppOpenStatusToShow(std::exchange(interstitial_.callbacks, {}).onFailed));
    LoadInterstitialAD();
  });
  events.hidden = Queued(kCallbackError, [this] {
    Log("MAX Applovin: Interstitial dismissed");
    Start(ChangeAppOpenStatusToShow(interstitial_.callbacks.onComplete));
    LoadInterstitialAD();
  });
  SetUp(interstitial_, std::move(events));
}

void MaxAdsProvider::SetUpRewarded() {
  if (!Serves(AdFormat::Rewarded)) return;
  sdk::MediationEvents events = RevenueEvents("Rewarded", "MAX Applovin: Rewarded ad revenue paid");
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
    Start(ChangeAppOpenStatusToShow(rewarded_.callbacks.onComplete));
  });
  SetUp(rewarded_, std::move(events));
}

void MaxAdsProvider::SetUp(Slot& slot, sdk::MediationEvents events) {
  events.loaded = Queued(kCallbackError, [&slot] {
    Log("MAX Applovin: {} loaded", slot.label);
    slot.retry.Reset();
  });
  events.loadFailed = Queued(kCallbackError, [this, &slot](const std::string& code) {
    Log("MAX Applovin: {} failed to load with error code: {}", slot.label, code);
    After(Seconds(slot.retry.Fail(kBackoff)), [this, &slot] { Load(slot.format); });
    Start(ChangeAppOpenStatusToShow(slot.callbacks.onFailed));
  });
  sdk::mediatedAds().Subscribe(slot.format, std::move(events));
  Load(slot.format);
}

void MaxAdsProvider::SetUpAppOpen() {
  if (!Serves(AdFormat::AppOpen)) return;
  sdk::MediationEvents events = RevenueEvents("AppOpen");
  events.loaded = Queued(kCallbackError, [this] {
    const bool firstAtStartUp = appOpenCheckForColdStart_ && !manager().isSceneSwitchedForAppOpen;
    if (firstAtStartUp) appOpenCheckForColdStart_ = false;
    ScheduleStartUpAppOpenAd(firstAtStartUp);
  });
  events.hidden = Queued(kCallbackError, [this] {
    Log("OnDismiss App Open Ad...");
    manager().RunArmedMove();
    Start(ChangeAppOpenStatusToShow({}));
    sdk::mediatedAds().Load(AdFormat::AppOpen, UnitId(AdFormat::AppOpen));
  });
  sdk::mediatedAds().Subscribe(AdFormat::AppOpen, std::move(events));
  LoadAppOpenAD();
}

void MaxAdsProvider::Load(AdFormat format) {
  if (Serves(format)) sdk::mediatedAds().Load(format, UnitId(format));
}

bool MaxAdsProvider::IsReady(AdFormat format) const {
  return Serves(format) && sdk::mediatedAds().IsReady(format, UnitId(format));
}

bool MaxAdsProvider::ShowInterstitialAd(const AdCallbacks& callbacks) {
  return Show(interstitial_, callbacks, "MAX Applovin: Interstitial Not ready Yet!");
}

bool MaxAdsProvider::ShowStaticInterstitialAd(const AdCallbacks&) {
  if (Serves(AdFormat::Interstitial)) Log("MAX Applovin: Static Interstitial Not applicable!");
  return false;
}

bool MaxAdsProvider::ShowRewardedAd(const AdCallbacks& callbacks) {
  return Show(rewarded_, callbacks, "MAX Applovin: Reward not ready yet!");
}

bool MaxAdsProvider::Show(Slot& slot, const AdCallbacks& callbacks, std::string_view notReadyLine) {
  if (!Serves(slot.format)) return false;
  if (!IsReady(slot.format)) {
    slot.callbacks = {};
    Log("{}", notReadyLine);
    return false;
  }
  slot.callbacks = callbacks;
  manager().isReadyToShowAppOpen = false;
  sdk::mediatedAds().Show(slot.format, UnitId(slot.format));
  return true;
}

Routine MaxAdsProvider::ChangeAppOpenStatusToShow(AdCallback action) {
  co_await WaitReal(kRearmDelay);
  action("");
  manager().isReadyToShowAppOpen = true;
  if (std::exchange(bannerIsHiddenForAppOpen_, false)) manager().ShowBanner();
}

void MaxAdsProvider::SafelyTryShowAppOpenAd() {
  Try("[MAX] Error trying to show AppOpenAd: ", [this] {
    if (!Serves(AdFormat::AppOpen) || !manager().isReadyToShowAppOpen) return;
    if (!IsReady(AdFormat::AppOpen)) return Log("MAX AppOpenAd not ready.");
    ShowAppOpenIfReady();
  });
}

void MaxAdsProvider::ShowAppOpenIfReady() {
  if (!Serves(AdFormat::AppOpen) || TryReplaceAppOpenAd()) return;
  if (!IsReady(AdFormat::AppOpen) || !manager().isReadyToShowAppOpen) return LoadAppOpenAD();
  manager().isReadyToShowAppOpen = false;
  sdk::mediatedAds().Show(AdFormat::AppOpen, UnitId(AdFormat::AppOpen));
  bannerIsHiddenForAppOpen_ = true;
  manager().HideBanner();
}

void MaxAdsProvider::OnFocus(bool focused) {
  if (!Serves(AdFormat::AppOpen) || !focused || !manager().isReadyToShowAppOpen) return;
  Log("Show App Ad");
  ScheduleAppOpenAdOnReturn();
}

}  // namespace kk
