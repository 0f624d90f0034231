#include "support/ads.h"

#include <stdexcept>

#include "engine/storage/data_files.h"
#include "sdk/local/cards.h"
#include "sdk/local/local_sdk.h"
#include "services/ads/ads_manager.h"

namespace kk {
namespace {

/// The providers call back, and ask for the next ad, up to a second after an ad has closed.
constexpr Seconds kSettleTime = 1.1s;
/// The shell's locks open up to this long after the reward.
constexpr Seconds kUnlockTime = 0.5s;
/// Longer than the longest wait between loads.
constexpr Seconds kLoadLimit = 70s;

void WatchAndClose(playtest::Driver& app, Seconds watchTime) {
  if (!app.WaitUntil(AdOnScreen)) throw std::runtime_error("no full-screen ad appeared");
  app.Wait(watchTime);
  app.Tap(fmt::format("{}/Close", sdk::kAdCardName));
  app.Wait(kSettleTime);
}

}  // namespace

void WaitForAds(playtest::Driver& app) {
  const auto ready = [] {
    const Ref<AdsManager> ads = AdsManager::Instance;
    return ads && ads->CheckInterstitialIsAvailable() && ads->CheckRewardIsAvailable();
  };
  if (!app.WaitUntil(ready, kLoadLimit)) throw std::runtime_error("the ads did not load");
}

bool AdOnScreen() { return sdk::AdCardOnScreen(); }

void CloseAd(playtest::Driver& app) { WatchAndClose(app, 0.1s); }

void FinishAd(playtest::Driver& app) {
  WatchAndClose(app, sdk::kRewardTime + 0.1s);
  app.Wait(kUnlockTime);
}

void SetAdsAvailable(bool available) {
  sdk::Local().directAds.available = available;
  sdk::Local().mediatedAds.available = available;
}

void SetRemoteConfig(std::string_view json) { files::Write(sdk::kRemoteConfigFile, json); }

}  // namespace kk
