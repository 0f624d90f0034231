#pragma once

#include "engine/core.h"
#include "engine/ui/text.h"
#include "puzzles/blocks/rules.h"

namespace kk::blocks {

/// The numbers over the board: the score, which counts up to each new one, the mode's best, and the coins.
class Scoreboard {
 public:
  Ref<ui::Text> score, best, coins;

  void Show(const Game& game);
  /// A new game's score counts up from zero.
  void Restart() { shownScore_ = 0; }

 private:
  int shownScore_ = 0;
  int shownCoins_ = -1;
};

}  // namespace kk::blocks
