/*
 * Runs the small countdown panel: showing its node starts the count, and the subclass decides what
 * happens at 0. The host's game state is Paused from the start of the count. AdLoadingPanel
 * resumes play as soon as it has asked for the ad, while AdLoadingShown waits for one of the ad's
 * callbacks.
 */
#include "shell/ads/show_ad.h"

#include "engine/ui/text.h"
#include "kit/sounds.h"
#include "services/ads/ads_manager.h"
#include "shell/ads/ad_pacing.h"
#include "shell/game_events.h"
#include "shell/persistence.h"

namespace kk::shell {
namespace {

constexpr int kCountFrom = 3;
constexpr Seconds kResumeDelay = 0.15s;

}  // namespace

void ShowAd::OnCreate() { KeepFirst(Instance, *this); }

void CountdownPanel::OnEnable() {
  count() = kCountFrom;
  adTimerText->SetText(std::to_string(count()));
  const bool available = InterstitialAvailable();
  ReportInterstitial(available);
  if (available) {
    Start(Count());
  } else {
    // No count has started, so OnDisable finds `counting_` false and leaves the host's state
    // alone.
    node().SetActive(false);
  }
}

// The host may outlive this panel, and must not stay paused for a count that will never end.
void CountdownPanel::OnDisable() {
  // Hiding the panel at 2 resumes play here. After a finished count the flag is already false, and
  // resuming is left to the subclass.
  if (std::exchange(counting_, false)) SetGameState(GameState::GamePlay);
}

void CountdownPanel::SetGameState(GameState state) {
  if (const Ref<CountdownHost> owner = host()) owner->gameState = state;
}

Routine CountdownPanel::Count() {
  counting_ = true;
  SetGameState(GameState::Paused);
  for (; count() > 0; --count()) {
    adTimerText->SetText(std::to_string(count()));
    kit::PlaySound("shell/countdown");
    co_await Wait(1s);
  }
  adTimerText->SetText(std::to_string(count()));
  // Must come before OnCountedDown, which may hide the node. Otherwise OnDisable would resume play
  // at once and skip the delay in HideAndResume.
  counting_ = false;
  OnCountedDown();
}

void AdLoadingPanel::OnCountedDown() {
  if (AdsManager::Instance) {
    // Only an ad that was there to show is reported as shown.
    if (InterstitialAvailable()) {
      AdsManager::Instance->ShowInterstitial();
      GameFirebaseEvent::ShownAd();
    }
    Finished();
  }
  SetGameState(GameState::GamePlay);
  node().SetActive(false);
}

void AdLoadingShown::OnCountedDown() {
  if (!InterstitialAvailable()) return HideAndResume();
  // One callback serves all three outcomes, so play resumes whichever of them arrives.
  const AdCallback resume{*this, &AdLoadingShown::HideAndResume};
  AdsManager::Instance->ShowInterstitial(resume, resume, resume);
  GameFirebaseEvent::ShownAd();
}

void AdLoadingShown::HideAndResume() {
  node().SetActive(false);
  After(kResumeDelay, &AdLoadingShown::ActivePanel);
}

}  // namespace kk::shell
