#pragma once

#include <functional>
#include <string>

#include "engine/core.h"
#include "engine/ui/text.h"
#include "services/ads/ad_callback.h"

namespace kk::fruit_merge {

/// Shows a rewarded ad, and calls `reward` a moment after it has been earned.
void RewardAfterAd(Component& owner, std::function<void()> reward);

/// "01:29", rounded down and never below zero.
std::string MinutesAndSeconds(float seconds);

/// Holds the countdown to the timed interstitial while its node is shown.
class InteracableCheck final : public Component {
 public:
  /// One flag for all such nodes: the last one to be shown or hidden decides.
  static inline bool& IsInteracableEnable = PerRun(false);

 private:
  void OnEnable() override { IsInteracableEnable = true; }
  void OnDisable() override { IsInteracableEnable = false; }
};

/// Asks for an interstitial after every `timeForAd` of play, and warns of it first.
class AdsLoadingScript final : public Component {
 public:
  static inline Ref<AdsLoadingScript> Instance;

  Seconds timeForAd = 120s;
  Ref<Node> longTimerObject;
  Ref<ui::Text> longTimerText;
  Ref<Node> shortTimerObject;
  Ref<ui::Text> shortTimerText;

  /// A running clock of play time, from 1; nothing reads it.
  float firebaseTimer = 1;

  /// Counts 3, 2, 1 and shows an interstitial out of turn.
  void ShowAd(AdCallback callBack);

 private:
  void OnCreate() override;
  void OnEnable() override { _remainingTime = timeForAd.count(); }
  void OnFrame() override;

  Routine AdLoading(AdCallback callBack);
  void ShowTimers(bool wanted);
  void DisplayShortTime(float time);
  void DisplayLongTime(float time) { longTimerText->SetText(MinutesAndSeconds(time)); }

  /// What is left of the interval.
  float _remainingTime = 0;
};

}  // namespace kk::fruit_merge
