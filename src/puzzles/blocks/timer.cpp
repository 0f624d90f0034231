#include "puzzles/blocks/timer.h"

#include "puzzles/blocks/blocks_game.h"

namespace kk::blocks {

void BlockPuzzleTimer::PauseTimer() { Cancel(&BlockPuzzleTimer::ElapseTimer); }

void BlockPuzzleTimer::ResumeTimer() {
  if (!running()) Every(0.1s, 0.1s, &BlockPuzzleTimer::ElapseTimer);
}

bool BlockPuzzleTimer::running() const { return IsPending(&BlockPuzzleTimer::ElapseTimer); }

void BlockPuzzleTimer::ElapseTimer() {
  Game* game = GamePlay::Exists() ? GamePlay::Instance().game() : nullptr;
  if (!game || !game->rules().timer) return PauseTimer();
  game->Tick(0.1f);
  SetTimeSlider(game->timeLeft());
}

void BlockPuzzleTimer::SetTimeSlider(float timeRemaining) {
  if (timeRemaining <= 0) {
    PauseTimer();
    GamePlay::Instance().OnTimeOver();
    return;
  }
  if (imageProgress) imageProgress->SetValue(timeRemaining / static_cast<float>(MaxTimeCounter));
}

}  // namespace kk::blocks
