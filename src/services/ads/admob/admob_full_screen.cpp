/*
 * Loads and shows AdMob's three kinds of full-screen ad: interstitial, static interstitial and
 * rewarded. A load passes through StartLoad to `sdk::directAds()`, and its answer either binds
 * events to the new ad or schedules the same load again after a wait from RetryDelay. The two
 * interstitial kinds share one set of callback slots, filled just before the ad is shown and
 * emptied once it has closed or failed to open. A rewarded ad instead carries its callback inside
 * the handler given to Show.
 */
#include "engine/core/log.h"
#include "services/ads/admob/admob_ads_provider.h"

namespace kk {
namespace {

using sdk::AdFormat;
using Lines = AdMobAdsProvider::EventLines;
using LoadLines = AdMobAdsProvider::LoadLines;

// The longest wait between loads, as a power of two.
constexpr int kInterstitialBackoff = 2;
// After an error the wait can reach 2^4 = 16 s, against 2^2 = 4 s for the ordinary interstitial.
constexpr int kStaticErrorBackoff = 4;
constexpr int kStaticEmptyBackoff = 3;
constexpr int kRewardedBackoff = 4;

// Counted from the moment the reward is earned, not from the ad's closing, because ShowRewardedAd
// starts it inside the reward handler.
constexpr Seconds kRearmAfterReward = 2s;

constexpr LoadLines kInterstitialLoad{
    .alreadyLoaded = "Interstitial Ad already loaded and ready to show...",
    .loading = "Loading interstitial ad.",
    .empty = "Interstitial ID is empty...",
    .loaded = "Interstitial ad loaded with response : ",
    .failed = "Interstitial ad failed to load an ad with error : ",
    .neither = "Unexpected error: Interstitial load event fired with null ad and null error.",
};
constexpr LoadLines kStaticInterstitialLoad{
    .alreadyLoaded = "Interstitial Ad already loaded and ready to show...",
    .loading = "Loading static interstitial ad.",
    .empty = "Interstitial ID is empty...",
    .loaded = "Static Interstitial ad loaded with response : ",
    .failed = "Static Interstitial ad failed to load an ad with error : ",
    .neither = "Unexpected error: Static Interstitial load event fired with null ad and null error.",
};
// Of the three sets only this one has a `destroying` line, and StartLoad uses that text as a
// switch: when it is not empty, the field is also emptied before the old ad is destroyed.
constexpr LoadLines kRewardedLoad{
    .alreadyLoaded = "Rewarded Ad already loaded and ready to show...",
    .destroying = "Destroying rewarded ad.",
    .loading = "Loading rewarded ad.",
    .empty = "Rewarded ID is empty...",
    .loaded = "Rewarded ad loaded with response : ",
    .failed = "Rewarded ad failed to load an ad with error : ",
    .neither = "Unexpected error: Rewarded load event fired with null ad and null error.",
};

constexpr Lines kInterstitialLines{
    .paid = "Interstitial ad paid {0} {1}.",
    .impression = "Interstitial ad recorded an impression.",
    .clicked = "Interstitial ad was clicked.",
    .opened = "Interstitial ad full screen content opened.",
    .closed = "Interstitial ad full screen content closed.",
    .failedToOpen = "Interstitial ad failed to open full screen content with error : ",
};
constexpr Lines kStaticInterstitialLines{
    .paid = "Static Interstitial ad paid {0} {1}.",
    .impression = "Static Interstitial ad recorded an impression.",
    .clicked = "Static Interstitial ad was clicked.",
    .opened = "Static Interstitial ad full screen content opened.",
    .closed = "Static Interstitial ad full screen content closed.",
    .failedToOpen = "Static Interstitial ad failed to open full screen content with error : ",
};
constexpr Lines kRewardedLines{
    .paid = "Rewarded ad paid {0} {1}.",
    .impression = "Rewarded ad recorded an impression.",
    .clicked = "Rewarded ad was clicked.",
    .opened = "Rewarded ad full screen content opened.",
    .closed = "Rewarded ad full screen content closed.",
    .failedToOpen = "Rewarded ad failed to open full screen content with error : ",
};

}  // namespace

// Once interstitials are given to another network, an ad already loaded here is no longer offered.
// The null test must stay ahead of CanShow, since the field can be empty.
bool AdMobAdsProvider::CheckInterstitialIsAvailable() const {
  return Serves(AdFormat::Interstitial) && _interstitialAd && _interstitialAd->CanShow();
}

// There is no Serves test here, nor in the load and show of this kind, so a static interstitial
// stays available even when the interstitial setting names another network.
bool AdMobAdsProvider::CheckStaticInterstitialIsAvailable() const {
  return _staticInterstitialAd && _staticInterstitialAd->CanShow();
}

bool AdMobAdsProvider::CheckRewardIsAvailable() const {
  return Serves(AdFormat::Rewarded) && _rewardedAd && _rewardedAd->CanShow();
}

// Returns true only when the caller should send a request. It refuses when the ad held can still
// be shown, which a new load would waste, and when `ids` is empty. An ad that can no longer be
// shown is destroyed on the way. The callers index `ids` right after a true result, so that result
// must keep meaning that the list is not empty.
bool AdMobAdsProvider::StartLoad(FullScreenAd& field, const LoadLines& lines,
                                 const std::vector<std::string>& ids) {
  if (field) {
    if (field->CanShow()) {
      Log("{}", lines.alreadyLoaded);
      return false;
    }
    if (!lines.destroying.empty()) {
      Log("{}", lines.destroying);
      // The field is emptied before Destroy runs, so code that reads it from then on finds null.
      // The other branch leaves the handle in place.
      std::exchange(field, nullptr)->Destroy();
    } else {
      field->Destroy();
    }
  }
  // Logged ahead of the id check, so an empty list writes this line and the `empty` one.
  Log("{}", lines.loading);
  if (!ids.empty()) return true;
  Log("{}", lines.empty);
  return false;
}

void AdMobAdsProvider::LoadInterstitialAD() {
  if (!Serves(AdFormat::Interstitial)) return;
  const auto& ids = manager().admobInterstitialID;
  if (!StartLoad(_interstitialAd, kInterstitialLoad, ids)) return;
  // StartLoad vouches for one id, which covers tier index 0; an index of 1 would need two ids in
  // the list.
  sdk::directAds().Load(AdFormat::Interstitial, UnitId(AdFormat::Interstitial, ids[_interstitialTierIndex]),
                        OnMainThread(*this, &AdMobAdsProvider::OnInterstitialAnswer));
}

void AdMobAdsProvider::LoadStaticInterstitialAD() {
  const auto& ids = manager().admobStaticInterstitialID;
  if (!StartLoad(_staticInterstitialAd, kStaticInterstitialLoad, ids)) return;
  sdk::directAds().Load(AdFormat::Interstitial,
                        UnitId(AdFormat::Interstitial, ids[_staticInterstitialTierIndex]),
                        OnMainThread(*this, &AdMobAdsProvider::OnStaticInterstitialAnswer));
}

void AdMobAdsProvider::OnInterstitialAnswer(const sdk::AdLoad& load) {
  if (Accept(_interstitialAd, load, kInterstitialLoad)) {
    // Without the reset, the first failure after a success would carry on from the old count
    // instead of starting a new series.
    _interstitialRetryAttempt = 0;
    BindInterstitialEvents(_interstitialAd, kInterstitialLines, "Interstitial Shown",
                           "Interstitial Failed To Show");
    return;
  }
  const int wait = RetryDelay(_interstitialRetryAttempt, kInterstitialBackoff);
  // The retry goes through every check of LoadInterstitialAD again, so the chain ends by itself
  // once another network serves interstitials, the id list is empty or a showable ad is held.
  After(Seconds(wait), &AdMobAdsProvider::LoadInterstitialAD);
  LogError("Interstitial ad loading after : {}", _interstitialRetryAttempt);
}

void AdMobAdsProvider::OnStaticInterstitialAnswer(const sdk::AdLoad& load) {
  if (Accept(_staticInterstitialAd, load, kStaticInterstitialLoad)) {
    _staticInterstitialRetryAttempt = 0;
    BindInterstitialEvents(_staticInterstitialAd, kStaticInterstitialLines, "Static Interstitial Shown",
                           "Static Interstitial Failed To Show");
    return;
  }
  // One count for both kinds of failure; an empty answer waits at most 8 s.
  const int wait =
      RetryDelay(_staticInterstitialRetryAttempt, load.error ? kStaticErrorBackoff : kStaticEmptyBackoff);
  After(Seconds(wait), &AdMobAdsProvider::LoadStaticInterstitialAD);
}

// `field` is captured by reference and read when an event fires, so it must be a member such as
// `_interstitialAd`, not a local variable. `shown` and `failed` are the texts handed to the game's
// callbacks, for example "Static Interstitial Shown". Events are set on the ad object, so a newly
// accepted ad has to be bound again.
void AdMobAdsProvider::BindInterstitialEvents(FullScreenAd& field, const EventLines& lines, std::string shown,
                                              std::string failed) {
  sdk::AdEvents events = LoggedEvents(lines, [&field] { return field.get(); });
  events.closed = Queued(kCallbackError, [this, closed = lines.closed, shown] {
    Log("{}", closed);
    // A game callback that fails leaves the slots set and app-open ads unarmed.
    _onCompleteInterstitialAdCallBack(shown);
    ClearInterstitialCallbacks();
    After(kRearmDelay, &AdMobAdsProvider::EnableAppOpenCheck);
  });
  events.failedToOpen =
      Queued(kCallbackError, [this, failedToOpen = lines.failedToOpen, failed](const std::string& error) {
        LogError("{}{}", failedToOpen, error);
        _onFailedInterstitialAdCallBack(failed);
        ClearInterstitialCallbacks();
      });
  field->SetEvents(std::move(events));
}

// One set of slots serves both interstitial kinds, so emptying it keeps the callbacks of one
// showing from being called by the next.
void AdMobAdsProvider::ClearInterstitialCallbacks() {
  _onCompleteInterstitialAdCallBack = {};
  _onFailedInterstitialAdCallBack = {};
  _onSkippedInterstitialAdCallBack = {};
}

bool AdMobAdsProvider::ShowInterstitialAd(const AdCallbacks& callbacks) {
  if (!Serves(AdFormat::Interstitial)) return false;
  if (!CheckInterstitialIsAvailable()) {
    // The callbacks are not kept for the ad that this load may bring: the caller gets false and
    // has to ask again.
    LoadInterstitialAD();
    return false;
  }
  ShowInterstitial(*_interstitialAd, callbacks, "Showing Interstitial AD");
  return true;
}

bool AdMobAdsProvider::ShowStaticInterstitialAd(const AdCallbacks& callbacks) {
  // Unlike the ordinary interstitial, a miss starts no load here.
  if (!CheckStaticInterstitialIsAvailable()) return false;
  ShowInterstitial(*_staticInterstitialAd, callbacks, "Showing Static Interstitial AD");
  return true;
}

void AdMobAdsProvider::ShowInterstitial(sdk::FullScreenAd& ad, const AdCallbacks& callbacks,
                                        std::string_view showingLine) {
  // The slots are filled before Show because the ad's events read them, and the flag is cleared
  // first so that no app-open ad is let through while this one is up.
  _onCompleteInterstitialAdCallBack = callbacks.onCompleteCallBack;
  _onFailedInterstitialAdCallBack = callbacks.onFailedCallBack;
  _onSkippedInterstitialAdCallBack = callbacks.onSkippedCallBack;
  manager().isReadyToShowAppOpen = false;
  Log("{}", showingLine);
  ad.Show();
}

void AdMobAdsProvider::LoadRewardedAD() {
  if (!Serves(AdFormat::Rewarded)) return;
  const auto& ids = manager().admobRewardedID;
  if (!StartLoad(_rewardedAd, kRewardedLoad, ids)) return;
  sdk::directAds().Load(AdFormat::Rewarded, UnitId(AdFormat::Rewarded, ids[_rewardTierIndex]),
                        Queued(kCallbackError, [this](const sdk::AdLoad& load) { OnRewardedAnswer(load); }));
}

void AdMobAdsProvider::OnRewardedAnswer(const sdk::AdLoad& load) {
  if (Accept(_rewardedAd, load, kRewardedLoad)) {
    _rewardedRetryAttempt = 0;
    // These events only log. The game hears of the reward through the handler that ShowRewardedAd
    // passes to Show.
    _rewardedAd->SetEvents(LoggedEvents(kRewardedLines, [this] { return _rewardedAd.get(); }));
    return;
  }
  const int wait = RetryDelay(_rewardedRetryAttempt, kRewardedBackoff);
  After(Seconds(wait), &AdMobAdsProvider::LoadRewardedAD);
  LogError("Rewarded ad loading after : {}", wait);
}

bool AdMobAdsProvider::ShowRewardedAd(const AdCallbacks& callbacks) {
  if (!Serves(AdFormat::Rewarded)) return false;
  if (!CheckRewardIsAvailable()) {
    LogError("Rewarded ad is not ready yet.");
    LoadRewardedAD();
    return false;
  }
  manager().isReadyToShowAppOpen = false;
  // The complete callback is copied into the handler, because `callbacks` is only a reference and
  // may be gone by the time the reward is earned.
  _rewardedAd->Show(Queued(kCallbackError, [this, onComplete = callbacks.onCompleteCallBack] {
    onComplete("Rewarded Completed");
    After(kRearmAfterReward, &AdMobAdsProvider::EnableAppOpenCheck);
  }));
  return true;
}

}  // namespace kk
