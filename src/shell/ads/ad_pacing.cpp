/*
 * Lets games ask for interstitials without knowing which services exist in this run. Each function
 * tests the shared instances first, and does nothing or falls back when one is missing. Some
 * routes hand over to a countdown, others show the ad at once.
 */
#include "shell/ads/ad_pacing.h"

#include "engine/core/scene.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytics_manager.h"
#include "shell/ads/scene_ad_manager.h"
#include "shell/ads/show_ad.h"
#include "shell/game_events.h"
#include "shell/persistence.h"

namespace kk::shell {

void CountRound(int every) {
  // With `every` at 3, the counts 3, 6 and 9 ask for an ad. The counter is not set back, and
  // `every` must not be 0.
  if (SceneAdManager::instance && ++SceneAdManager::instance->adCounter % every == 0) AskForAd();
}

void AskForAd() {
  if (SceneAdManager::instance) SceneAdManager::instance->ShowAd(true);
}

void ReloadWithAd() {
  // Both are tested because SceneAdManager::ShowAd returns without reloading when there is no ads
  // manager, and the player would be left in the finished scene.
  if (SceneAdManager::instance && AdsManager::Instance) {
    SceneAdManager::instance->ShowAd(false);
  } else {
    scenes::Reload();
  }
}

void OpenAdCountdown() {
  if (ShowAd::Instance) ShowAd::Instance->EnableAdPanel();
}

bool ShowInterstitialNow() {
  const bool available = InterstitialAvailable();
  if (available) AdsManager::Instance->ShowInterstitial();
  ReportInterstitial(available);
  return available;
}

bool InterstitialAvailable() {
  const auto ads = AdsManager::Instance;
  // True implies that the ads manager exists, so callers use its instance without another test.
  return ads && ads->CheckInterstitialIsAvailable();
}

bool ShowInterstitialOrTell() {
  if (!InterstitialAvailable()) {
    GameFirebaseEvent::AdFailedToShow();
    return false;
  }
  AdsManager::Instance->ShowInterstitial();
  GameFirebaseEvent::ShownAd();
  return true;
}

void ReportInterstitial(bool available) {
  const auto reporter = FirebaseRemoteConfigController::Instance;
  if (!reporter) return;
  if (available) {
    reporter->OnInterstitialLoadEvent();
  } else {
    reporter->OnInterstitialFailEvent();
  }
}

void CheckConnection() {
  if (const auto ads = AdsManager::Instance) ads->CheckInternetConnectionStatus();
}

void FirebaseRemoteConfigController::OnCreate() { KeepLatest(Instance, *this); }

void FirebaseRemoteConfigController::OnInterstitialLoadEvent() {
  AnalyticsManager::TriggerFirebaseEvent(fmt::format("Interstitial Ad Load {}", ++adCount_));
}

void FirebaseRemoteConfigController::OnInterstitialFailEvent() {
  AnalyticsManager::TriggerFirebaseEvent("Interstitial Ad Fail ");
}

}  // namespace kk::shell
