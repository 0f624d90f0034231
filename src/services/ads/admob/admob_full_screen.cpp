#include "engine/core/log.h"
#include "services/ads/admob/admob_ads_provider.h"

namespace kk {
namespace {

using sdk::AdFormat;

// The longest wait between loads, as a power of two.
constexpr int kInterstitialBackoff = 2;
constexpr int kStaticErrorBackoff = 4;
constexpr int kStaticEmptyBackoff = 3;
constexpr int kRewardedBackoff = 4;

constexpr Seconds kRearmAfterReward = 2s;

std::string EmptyAnswerLine(std::string_view label) {
  return fmt::format("Unexpected error: {} load event fired with null ad and null error.", label);
}

}  // namespace

bool AdMobAdsProvider::CheckInterstitialIsAvailable() const {
  return Serves(AdFormat::Interstitial) && interstitial_.CanShow();
}

bool AdMobAdsProvider::CheckStaticInterstitialIsAvailable() const { return staticInterstitial_.CanShow(); }

bool AdMobAdsProvider::CheckRewardIsAvailable() const {
  return Serves(AdFormat::Rewarded) && rewarded_.CanShow();
}

void AdMobAdsProvider::LoadInterstitialAD() {
  if (!Serves(AdFormat::Interstitial)) return;
  LoadInterstitial(interstitial_, "Loading interstitial ad.", manager().admobInterstitialID,
                   &AdMobAdsProvider::OnInterstitialAnswer);
}

void AdMobAdsProvider::LoadStaticInterstitialAD() {
  LoadInterstitial(staticInterstitial_, "Loading static interstitial ad.",
                   manager().admobStaticInterstitialID, &AdMobAdsProvider::OnStaticInterstitialAnswer);
}

void AdMobAdsProvider::LoadInterstitial(Slot& slot, std::string_view loadingLine,
                                        const std::vector<std::string>& ids,
                                        void (AdMobAdsProvider::*onAnswer)(const sdk::AdLoad&)) {
  if (slot.CanShow()) return Log("Interstitial Ad already loaded and ready to show...");
  if (slot.ad) slot.ad->Destroy();
  Log("{}", loadingLine);
  if (ids.empty()) return Log("Interstitial ID is empty...");
  sdk::directAds().Load(AdFormat::Interstitial, UnitId(AdFormat::Interstitial, ids.front()),
                        OnMainThread(*this, onAnswer));
}

void AdMobAdsProvider::OnInterstitialAnswer(const sdk::AdLoad& load) {
  if (AcceptInterstitial(interstitial_, load)) return;
  After(Seconds(interstitial_.retry.Fail(kInterstitialBackoff)), &AdMobAdsProvider::LoadInterstitialAD);
  LogError("Interstitial ad loading after : {}", interstitial_.retry.attempts());
}

void AdMobAdsProvider::OnStaticInterstitialAnswer(const sdk::AdLoad& load) {
  if (AcceptInterstitial(staticInterstitial_, load)) return;
  const int wait = staticInterstitial_.retry.Fail(load.error ? kStaticErrorBackoff : kStaticEmptyBackoff);
  After(Seconds(wait), &AdMobAdsProvider::LoadStaticInterstitialAD);
}

bool AdMobAdsProvider::AcceptInterstitial(Slot& slot, const sdk::AdLoad& load) {
  if (!Accept(slot, load, EmptyAnswerLine(slot.label))) return false;
  slot.retry.Reset();

  sdk::AdEvents events = LoggedEvents(slot);
  events.closed = Queued(kCallbackError, [this, label = slot.label] {
    Log("{} ad full screen content closed.", label);
    // A game callback that fails leaves the slots set and app-open ads unarmed.
    interstitialCallbacks_.onComplete(fmt::format("{} Shown", label));
    interstitialCallbacks_ = {};
    After(kRearmDelay, &AdMobAdsProvider::EnableAppOpenCheck);
  });
  events.failedToOpen = Queued(kCallbackError, [this, label = slot.label](const std::string& error) {
    LogError("{} ad failed to open full screen content with error : {}", label, error);
    interstitialCallbacks_.onFailed(fmt::format("{} Failed To Show", label));
    interstitialCallbacks_ = {};
  });
  slot.ad->SetEvents(std::move(events));
  return true;
}

bool AdMobAdsProvider::ShowInterstitialAd(const AdCallbacks& callbacks) {
  if (!CheckInterstitialIsAvailable()) {
    LoadInterstitialAD();
    return false;
  }
  ShowInterstitial(interstitial_, callbacks);
  return true;
}

bool AdMobAdsProvider::ShowStaticInterstitialAd(const AdCallbacks& callbacks) {
  if (!CheckStaticInterstitialIsAvailable()) return false;
  ShowInterstitial(staticInterstitial_, callbacks);
  return true;
}

void AdMobAdsProvider::ShowInterstitial(Slot& slot, const AdCallbacks& callbacks) {
  interstitialCallbacks_ = callbacks;
  manager().isReadyToShowAppOpen = false;
  Log("Showing {} AD", slot.label);
  slot.ad->Show();
}

void AdMobAdsProvider::LoadRewardedAD() {
  if (!Serves(AdFormat::Rewarded)) return;
  if (rewarded_.CanShow()) return Log("Rewarded Ad already loaded and ready to show...");
  if (rewarded_.ad) {
    Log("Destroying rewarded ad.");
    std::exchange(rewarded_.ad, nullptr)->Destroy();
  }
  Log("Loading rewarded ad.");
  const auto& ids = manager().admobRewardedID;
  if (ids.empty()) return Log("Rewarded ID is empty...");
  sdk::directAds().Load(AdFormat::Rewarded, UnitId(AdFormat::Rewarded, ids.front()),
                        Queued(kCallbackError, [this](const sdk::AdLoad& load) { OnRewardedAnswer(load); }));
}

void AdMobAdsProvider::OnRewardedAnswer(const sdk::AdLoad& load) {
  if (Accept(rewarded_, load, EmptyAnswerLine(rewarded_.label))) {
    rewarded_.retry.Reset();
    rewarded_.ad->SetEvents(LoggedEvents(rewarded_));
    return;
  }
  const int wait = rewarded_.retry.Fail(kRewardedBackoff);
  After(Seconds(wait), &AdMobAdsProvider::LoadRewardedAD);
  LogError("Rewarded ad loading after : {}", wait);
}

bool AdMobAdsProvider::ShowRewardedAd(const AdCallbacks& callbacks) {
  if (!Serves(AdFormat::Rewarded)) return false;
  if (!rewarded_.CanShow()) {
    LogError("Rewarded ad is not ready yet.");
    LoadRewardedAD();
    return false;
  }
  manager().isReadyToShowAppOpen = false;
  rewarded_.ad->Show(Queued(kCallbackError, [this, onComplete = callbacks.onComplete] {
    onComplete("Rewarded Completed");
    After(kRearmAfterReward, &AdMobAdsProvider::EnableAppOpenCheck);
  }));
  return true;
}

}  // namespace kk
