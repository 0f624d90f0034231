#pragma once

#include <string>

#include "engine/ui/text.h"
#include "puzzles/blocks/singleton.h"

namespace kk::blocks {

/// The block game's own coins, kept under "coinBalance" apart from the other games' coins.
class CurrencyManager final : public Singleton<CurrencyManager> {
 public:
  /// Raised with the new balance after every change.
  static inline auto& OnCoinBalanceUpdated = PerRun<Event<int>>();
  int InitialCoinBalance = 100;

  int GetCoinBalance();
  void AddCoinBalance(int coinBalanceToIncrease);
  /// Takes the coins if there are that many; returns whether there were.
  bool deductBalance(int coinBalanceToDeduct);

 private:
  void OnCreate() override;
  void Load();
  void Store();

  int coinBalance = 0;
  bool loaded_ = false;
};

/// The game's way of writing a count: thousands grouped with ",", and nothing at all for 0.
std::string CountText(int value);

/// A text that shows the balance, counting to each new one over fifty frames.
class CoinBalance final : public Component {
 public:
  Ref<ui::Text> txtCoinBalance;

 private:
  void OnAttach() override;
  void OnEnable() override;
  void OnCoinBalanceUpdated(int coinBalance);
  Routine SetCoinBalance(int coinBalance);
};

}  // namespace kk::blocks
