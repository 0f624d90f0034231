#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/tween/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "kit/dialog.h"
#include "puzzles/water_sort/show_hidable.h"

namespace kk::water_sort {

/// The level-complete screen: a swinging multiplier for the coins, the free-skin bar and the ways on. It
/// sits on its dialog, which shows and hides with it.
class LevelCompletePanel final : public ShowHidable {
 public:
  static constexpr int kMultipliers[] = {2, 3, 4, 5};
  /// The first panel made.
  static inline Ref<LevelCompletePanel> instance;

  Ref<kit::Dialog> dialog;
  Ref<kit::Dialog> claimDialog;
  /// The needle that swings over the multiplier zones.
  Ref<ui::Box> needle;
  float zonesWidth = 760;
  float sliderValue = 0;
  Ref<ui::Text> coinText;
  Ref<ui::Text> countinueCoinText;
  /// Shows one of the praise lines, drawn at each showing.
  Ref<ui::Text> _toastTxt;
  std::vector<std::string> _toasts;
  /// The number of the level just won.
  Ref<ui::Text> _levelTxt;
  Ref<ui::Slider> freeTubeBar;
  Ref<ui::Text> freeTubeText;
  Ref<Node> freeTubeRow;
  Ref<Node> levelCompleteButton;
  Ref<ui::Button> claimButton;
  /// Stops the needle for a multiple of the coins; it takes a rewarded ad, so it rests while none is ready.
  Ref<ui::Button> claimDouble;
  Ref<ui::Image> claimPicture;
  /// Where the won coins fly from and to.
  Ref<ui::Box> canvas;
  Ref<Node> coinsChip;
  /// The balance on this screen.
  Ref<ui::Text> levelCompleteCoins;
  /// The game screen, which this one replaces.
  Ref<Node> gamplayPanel;

  int randomCoins = 40;

  /// The multiplier at a slider value; none at the one border that keeps the last.
  static std::optional<int> MultiplierAt(float value);

  /// At the level's end: the free tube's bar moves on, and either its claim or this screen shows.
  void OnLevelOver();
  void OnClickContinue();
  /// Stops the needle, for an ad, and moves on a level.
  void ONpressingCoinSlider();
  void LevelNextOnReward();
  void OnClaimFreeTube();
  void HomePressed();
  void OnClickMainMenu();

 private:
  void OnCreate() override;
  void OnFrame() override;
  void Reward(int coins);
  void LoadNextLevel();
  void PlayCoinSliderAnimation();
  void OnShowCompleted() override;

  Tween slide_;
  int shownMultiplier_ = 2;
  bool leaving_ = false;
};

}  // namespace kk::water_sort
