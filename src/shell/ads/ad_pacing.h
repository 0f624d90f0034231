#pragma once

#include "engine/core/component.h"

/// The ways in which a game asks for an interstitial when a round ends. Each is safe to call in a run without
/// ad services, and play then goes on.
namespace kk::shell {

/// Counts a round in the counter that all toys share, and calls AskForAd at each multiple of `every`.
void CountRound(int every);

/// The full-screen 3-2-1 overlay, then an interstitial: `SceneAdManager::ShowAd(true)`. Closes GatesOpen().
void AskForAd();

/// The same, and the scene is reloaded behind the ad: `SceneAdManager::ShowAd(false)`. With no ad to show it
/// is reloaded at once.
void ReloadWithAd();

/// The small 3-2-1-0 panel, then an interstitial: `ShowAd::EnableAdPanel()`. Sets PausedForAd().
void OpenAdCountdown();

/// Shows an interstitial without warning, and reports the attempt. False if there was none.
bool ShowInterstitialNow();

bool InterstitialAvailable();

/// Shows an interstitial without warning if one is ready, and tells the game's analytics which it was:
/// "InterstitialAd_Shown", or "InterstitialAd_Failed". False if there was none.
bool ShowInterstitialOrTell();

/// Sends the numbered load event if an ad was `available`, and the fail event if not.
void ReportInterstitial(bool available);

/// May bring up the offline panel a moment later.
void CheckConnection();

/// The persistent reporter of interstitial attempts.
class FirebaseRemoteConfigController final : public Component {
 public:
  static inline Ref<FirebaseRemoteConfigController> Instance;

  void OnInterstitialLoadEvent();
  void OnInterstitialFailEvent();

 private:
  void OnCreate() override;

  int adCount_ = 0;
};

}  // namespace kk::shell
