/*
 * Times the regular interstitial, runs a short countdown for one shown on request, and pays out
 * rewarded ads after a delay. OnFrame lowers _remainingTime and shows the timers as it nears zero.
 * The countdown on request borrows the short timer, so it disables the component until it is done.
 */
#include "arcade/fruit_merge/interface/ads_loading.h"

#include "arcade/fruit_merge/interface/ui_manager.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytics_manager.h"
#include "shell/ads/ad_pacing.h"
#include "shell/ads/remote_config.h"

namespace kk::fruit_merge {
namespace {

constexpr Seconds kRewardDelay = 0.3s;

// The seconds left at which the timers come and go.
constexpr float kLongTimerFrom = 11;
constexpr float kLongTimerUntil = 3;
constexpr float kShortTimerFrom = 4;

int WholeSeconds(float seconds) { return std::max(0, FloorToInt(seconds)); }

void ShowInterstitial(AdCallback callBack = {}) {
  AnalyticsManager::TriggerFirebaseEvent(
      fmt::format("Interstitial_Ad_Showing_{}", FirebaseAd::InterstitialAdCounter));
  if (AdsManager::Instance) AdsManager::Instance->ShowInterstitial(std::move(callBack));
}

}  // namespace

// Without an AdsManager nothing is shown and the reward is not called.
void RewardAfterAd(Component& owner, std::function<void()> reward) {
  if (AdsManager::Instance)
    AdsManager::Instance->ShowRewardAd({owner, [&owner, reward] { owner.After(kRewardDelay, reward); }});
}

// Minutes do not roll over into hours: 3725 seconds gives "62:05".
std::string MinutesAndSeconds(float seconds) {
  return fmt::format("{:02}:{:02}", WholeSeconds(seconds) / 60, WholeSeconds(seconds) % 60);
}

void AdsLoadingScript::OnCreate() {
  if (Instance) return Destroy();
  Instance = this;
}

void AdsLoadingScript::OnFrame() {
  firebaseTimer += timing::Delta();
  // The order matters: after the game is over the timers are left as they are, while an active
  // InteracableCheck hides them. The interval stands still in both cases.
  if (UIManagerFruitMerge::Instance->OnGameOver) return;
  if (InteracableCheck::IsInteracableEnable) return ShowTimers(false);
  if (_remainingTime > 0) {
    _remainingTime -= timing::Delta();
    return ShowTimers(shell::RemoteSwitches().waterMelonAd && shell::InterstitialAvailable());
  }
  // The interval starts again before the ad is requested, whether or not one is then shown.
  _remainingTime = timeForAd.count();
  shortTimerObject->SetActive(false);
  shortTimerText->SetText(0);
  ShowInterstitial();
}

// The long timer shows between 11 and 3 seconds and the short one below 4, so both are visible for
// the second between 4 and 3.
void AdsLoadingScript::ShowTimers(bool wanted) {
  shortTimerObject->SetActive(wanted && _remainingTime < kShortTimerFrom);
  longTimerObject->SetActive(wanted && _remainingTime < kLongTimerFrom && _remainingTime > kLongTimerUntil);
  if (shortTimerObject->activeSelf()) DisplayShortTime(_remainingTime);
  if (longTimerObject->activeSelf()) DisplayLongTime(_remainingTime);
}

void AdsLoadingScript::DisplayShortTime(float time) {
  shortTimerText->SetText(fmt::format("{:02}", WholeSeconds(time) % 60));
}

// If no interstitial is available, no countdown starts and callBack is not run from here; the
// report is made in both cases.
void AdsLoadingScript::ShowAd(AdCallback callBack) {
  const bool available = shell::InterstitialAvailable();
  if (available) Start(AdLoading(std::move(callBack)));
  shell::ReportInterstitial(available);
}

Routine AdsLoadingScript::AdLoading(AdCallback callBack) {
  // The timed countdown would hide the timer that this one shares with it.
  SetEnabled(false);
  shortTimerObject->SetActive(true);
  for (int left = 3; left > 0; --left) {
    shortTimerText->SetText(left);
    co_await WaitReal(1s);
  }
  shortTimerObject->SetActive(false);
  // Enabling runs OnEnable, which resets the interval to the full timeForAd, so a timed ad does
  // not follow right behind this one.
  SetEnabled(true);
  ShowInterstitial(std::move(callBack));
}

}  // namespace kk::fruit_merge
