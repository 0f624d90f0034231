#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/per_run.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui.h"
#include "kit/dialog.h"
#include "puzzles/blocks/board_view.h"
#include "puzzles/blocks/rules.h"
#include "puzzles/blocks/scoreboard.h"
#include "puzzles/blocks/stored_int.h"
#include "puzzles/blocks/tray_view.h"

namespace kk::blocks {

/// The play screen: builds the board and the tray for each game, moves the held shape, shows the
/// rules' answers, and opens the screens around a game.
class BlocksGame final : public Component, public ui::DragListener {
 public:
  static inline GameMode& gameMode = PerRun(GameMode::CLASSIC);

  // Filled by the builder.
  Scoreboard scoreboard;
  Ref<ui::Text> finalScore, finalBest, alertText;
  Ref<ui::Slider> timer;
  Ref<kit::Dialog> mainMenu, paused, gameOver, alert;
  /// Above the whole play area and its scoreboard: where a shape is carried while it is held.
  Ref<Node> lifted;
  /// The game-over screen's badge for a new best score.
  Ref<Node> newBest;
  /// The help screens of the timed, bomb and advanced modes, by name.
  std::vector<Ref<kit::Dialog>> helps;
  Ref<ui::Toggle> soundToggle, musicToggle;
  Ref<AudioSource> music;
  /// Shown on the alert by why the game ended.
  std::vector<Ref<Node>> alertPictures;
  Ref<AudioSource> sounds;

  const Game* game() const { return game_.get(); }

  /// Closes every window and the play screen, then starts a game of that mode.
  void Play(GameMode mode);
  /// A mode button: through the gate, then `Play`.
  void ChooseMode(GameMode mode);
  void Pause();
  void Resume();
  /// The pause screen's Start over: through the gate, a fresh game of the same mode.
  void Restart();
  /// The game-over screen's Play again: announced even when the gate then refuses it, then `Restart`.
  void Replay();
  /// Leaves the game for the mode menu.
  void Home();
  void ToggleSound(bool on);
  void ToggleMusic(bool on);

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnPause(bool paused) override;

  // A finger on the play area drags at once: it picks a shape up or does nothing.
  bool Grab() override { return true; }
  void OnBeginDrag(const ui::PointerEvent& event) override;
  void OnDrag(const ui::PointerEvent& event) override;
  void OnEndDrag(const ui::PointerEvent& event) override;

  void CloseEverything();
  void BuildPlayScreen();
  void SyncCell(int row, int column);
  /// The board cell under the held shape's anchor, if any.
  std::optional<Cell> Target() const;
  void MoveHeld(Vec2 finger);
  void Drop();
  /// Puts the held shape back in its container.
  void ReturnHeld();
  Routine ClearLines(Lines lines, int colour);
  void UpdateBombs();
  void CheckForHelp();
  void ShowBasicHelp();
  void StopBasicHelp();
  void CheckEnd();
  Routine ShowEnd();
  void ShowScore();
  void SaveGame();
  void PlayEffect(const char* clip, float volume = 1);
  bool AnyWindowOpen() const;
  /// Every button of the game goes through this: a press shortly after another is ignored.
  bool Gate();
  void PopUpPoints(const std::vector<Cell>& cells, int points);

  std::unique_ptr<Game> game_;
  Ref<Node> play_;
  BoardView board_;
  TrayView tray_;
  Ref<Node> hand_;
  int held_ = -1;
  bool endShown_ = false;
  bool soundOn_ = true;
  bool musicOn_ = true;
  unsigned games_ = 0;
  double lastPress_ = -1;
};

}  // namespace kk::blocks
