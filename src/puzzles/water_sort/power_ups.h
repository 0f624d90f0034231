#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core.h"
#include "engine/ui/box.h"
#include "engine/ui/text.h"
#include "kit/dialog.h"
#include "puzzles/water_sort/inventory.h"

namespace kk::water_sort {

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

}  // namespace kk::water_sort
