#include "puzzles/blocks/scoreboard.h"

#include <climits>

#include "puzzles/blocks/currency.h"
#include "puzzles/blocks/saved_game.h"
#include "puzzles/blocks/stored_int.h"

namespace kk::blocks {

void ScoreManagerBlock::Restart() {
  shownScore_ = 0;
  Stop(&ScoreManagerBlock::SetScore);
  if (txtScore) txtScore->SetText("0");
}

void ScoreManagerBlock::Show(const Game& game) {
  if (txtScore && game.score() != shownScore_) {
    Stop(&ScoreManagerBlock::SetScore);
    Start(&ScoreManagerBlock::SetScore, shownScore_, game.score());
    shownScore_ = game.score();
  }
  if (highScore) highScore->SetText(StoredInt(BestScoreKey(game.mode()), 0, 0, INT_MAX));
}

Routine ScoreManagerBlock::SetScore(int lastScore, int currentScore) {
  const int step = (currentScore - lastScore) / 10;
  for (int i = 0; i < 9; ++i) {
    lastScore += step;
    txtScore->SetText(CountText(lastScore));
    co_await NextFrame();
  }
  txtScore->SetText(CountText(currentScore));
}

}  // namespace kk::blocks
