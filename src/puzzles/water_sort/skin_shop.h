#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "kit/dialog.h"

namespace kk::water_sort {

class AnimationManager;

/// The game screen's way into the skin screen: the controls slide out first, and the board makes room.
struct OpenCloswPanel {
  Ref<Node> gamePlayPanel;
  Ref<Node> tubeParent;
  Ref<Node> tubeParticleParent;
  Ref<AnimationManager> slides;

  void ShopButton(Component& owner) const;
  /// When the skin screen closes: the board and the controls come back, the controls by their slide.
  void Restore() const;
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
  OpenCloswPanel openClose;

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
  void OnStart() override;
  Routine Cycle(bool tube, std::vector<int> locked);

  bool buying_ = false;
};

}  // namespace kk::water_sort
