#pragma once

#include "engine/core.h"
#include "engine/ui/text.h"
#include "puzzles/blocks/rules.h"

namespace kk::blocks {

/// The numbers over the board: the score, which counts up to each new one over ten frames, and the
/// mode's best.
class ScoreManagerBlock final : public Component {
 public:
  Ref<ui::Text> txtScore, highScore;

  void Show(const Game& game);
  /// A new game's score counts up from zero.
  void Restart();

 private:
  Routine SetScore(int lastScore, int currentScore);

  int shownScore_ = 0;
};

}  // namespace kk::blocks
