/*
 * Runs the full-screen countdown before an interstitial and keeps the play-time clocks. ShowAd
 * either starts the countdown routine or, with no ad ready, clears the overlay at once. Touches
 * are locked through a shared flag for the length of the count, so each way out has to pass
 * through Reset. The clocks are static and run on across scenes.
 */
#include "shell/ads/scene_ad_manager.h"

#include "engine/core/scene.h"
#include "engine/storage/store.h"
#include "engine/ui/text.h"
#include "kit/sounds.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytics_manager.h"
#include "shell/ads/ad_pacing.h"
#include "shell/gates.h"
#include "shell/home.h"
#include "shell/persistence.h"
#include "shell/scene_names.h"
#include "shell/shared_state.h"
#include "shell/sound/sound_manager.h"

namespace kk::shell {
namespace {

constexpr int kCountFrom = 3;
constexpr int kSecondsBetweenReports = 15;

}  // namespace

void SceneAdManager::OnCreate() { KeepFirst(instance, *this); }

void SceneAdManager::OnStart() {
  constexpr Seconds kReportInterval{kSecondsBetweenReports};
  Every(kReportInterval, kReportInterval, &SceneAdManager::ReportPlayTime);
  // Needs no `this`, as the clock is static. HomeButton reports it.
  Every(1s, 1s, [] { ++_totalTime; });
  Log("CheckInternetConnectivity");
  if (scenes::Active().name() != kMenuScene) CheckConnection();
}

void SceneAdManager::ReportPlayTime() {
  // Added before the report, so the first one says 15. The scene name is just where the player is
  // at that moment, while the sum covers all scenes so far.
  _timer += kSecondsBetweenReports;
  AnalyticsManager::TriggerFirebaseEvent(fmt::format("{}Playing Time{}", scenes::Active().name(), _timer));
}

void SceneAdManager::ShowAd(bool stay) {
  // Without an ads manager not even the reloading kind reloads. ReloadWithAd handles that case
  // before it calls here.
  if (!AdsManager::Instance) return;
  const bool available = InterstitialAvailable();
  if (available) {
    Start(CountDown(stay));
  } else {
    // Also needed when no countdown ran here, because a game may have put the overlay up with a
    // count of its own.
    Reset();
    if (!stay) scenes::Reload();
  }
  ReportInterstitial(available);
}

Routine SceneAdManager::CountDown(bool stay) {
  if (!stay) _totalTime = 0;
  StaticScript::canTouchItem = false;
  loadingAdGameObject->SetActive(true);
  // Shows 3, 2 and 1 for a second each. There is no 0: the ad is asked for as the last second
  // ends.
  for (int count = kCountFrom; count > 0; --count) {
    loadingAdTimerGameObject->SetText(std::to_string(count));
    kit::PlaySound("shell/countdown");
    co_await WaitReal(1s);
  }
  // The staying kind lifts its overlay as the ad comes; the reloading kind before, as the scene goes with it.
  if (stay) {
    ShowInterstitial();
    Reset();
  } else {
    Reset();
    ShowInterstitial();
    scenes::Reload();
  }
}

void SceneAdManager::ShowInterstitial() {
  // Looked up again, since three seconds have passed since ShowAd tested it.
  if (const auto ads = AdsManager::Instance) ads->ShowInterstitial();
}

void SceneAdManager::Reset() {
  StaticScript::canTouchItem = true;
  loadingAdGameObject->SetActive(false);
}

void SceneAdManager::HomeButton() {
  const std::string& scene = scenes::Active().name();
  if (AudioManager::instance) AudioManager::instance->clickSound();
  AnalyticsManager::TriggerFirebaseEvent(fmt::format("{}Exit Time{}sec", scene, _totalTime));
  RestoreDefaults();
  store::SetInt("NailHit", 0);
  scenes::Load(kMenuScene);
  SceneNameSave::isFlowBackFromHome = false;
  AnalyticsManager::TriggerFirebaseEvent(scene + " Home Button Clicked");
  store::AddInt("ActivityCount", 1);
}

}  // namespace kk::shell
