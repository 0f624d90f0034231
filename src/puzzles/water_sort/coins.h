#pragma once

#include <deque>

#include "engine/core.h"
#include "engine/tween/ease.h"
#include "engine/ui/box.h"
#include "engine/ui/text.h"
#include "puzzles/water_sort/exit.h"
#include "puzzles/water_sort/skin_shop.h"

/// The coin balance's arithmetic and displays, and the coins that fly in at every reward.
namespace kk::water_sort {

/// Shows the coin balance as it changes.
class CoinsDisplay final : public Component {
 public:
  Ref<ui::Text> text;

 private:
  void OnFrame() override;
};

class CoinsAddSubstractSystem {
 public:
  virtual ~CoinsAddSubstractSystem() = default;
  virtual void AddCoins(int coins) = 0;
  virtual void SubstractCoins(int coins) = 0;
};

/// Checks made at every win, by the band of the levels completed; they only report.
class CoinsAdditionForMoveCheck {
 public:
  virtual ~CoinsAdditionForMoveCheck() = default;
  virtual void EasyModeCheck() = 0;
  virtual void NormalModeCheck() = 0;
  virtual void HardModeCheck() = 0;
  virtual void ExpertModeCheck() = 0;
};

/// Adds to and takes from the inventory's coins, and saves.
class CoinsInterfaceImplementation final : public Component, public CoinsAddSubstractSystem {
 public:
  void AddCoins(int coins) override;
  void SubstractCoins(int coins) override;
};

class CoinModeImplementation final : public Component, public CoinsAdditionForMoveCheck {
 public:
  void EasyModeCheck() override;
  void NormalModeCheck() override;
  void HardModeCheck() override;
  void ExpertModeCheck() override;

 private:
  /// Reports how the board's undo snapshots stand against the two marks.
  static void UndoCountCheckForCoins(int low, int high);
};

/// The scene's coin arithmetic and the texts that show the balance; its two helpers are on its own object.
class CoinsManager final : public Component {
 public:
  static inline Ref<CoinsManager> instance;

  Ref<CoinsInterfaceImplementation> coinManager;
  Ref<CoinModeImplementation> c;
  Ref<ui::Text> shopCoinText;
  Ref<ui::Text> gameplayCoinText;
  Ref<ui::Text> levelCompleteText;
  Exit escape;
  ShopCoinsSystem shopCoinsSystem;
  /// Not used: the balance is the inventory's.
  int totalCoins = 0;

  void Add(int coins);
  void Subtract(int coins);
  void ShowShopCoins() const;
  void ShowGameplayCoins() const;
  void ShowLevelCompleteCoins() const;
  /// At every win: the check of the band that the completed levels are in.
  void OnLevelComplete() const;

 private:
  void OnCreate() override;
  void OnStart() override;
};

/// Coins that burst around `startPosition` one after another and then fly, one after another, into
/// `target`; activating its object starts it, and it goes inactive when the last has landed.
class CoinReward final : public Component {
 public:
  /// In the effect's own space, from its centre.
  Vec2 startPosition{0};
  Ref<ui::Box> target;
  int maxCoins = 10;
  Seconds coinMoveDuration = 0.5s;
  float coinSpread = 110;
  Ease easeType = Ease::OutQuad;
  Event<> onComplete;

  /// Kept for wiring; the count lands without a typewriter.
  void TypeWriteEffectOnCoinAddition() {}

 private:
  void OnEnable() override;
  /// A flight cut short leaves no coin behind.
  void OnDisable() override;
  void Prepare();
  void Fly();
  void Arrived(ui::Box& coin);

  std::deque<Ref<ui::Box>> _coinsQueue;
  Seconds addDelayPerCoin{0};
  int _coinCollectedCounter = 0;
};

/// Activates a fly-in of `count` coins above everything on its canvas.
void PlayCoinReward(const Ref<CoinReward>& reward, int count);

/// `canvas` must cover the screen. A one-off fly-in of `count` coins from `from` (screen pixels) into `to`,
/// which goes when it is done.
void FlyCoins(ui::Box& canvas, Vec2 from, const Ref<Node>& to, int count);

}  // namespace kk::water_sort
