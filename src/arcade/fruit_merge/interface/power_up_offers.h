#pragma once

#include <map>

#include "arcade/fruit_merge/board/game_manager.h"
#include "kit/dialog.h"

namespace kk::fruit_merge {

/// Sells the power-ups, for coins or a rewarded ad, and times the tilt.
class PowerUpOffers final : public Component {
 public:
  static inline Ref<PowerUpOffers> Instance;
  static constexpr int kPrice = 100;

  /// What the interface has for one power-up.
  struct Stand {
    Ref<ui::Button> button;
    Ref<kit::Dialog> panel;
    /// Takes the place of the buttons while the power-up is armed.
    Ref<Node> advice;
    /// Shown after the ad; may be none.
    Ref<Node> banner;
  };

  std::map<PowerUp, Stand> stands;
  Ref<Node> powerUpButtons;
  Seconds powerUp5Time = 10s;
  Ref<ui::Text> timerText;

  void OnPressedPowerUp(PowerUp powerUp);
  void OnPressedPowerUpForReward(PowerUp powerUp);
  void OnPressedPowerUpForCoins(PowerUp powerUp);
  void OnPowerUpCrossPressed();
  /// Pauses input until OnPowerUpCrossPressed.
  void OpenSettingPanel();
  void EnablePowerUpButton();

  /// Raises every fruit that is one step below the largest on the board, free of charge.
  void OnPressedPowerUp1();

 private:
  void OnCreate() override { Instance = this; }
  void OnFrame() override;

  void RewardDelay(PowerUp powerUp);
  void Grant(PowerUp powerUp);
  Routine Close();
  void RunTiltTimer();

  float remainingTime_ = 0;
};

}  // namespace kk::fruit_merge
