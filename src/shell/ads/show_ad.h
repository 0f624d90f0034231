#pragma once

#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/core/per_run.h"

namespace kk::ui {
class Text;
}

// The small panel that counts 3, 2, 1, 0 before an interstitial. "shell/ads/ad_panels.h" builds these.
namespace kk::shell {

enum class GameState { GamePlay, Paused };

/// Holds a countdown panel, and the flag with which that panel pauses play.
class CountdownHost : public Component {
 public:
  using GameState = shell::GameState;

  Ref<Node> adPanel;
  GameState gameState = GameState::GamePlay;

  /// Starts the countdown, unless it is running. With no ad to show, the panel hides again at once.
  void EnableAdPanel() { adPanel->SetActive(true); }
};

/// The persistent host. Games use it through OpenAdCountdown() and PausedForAd().
class ShowAd final : public CountdownHost {
 public:
  static inline Ref<ShowAd> Instance;

 private:
  void OnCreate() override;
};

/// The host of a single scene, which stays paused until the ad has been closed.
class ShowAdNew final : public CountdownHost {
 public:
  static inline Ref<ShowAdNew> Instance;

 private:
  void OnCreate() override { Instance = this; }
};

/// Counts down whenever its node is shown.
class CountdownPanel : public Component {
 public:
  Ref<ui::Text> adTimerText;

 protected:
  void SetGameState(GameState state);

 private:
  void OnEnable() override;
  void OnDisable() override;

  Routine Count();
  virtual Ref<CountdownHost> host() const = 0;
  /// What the panel shows: 3, 2, 1, then 0 as the ad comes.
  virtual int& count() = 0;
  virtual void OnCountedDown() = 0;

  bool counting_ = false;
};

/// The panel of ShowAd, or a scene's own copy of it. Play resumes as the ad appears.
class AdLoadingPanel final : public CountdownPanel {
 public:
  /// Raised when any of these panels has counted down and had its turn to show the ad, in a run with ads.
  static inline Event<>& Finished = PerRun<Event<>>();

  int _counter = 0;

 private:
  Ref<CountdownHost> host() const override { return ShowAd::Instance; }
  int& count() override { return _counter; }
  void OnCountedDown() override;
};

/// The panel of ShowAdNew.
class AdLoadingShown final : public CountdownPanel {
 public:
  int counter = 0;

  void ActivePanel() { SetGameState(GameState::GamePlay); }

 private:
  Ref<CountdownHost> host() const override { return ShowAdNew::Instance; }
  int& count() override { return counter; }
  void OnCountedDown() override;
  void HideAndResume();
};

}  // namespace kk::shell
