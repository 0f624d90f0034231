#pragma once

#include "engine/core.h"
#include "engine/ui/text.h"
#include "puzzles/blocks/rules.h"

namespace kk::blocks {

/// The numbers over the board: the score, which counts up to each new one, and the mode's best.
class Scoreboard {
 public:
  Ref<ui::Text> score, best;

  void Show(const Game& game);
  /// A new game's score counts up from zero.
  void Restart() { shownScore_ = 0; }

 private:
  int shownScore_ = 0;
};

}  // namespace kk::blocks
