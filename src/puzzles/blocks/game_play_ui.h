#pragma once

#include <vector>

#include "kit/dialog.h"
#include "puzzles/blocks/rules.h"
#include "puzzles/blocks/singleton.h"

namespace kk::blocks {

/// The play screen's own controls around the board: the pause button and the alert that says why a game
/// is ending, before the rescue or the game-over screen.
class GamePlayUI final : public Singleton<GamePlayUI> {
 public:
  Ref<kit::Dialog> alertWindow;
  /// Shown on the alert by why the game ended, in the order of the reasons.
  std::vector<Ref<Node>> alertPictures;
  /// Why the game is ending; the rescue undoes this cause.
  GameOverReason currentGameOverReson = GameOverReason::OUT_OF_MOVES;

  /// Keeps the reason and starts the alert.
  void ShowRescue(GameOverReason reason);
  /// Shows the alert; it goes by itself 2 s later unless it has gone already.
  void ShowAlert();
  void CloseAlert();
  /// Stops a pending alert and puts it away: its play screen is going.
  void StopAlert();
  void OnPauseButtonPressed();

 private:
  /// The clock stops, the alert shows for 1.5 s half a second later, then a rescue or the end.
  Routine ShowRescueScreen(GameOverReason reason);
};

}  // namespace kk::blocks
