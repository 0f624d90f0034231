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
#include "puzzles/water_sort/level_complete_coins.h"
#include "puzzles/water_sort/show_hidable.h"

namespace kk::water_sort {

/// The level-complete screen: a swinging multiplier for the coins, the free-skin bar and the ways on. It
/// sits on its dialog, which shows and hides with it.
class LevelCompletePanel final : public ShowHidable {
 public:
  /// The first panel made.
  static inline Ref<LevelCompletePanel> instance;

  Ref<kit::Dialog> dialog;
  Ref<kit::Dialog> claimDialog;
  /// The coins of the screen, and their multiplier.
  Ref<LevelCompleteBcd> coins;
  /// Shows one of the praise lines, drawn at each showing.
  Ref<ui::Text> _toastTxt;
  std::vector<std::string> _toasts;
  /// The number of the level just won.
  Ref<ui::Text> _levelTxt;
  Ref<Node> levelCompleteButton;
  Ref<ui::Button> claimButton;
  /// Stops the needle for a multiple of the coins; it takes a rewarded ad, so it rests while none is ready.
  Ref<ui::Button> claimDouble;
  /// The face the stop button takes while a rewarded ad is ready.
  Sprite claimGreen;
  Ref<ui::Image> claimPicture;
  /// The balance on this screen.
  Ref<ui::Text> levelCompleteCoins;
  /// The game screen, which this one replaces.
  Ref<Node> gamplayPanel;

  /// At the level's end, as the screen shows: the needle swings and the free tube's bar moves on.
  void OnLevelOver();
  /// The bar has filled: the claim of its tube replaces this screen.
  void OpenFreeTubeClaim();
  void OnClickContinue();
  /// Stops the needle, for an ad, and moves on a level.
  void ONpressingCoinSlider();
  void LevelNextOnReward();
  void OnClaimFreeTube();
  void HomePressed();
  void OnClickMainMenu();

 private:
  void OnCreate() override;
  void LoadNextLevel();
  void PlayCoinSliderAnimation();
  void OnShowCompleted() override;
  /// The board is solved whichever way the player leaves it: Home and the menu count it too.
  void KeepTheWin();

  bool leaving_ = false;
};

}  // namespace kk::water_sort
