#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "kit/dialog.h"
#include "puzzles/water_sort/inventory.h"
#include "puzzles/water_sort/rules.h"

namespace kk::water_sort {

class LevelManager;

/// A power-up button's count, and the offer of five more for an ad when none are left.
class GamePowerUp final : public Component {
 public:
  PowerType powerType = PowerType::Hint;
  Ref<ui::Text> amountText;
  Ref<Node> rewardIcon;
  /// The board's own use of the power-up, which spends the charge.
  std::function<void()> use;
  /// The label that celebrates a grant.
  Ref<Node> grantLabel;

  void LoadData();
  /// Uses a charge, or offers the ad when there is none.
  void Press();
  void OnRewardVideo();
  void OnRewardUser();

 private:
  void OnEnable() override;
  /// Follows counts changed elsewhere, as by the shop.
  void OnFrame() override;

  int shown_ = -1;
};

/// Sells power-ups for coins, and gives a few coins for an ad.
class PowerUpShop final : public Component {
 public:
  static constexpr int kPrice = 500;
  static constexpr int kPack = 3;
  static constexpr int kFreeCoins = 50;

  Ref<kit::Dialog> dialog;
  Ref<ui::Box> canvas;
  Ref<Node> coinsChip;
  Ref<Node> notEnoughCoins;
  std::vector<std::pair<PowerType, Ref<ui::Text>>> counts;

  void Open();
  /// Takes the price and adds a pack, when the balance allows.
  void OnItemBought(PowerType type);
  void OnRewardUser();

 private:
  void Refresh();
};

/// Marks one useful pour: the tube to pour from and the tube to pour into.
class WaterSortHintManager final : public Component {
 public:
  static inline Ref<WaterSortHintManager> Instance;
  static inline int& WaterSortHintClickCounter = PerRun(0);

  Ref<LevelManager> levelManager;
  Ref<ui::Button> hintButton;

  void OnHintPressed();
  /// A counted tap on a tube: every second one gives the hint button back.
  void OnTubeTapped();

 private:
  void OnCreate() override { Instance = *this; }
};

/// Brings the game screen's controls in one after another as the level opens.
class GamePlayAnimation final : public Component {
 public:
  struct Step {
    Ref<ui::Box> element;
    /// Where it comes from, as an offset from its place.
    Vec2 away;
  };
  std::vector<Step> steps;

 private:
  void OnStart() override;
  Routine Open();
};

/// On the first level, a hand shows which tube to tap, then where to pour, until the first pour.
class TutorialHand final : public Component {
 public:
  Ref<LevelManager> board;
  Ref<ui::Box> hand;

 private:
  void OnStart() override;
  void OnFrame() override;

  std::optional<rules::Move> move_;
  bool done_ = false;
};

/// Shows the coin balance as it changes.
class CoinsDisplay final : public Component {
 public:
  Ref<ui::Text> text;

 private:
  void OnFrame() override;
};

/// The level-complete screen: a swinging multiplier for the coins, the free-skin bar and the ways on.
class LevelCompletePanel final : public Component {
 public:
  static constexpr int kMultipliers[] = {2, 3, 4, 5};

  Ref<kit::Dialog> dialog;
  Ref<kit::Dialog> claimDialog;
  /// The needle that swings over the multiplier zones.
  Ref<ui::Box> needle;
  float zonesWidth = 760;
  float sliderValue = 0;
  Ref<ui::Text> coinText;
  Ref<ui::Text> countinueCoinText;
  Ref<ui::Text> praiseText;
  Ref<ui::Slider> freeTubeBar;
  Ref<ui::Text> freeTubeText;
  Ref<Node> freeTubeRow;
  Ref<Node> levelCompleteButtons;
  Ref<ui::Button> claimButton;
  /// Stops the needle for a multiple of the coins; it takes a rewarded ad, so it rests while none is ready.
  Ref<ui::Button> claimDouble;
  Ref<ui::Image> claimPicture;
  /// Where the won coins fly from and to.
  Ref<ui::Box> canvas;
  Ref<Node> coinsChip;

  int randomCoins = 40;

  /// The multiplier at a slider value; none at the one border that keeps the last.
  static std::optional<int> MultiplierAt(float value);

  void Show();
  void OnClickContinue();
  void OnPressingCoinSlider();
  void OnClaimFreeTube();
  void HomePressed();
  void OnClickMainMenu();

 private:
  void OnCreate() override;
  void OnFrame() override;
  void Reward(int coins);
  void LoadNextLevel();
  void PlayCoinSliderAnimation();

  Tween slide_;
  int shownMultiplier_ = 2;
  bool leaving_ = false;
};

/// The tube skins and backgrounds: pick an owned one, or unlock a random one for coins.
class SkinShop final : public Component {
 public:
  static constexpr int kPrice = 500;

  Ref<kit::Dialog> dialog;
  Ref<Node> tubePanel;
  Ref<Node> themePanel;
  std::vector<Ref<ui::Button>> tubes;
  std::vector<Ref<ui::Button>> themes;
  Ref<ui::Button> buyButton;
  Ref<ui::Text> coinsText;
  Ref<Node> notEnoughCoins;
  /// A page's tab shows its `chosen` face while the page is open, and its `other` face while not.
  struct Tab {
    Ref<Node> chosen, other;
    void Show(bool open) const;
  };
  Tab tubesTab, themesTab;

  /// Opens it with every mark as the store has it.
  void Open();
  void RefreshMarks();
  void SelectTubeButton();
  void SelectThemeButton();
  /// Unlocks one random locked item of the open page, for the price.
  void BuyButton();
  void Select(bool tube, int index);

  bool showingTubes() const;

 private:
  Routine Cycle(bool tube, std::vector<int> locked);

  bool buying_ = false;
};

/// The quit question: it hides the open panels while it asks, and brings back only those on "No".
class Exit {
 public:
  std::vector<Ref<Node>> allRemainingPanels;
  Ref<Node> escapePanel;

  void OpenEscapeButton();
  void NoButton();
  const std::vector<Ref<Node>>& activePanels() const { return activePanel_; }

 private:
  std::vector<Ref<Node>> activePanel_;
};

/// Keeps the chosen background over the whole view, whatever the camera shows.
class FillScreenWaterSort final : public Component {
 public:
  Ref<SpriteRenderer> image;

 private:
  void OnLateFrame() override;
};

/// Coins that burst from `from` and fly into `to`, with the coins' sound; each of `count` is a small image on
/// `canvas` that goes when it lands.
void FlyCoins(ui::Box& canvas, Vec2 from, const Ref<Node>& to, int count);

Sprite TubeSkinPicture(int skin);
Sprite BackgroundPicture(int theme);
/// What a player calls each one.
std::string TubeSkinName(int skin);

}  // namespace kk::water_sort
