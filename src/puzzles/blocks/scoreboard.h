#pragma once

#include "engine/core.h"
#include "engine/ui/text.h"
#include "puzzles/blocks/rules.h"

namespace kk::blocks {

/// The numbers over the board: the score, which counts up to each new one over ten frames with a "+N"
/// by the finger, and the mode's best.
class ScoreManagerBlock final : public Component {
 public:
  Ref<ui::Text> txtScore, highScore;
  /// The floating "+N", and its text.
  Ref<Node> scoreAnimator;
  Ref<ui::Text> txtAnimatedText;
  int Score = 0;

  /// The score grows by the points and counts up to them; with `doAnimate` the points float up from
  /// where the finger is.
  void AddScore(int scoreToAdd, bool doAnimate);
  int GetScore() const { return Score; }
  /// A new game of that mode: 0, and the mode's best.
  void Restart(GameMode mode);

 private:
  Routine SetScore(int lastScore, int currentScore);
};

}  // namespace kk::blocks
