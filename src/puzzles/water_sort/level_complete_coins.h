#pragma once

#include <optional>

#include "engine/core.h"
#include "engine/tween/handle.h"
#include "engine/ui/box.h"
#include "engine/ui/text.h"
#include "puzzles/water_sort/coins.h"

namespace kk::water_sort {

/// The level-complete screen's coins: a random base, and a needle swinging over multiplier zones that a
/// player may stop for two to five times as many.
class LevelCompleteBcd final : public Component {
 public:
  /// The zones; the needle moves over them with the slider's value.
  Ref<ui::Box> coinsSlider;
  Ref<ui::Box> needle;
  float zonesWidth = 760;
  /// The multiplied amount, and the base.
  Ref<ui::Text> coinText;
  Ref<ui::Text> countinueCoinText;
  Ref<Node> levelCompleteButtons;
  Ref<CoinReward> coinReward;
  int randomCoins = 40;

  /// The multiplier at a slider value; none at the one border that keeps the last.
  static std::optional<int> MultiplierAt(float value);

  /// From 0 to 1 in a second and back, for ever.
  void PlayCoinSliderAnimation();
  /// Holds the needle while the player decides, and lets it swing on.
  void PauseSlider() { slide_.Pause(); }
  void ResumeSlider() { slide_.Play(); }
  int shownCoins() const { return randomCoins * shownMultiplier_; }
  float sliderValue() const { return value_; }

  /// Pays the base amount.
  void OnClickContinue();
  /// Stops the needle and pays the amount on screen.
  void OnPressingCoinSlider();

 private:
  void OnCreate() override;
  void OnFrame() override;
  void Pay(int coins);
  void LoadNextLevel();
  void LoadNextLevelAfterReward();

  Tween slide_;
  float value_ = 0;
  int shownMultiplier_ = 2;
};

}  // namespace kk::water_sort
