#pragma once

#include <optional>
#include <vector>

#include "engine/core.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/dialog.h"

/// The skin screen: tube skins and backdrops to pick, and a random locked one to unlock for coins.
namespace kk::water_sort {

class AnimationManager;
class SkinShop;

/// An item of the skin screen. Its object's name is "Bottle_N" or "Theme_N", N counted from 1.
class LockUnlock final : public Component {
 public:
  Ref<Node> lockObj;
  /// The item's selection tick; one shows in a page.
  Ref<Node> tickObj;
  Ref<ui::Button> myBtn;
  Ref<SkinShop> ShopPanel;

  void UnlockItem();
  /// Chooses an owned item, and the scene comes back with it.
  void BottleBtnClicked();

  bool tube() const;
  /// From 0, from the object's name; none when the name holds no number.
  std::optional<int> index() const;

 private:
  void OnCreate() override;
  void OnEnable() override;
};

/// The coins' side of the skin screen: the locked lists, the buy buttons, the cycling over the locked
/// items and the unlock of one of them.
struct ShopCoinsSystem {
  static constexpr int kPrice = 500;

  std::vector<Ref<LockUnlock>> shopBottles;
  std::vector<Ref<LockUnlock>> themesButton;
  Ref<ui::Button> buyButton;
  Ref<ui::Button> themeBuyButton;
  Ref<Node> tubePanel;
  Ref<Node> themePanel;
  Ref<Node> notEnoughCoinsText;
  Ref<Node> notEnoughCoinTextForTheme;
  /// Shows what was unlocked, until Continue slides it away.
  Ref<ui::Box> buyBottlePanel;
  Ref<ui::Image> buyBottlePicture;
  std::vector<Sprite> bottles;
  std::vector<Sprite> themes;
  std::vector<int> dummyArray;
  std::vector<int> dummyArrayForBg;
  int tempForBottles = 0;
  int tempForThemes = 0;
  /// Runs the cycling; the coins manager.
  Ref<Component> host;

  /// Lists the locked tubes and backdrops, lowest first.
  void Shop();
  void BuyButton();
  void BuyButtonForThemes();
  /// Unlocks a random locked tube for the price.
  void CheckBottlesLockedOrNot();
  void CheckBackgroundLockedOrNot();
  void ContinueButton();
  void Wait() const;
  void SelectTubeButton() const;
  void SelectThemeButton() const;
  static int CheckBottlesLocked();
  static int CheckThemesLocked();

  bool buying() const { return buying_; }

 private:
  void Buy(bool tube);
  void Unlock(bool tube);

  bool buying_ = false;
};

/// The game screen's way into the skin screen: the controls slide out first, and the board makes room.
struct OpenCloswPanel {
  Ref<Node> gamePlayPanel;
  Ref<Node> shopPanel;
  Ref<Node> tubeParent;
  Ref<Node> tubeParticleParent;
  Ref<ui::Button> buyButton;
  Ref<ui::Button> themeBuyButton;
  Ref<AnimationManager> slides;

  void ShopButton(SkinShop& shop) const;
  void ShopCrossButton() const;
  /// Each buy button shows while its page has something locked.
  void ShowBuyButton() const;
  /// When the skin screen closes: the board and the controls come back, the controls by their slide.
  void Restore() const;
};

/// The skin screen itself.
class SkinShop final : public Component {
 public:
  Ref<kit::Dialog> dialog;
  /// A page's tab shows its `chosen` face while the page is open, and its `other` face while not.
  struct Tab {
    Ref<Node> chosen, other;
    void Show(bool open) const;
  };
  Tab tubesTab, themesTab;
  OpenCloswPanel openClose;

  /// Opens it with every mark as the store has it, from the game screen or the settings.
  void Open();
  void RefreshMarks() const;
  void SelectTubeButton();
  void SelectThemeButton();

  bool showingTubes() const;

 private:
  void OnStart() override;
};

}  // namespace kk::water_sort
