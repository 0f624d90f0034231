#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core.h"
#include "engine/tween/animator.h"
#include "engine/ui/box.h"
#include "engine/ui/text.h"
#include "kit/dialog.h"
#include "puzzles/water_sort/coins.h"
#include "puzzles/water_sort/inventory.h"

namespace kk::water_sort {

/// A power-up button's count, and the offer of five more for an ad when none are left.
class GamePowerUp final : public Component {
 public:
  static constexpr int kRewardedCount = 5;

  PowerType powerType = PowerType::Hint;
  /// Its parent is the button's badge.
  Ref<ui::Text> amountText;
  Ref<Node> rewardIcon;
  /// The board's own use of the power-up, which spends the charge.
  std::function<void()> use;

  void LoadData();
  /// Uses a charge, or offers the ad when there is none.
  void Press();
  /// Spends one charge, when there is one, and shows what is left.
  void OnPowerUpUsed();
  void OnRewardVideo();
  /// Five, not five more; a label flies to the count, which turns green and swells.
  void OnRewardUser();

 private:
  void OnEnable() override;
  /// Follows counts changed elsewhere, as by the shop.
  void OnFrame() override;
  Routine Celebrate();

  int shown_ = -1;
  Color countColor_{};
};

/// The shop's kinds of power-up, in the shop's own order.
enum class PowerUps { Hint = 0, Skip = 1, Undo = 2, Bottle = 3, None = 4 };

/// A buy button of the shop: a pack of one power-up for coins.
class ShopItemWater final : public Component {
 public:
  enum class ItemType { Gems, PowerUps };
  static constexpr int kPrice = 500;
  /// A tube is sold for the same price, to a player who has twice as much.
  static constexpr int kTubeBalance = 1000;

  ItemType itemType = ItemType::PowerUps;
  PowerUps powerUps = PowerUps::None;
  int itemAmount = 3;
  /// The note that plays "warning panel" when the balance is short.
  Ref<Animator> notEnoughCoins;

  /// Takes the price and adds `itemAmount`, when the balance allows; otherwise warns.
  void OnItemBought(int amount);

 private:
  void OnCreate() override;
};

/// Plays "warning panel" on the note: it comes in with a nudge and stays.
Animator& AddWarningAnimator(Node& note);

/// The shop screen: power-ups for coins, and a few coins for an ad.
class ShopControllerWater final : public Component {
 public:
  static constexpr int kFreeCoins = 50;

  Ref<kit::Dialog> dialog;
  Ref<Node> noVideoAvailable;
  /// Shown on a grant.
  Ref<CoinReward> rewardCoin;
  std::vector<Ref<ShopItemWater>> items;
  std::vector<std::pair<PowerType, Ref<ui::Text>>> counts;

  void Open();
  /// Opening the ad is the free-coins button's own wiring.
  void OnFreeRewardButtonPressed() {}
  /// Whatever the status says, the coins are given and fly in.
  void OnRewardUser(const std::string& status);
  void RemoveNoVideoAvailable();

 private:
  void OnFrame() override;
};

}  // namespace kk::water_sort
