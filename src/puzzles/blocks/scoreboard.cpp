/*
 * Keeps the running score and shows it as a short count, played by a routine that each new score
 * stops and starts afresh. Score itself takes the new total at once, so GetScore is right while
 * the text still counts.
 */
#include "puzzles/blocks/scoreboard.h"

#include <fmt/format.h>
#include <climits>

#include "engine/input/input.h"
#include "engine/math/scalar.h"
#include "engine/tween/tween.h"
#include "puzzles/blocks/currency.h"
#include "puzzles/blocks/saved_game.h"
#include "puzzles/blocks/stored_int.h"

namespace kk::blocks {

void ScoreManagerBlock::Restart(GameMode mode) {
  Score = 0;
  // A count left from the last game would write its numbers over the 0. Stopping it also cancels
  // its hiding of the points, so that is done below.
  Stop(&ScoreManagerBlock::SetScore);
  if (txtScore) txtScore->SetText("0");
  if (highScore) highScore->SetText(StoredInt(BestScoreKey(mode), 0, 0, INT_MAX));
  if (scoreAnimator) scoreAnimator->SetActive(false);
}

void ScoreManagerBlock::AddScore(int scoreToAdd, bool doAnimate) {
  const int last = Score;
  Score = AddSaturated(Score, scoreToAdd);
  // A later count takes over from an earlier one, so that the last number shown is the score.
  Stop(&ScoreManagerBlock::SetScore);
  Start(&ScoreManagerBlock::SetScore, last, Score);
  if (!doAnimate || !scoreAnimator) return;
  const Vec2 finger = input::PointerPosition();
  scoreAnimator->SetPosition(finger);
  if (txtAnimatedText) txtAnimatedText->SetText(fmt::format("+{}", scoreToAdd));
  scoreAnimator->SetActive(true);
  // Ends the previous rise, which would pull against the new one.
  tween::Kill(*scoreAnimator);
  tween::MoveY(*scoreAnimator, finger.y + 140, 0.9s).Ease(Ease::OutCubic);
}

Routine ScoreManagerBlock::SetScore(int lastScore, int currentScore) {
  // From 120 to 155 the step is 3: nine frames show 123 to 147, then the exact 155 makes up the
  // rounding. A gain below 10 has step 0 and jumps at the end.
  const int step = (currentScore - lastScore) / 10;
  for (int i = 0; i < 9; ++i) {
    lastScore += step;
    if (txtScore) txtScore->SetText(CountText(lastScore));
    co_await NextFrame();
  }
  if (txtScore) txtScore->SetText(CountText(currentScore));
  co_await Wait(1s);
  if (scoreAnimator) scoreAnimator->SetActive(false);
}

}  // namespace kk::blocks
