#pragma once

#include <array>
#include <vector>

#include "arcade/fruit_merge/board/game_manager.h"
#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/text_field.h"
#include "kit/dialog.h"
#include "services/ads/ad_callback.h"

namespace kk::fruit_merge {

struct FirebaseAd {
  /// How often the player has left a board in this run. It ends the names of the interstitial events.
  static inline int& InterstitialAdCounter = PerRun(0);
};

/// The hub of a fruit merge scene: shows the counters, runs every way in which a game ends (game over,
/// revive, Home and restart), takes the player's name, and sells the power-ups for coins or a rewarded ad.
class UIManagerFruitMerge final : public Component {
 public:
  static constexpr int kPowerUpPrice = 100;

  static inline Ref<UIManagerFruitMerge> Instance;
  /// Set once the revive has been offered, which happens once in a run of the app.
  static inline bool& first = PerRun(false);

  Ref<kit::Dialog> gamOverPanel;
  /// Shown until the first drag.
  Ref<Node> menuPanel;
  Ref<kit::Dialog> levelCompletePanel;
  /// Kept for a scene that has one; no operation uses it.
  Ref<Node> levelSelectionPanel;
  Ref<ui::Text> coinText;
  std::vector<Ref<ui::Text>> scoreText;
  std::vector<Ref<ui::Text>> highScoreText;
  /// Seconds that the tilt lasts, and what is left of it, shown by the timer.
  float powerUp5Time = 10;
  Ref<ui::Text> timerText;
  float _remainingTime = 0;
  /// The five buttons, from the super ball to the tilt.
  std::vector<Ref<ui::Button>> powerUpButtons;

  Ref<Node> startNamePanel;
  Ref<ui::TextField> startName, startGender, startAge;
  Ref<ui::Image> profileIcon;
  Sprite maleIcon, femaleIcon;

  /// The values of the board's fruits, for the doubling offer.
  std::vector<int> _spawnNumberValues;
  Ref<ui::Text> reviveTimerText;
  std::vector<Ref<ui::Text>> cashText;
  Ref<Node> restart;
  Ref<Node> revive;
  /// As `levelSelectionPanel`.
  Ref<Node> levelFail;
  Ref<kit::Dialog> powerUp1Panel, powerUp2Panel, powerUp3Panel, powerUp4Panel, powerUp5Panel;
  /// A 3-2-1 overlay.
  Ref<Node> shortTimerObject;
  Ref<ui::Text> shortTimerText;
  /// Banners that cheer a power-up taken for an ad.
  Ref<Node> powerShake, powerHammer, powerSuper;
  /// Say what to do with each power-up while it is armed, in place of the buttons.
  std::array<Ref<Node>, 5> powerUpAdvice;

  /// Holds the countdown to the timed interstitial: set by the first game over and by three of the offers.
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

  void OnEnterPressed();
  /// Pauses the board's input until the settings close.
  void OpenSettingPanel();

  // The power-up offers, in power_up_offers.cpp: open, take for an ad, take for coins.
  void OnPressedPowerUp1New();
  void OnPressedPowerUp2();
  void OnPressedPowerUp3();
  void OnPressedPowerUp4();
  void OnPressedPowerUp5();
  void OnPressedPowerUp1NewForReward();
  void OnPressedPowerUp2ForReward();
  void OnPressedPowerUp3ForReward();
  void OnPressedPowerUp4ForReward();
  void OnPressedPowerUp5ForReward();
  void OnPressedPowerUp1NewForCoins();
  void OnPressedPowerUp2ForCoins();
  void OnPressedPowerUp3ForCoins();
  void OnPressedPowerUp4ForCoins();
  void OnPressedPowerUp5ForCoins();
  void OnPowerUpCrossPressed();
  /// Raises every fruit that is one step below the largest on the board, free of charge.
  void OnPressedPowerUp1();
  void EnablePowerUpButton();

  /// Counts 3, 2, 1 on the overlay and shows an interstitial.
  Routine AdLoading(AdCallback callBack);

 private:
  void OnCreate() override { Instance = this; }
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;

  Routine CountDownRevive();
  void OfferRestart();
  void RewardDelay();
  void HomePressed();
  void EndGame();
  void OnValueChanged(const std::string& data);

  // What the offers share.
  void OpenOffer(PowerUp powerUp);
  void TakeForAd(void (UIManagerFruitMerge::*grant)());
  void RewardDelay1();
  void RewardDelay2();
  void RewardDelay3();
  void RewardDelay4();
  void RewardDelay5();
  void GrantAfterAd(PowerUp powerUp);
  void TakeForCoins(PowerUp powerUp);
  void Grant(PowerUp powerUp);
  void Arm(PowerUp powerUp);
  Ref<kit::Dialog> PanelOf(PowerUp powerUp) const;
  /// Lets the board take input a moment after an offer closes, and takes the banners away later.
  Routine CloseWait();
  void RunTiltTimer();

  /// The restart's ad countdown goes on in the reloaded scene, and ends with any other way out.
  bool restarting_ = false;
};

}  // namespace kk::fruit_merge
