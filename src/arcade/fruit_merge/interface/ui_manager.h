#pragma once

#include <vector>

#include "engine/core.h"
#include "kit/dialog.h"

namespace kk::fruit_merge {

struct FirebaseAd {
  /// How often the player has left a board in this run. It ends the names of the interstitial events.
  static inline int& InterstitialAdCounter = PerRun(0);
};

/// Shows the counters, and runs every way in which a game ends: game over, revive, Home and restart.
class UIManagerFruitMerge final : public Component {
 public:
  static inline Ref<UIManagerFruitMerge> Instance;
  /// Set once the revive has been offered, which happens once in a run of the app.
  static inline bool& first = PerRun(false);

  Ref<kit::Dialog> gamOverPanel;
  Ref<kit::Dialog> levelCompletePanel;
  /// Shown until the first drag.
  Ref<Node> menuPanel;
  Ref<Node> restart;
  Ref<Node> revive;
  Ref<ui::Text> reviveTimerText;

  Ref<ui::Text> coinText;
  std::vector<Ref<ui::Text>> cashText;
  std::vector<Ref<ui::Text>> scoreText;
  std::vector<Ref<ui::Text>> highScoreText;

  /// Holds the countdown to the timed interstitial.
  bool OnGameOver = false;

  /// These two also store the number.
  void UpdateScore(int score);
  void UpdateCoinText(int value);
  void UpdateHighScore(int highScore);

  void StartGame();
  void LevelComplete();
  void GameOver();

  void ReviveButton();
  void HomeButton();
  void BackButton() { HomePressed(); }
  void RestartButton();
  void RestartPressed();

 private:
  void OnCreate() override { Instance = this; }
  void OnStart() override;
  void OnDisable() override;

  Routine CountDownRevive();
  void OfferRestart();
  void RewardDelay();
  void HomePressed();
  void EndGame();

  /// The restart's ad countdown goes on in the reloaded scene, and ends with any other way out.
  bool restarting_ = false;
};

}  // namespace kk::fruit_merge
