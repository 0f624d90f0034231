/*
 * Counts a timed game down by a repeating 0.1 s tick that ElapseTimer handles. The tick cancels
 * itself when there is no game or its rules have no timer, and when the time runs out.
 */
#include "puzzles/blocks/timer.h"

#include <algorithm>

#include "puzzles/blocks/blocks_game.h"

namespace kk::blocks {

void BlockPuzzleTimer::PauseTimer() { Cancel(&BlockPuzzleTimer::ElapseTimer); }

void BlockPuzzleTimer::ResumeTimer() {
  if (!running()) Every(0.1s, 0.1s, &BlockPuzzleTimer::ElapseTimer);
}

bool BlockPuzzleTimer::running() const { return IsPending(&BlockPuzzleTimer::ElapseTimer); }

void BlockPuzzleTimer::ElapseTimer() {
  const Game* game = GamePlay::Exists() ? GamePlay::Instance().game() : nullptr;
  if (!game || !game->rules().timer) return PauseTimer();
  // The tick stays pending while the game is over, so running() is still true.
  if (game->over()) return;
  timeRemaining -= 0.1f;
  SetTimeSlider(timeRemaining);
}

void BlockPuzzleTimer::SetTimeSlider(float time) {
  if (time <= 0) {
    // Cancelled before the call, so that a resume made inside OnTimeOver is not undone.
    PauseTimer();
    GamePlay::Instance().OnTimeOver();
    return;
  }
  if (imageProgress) imageProgress->SetValue(time / static_cast<float>(MaxTimeCounter));
}

void BlockPuzzleTimer::AddSeconds(float secondsToAdd) {
  // With a full time of 60, 58 s left plus 5 gives 60, not 63.
  timeRemaining = std::clamp(timeRemaining + secondsToAdd, 0.f, static_cast<float>(MaxTimeCounter));
  ShowTime();
}

void BlockPuzzleTimer::SetTime(int timeSeconds) {
  timeRemaining = static_cast<float>(timeSeconds);
  ShowTime();
}

void BlockPuzzleTimer::ShowTime() {
  if (imageProgress)
    imageProgress->SetValue(std::max(timeRemaining, 0.f) / static_cast<float>(MaxTimeCounter));
}

}  // namespace kk::blocks
