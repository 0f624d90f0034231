#pragma once

#include "engine/core/node.h"
#include "engine/core/per_run.h"

namespace kk::ui {
class Text;
}

namespace kk::shell {

/// The persistent service that covers the screen with a 3-2-1 count before an interstitial, and reports how
/// long the player has played. Most toys reach it through "shell/ads/ad_pacing.h".
class SceneAdManager final : public Component {
 public:
  static inline Ref<SceneAdManager> instance;

  /// The overlay and its number. A game may drive them with a countdown of its own.
  Ref<Node> loadingAdGameObject;
  Ref<ui::Text> loadingAdTimerGameObject;
  /// Rounds played, in all the toys that space their ads by it.
  int adCounter = 0;

  /// Counts down and shows an interstitial, if there is one. Unless `stay`, the scene is then reloaded.
  void ShowAd(bool stay);
  /// Always the reloading kind, whatever it is asked.
  void ShowAdForPimple(bool /*scene*/ = false) { ShowAd(false); }
  /// Lets touches through again and hides the overlay.
  void Reset();
  /// A way home that reports how long the player stayed.
  void HomeButton();

 private:
  void OnCreate() override;
  void OnStart() override;

  Routine CountDown(bool stay);
  void ShowInterstitial();
  void ReportPlayTime();

  /// Seconds since the last countdown that reloaded.
  static inline float& _totalTime = PerRun(0.0f);
  /// Seconds of play reported so far, in steps of 15.
  static inline float& _timer = PerRun(0.0f);
};

}  // namespace kk::shell
