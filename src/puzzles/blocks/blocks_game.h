#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui.h"
#include "kit/dialog.h"
#include "puzzles/blocks/block_shape_spawner.h"
#include "puzzles/blocks/game_board.h"
#include "puzzles/blocks/rules.h"
#include "puzzles/blocks/saved_game.h"
#include "puzzles/blocks/scoreboard.h"
#include "puzzles/blocks/screens.h"
#include "puzzles/blocks/singleton.h"
#include "puzzles/blocks/timer.h"

namespace kk::blocks {

/// The mode being played (the main screen starts the classic one, the mode menu picks another), and the
/// game's ways out to the device.
class GameController final : public Singleton<GameController> {
 public:
  static inline GameMode& gameMode = PerRun(GameMode::CLASSIC);
  /// Where the windows copied from templates go.
  Ref<Node> UICanvas;

  /// Whether the device is on a network, by its carrier or a local one.
  static bool isInternetAvailable();
  /// Leaves the game half a second later.
  void QuitGame();

 private:
  void QuitGameWithDelay();
};

/// The price of a rescue when the free one is used up.
inline constexpr int kRescuePrice = 50;

/// The play screen: builds the board and the tray for each game, moves the held shape, shows the
/// rules' answers, and opens the screens around a game through the window stack.
class GamePlay final : public Singleton<GamePlay>, public ui::DragListener {
 public:
  // Filled by the builder.
  Ref<ScoreManagerBlock> scoreboard;
  Ref<BlockPuzzleTimer> timeSlider;
  Ref<kit::Dialog> mainMenu, paused, gameOver, rescue, quit, setting, shop, language;
  /// Above the whole play area and its scoreboard: where a shape is carried while it is held.
  Ref<Node> lifted;
  /// The help screens of the timed, bomb and advanced modes, by name.
  std::vector<Ref<kit::Dialog>> helps;
  Ref<GameOver> gameOverScreen;
  Ref<RescuePopup> rescuePopup;

  /// The game being played, for one call, or null.
  const Game* game() const { return game_.get(); }
  Game* game() { return game_.get(); }
  /// The saved game this one was restored from.
  std::optional<PreviousSessionData> previousSessionData;

  /// A game is on and not ending, so the pause screen may open.
  bool CanPause() const { return game_ && !endShown_ && paused && !paused->open(); }
  /// After the alert: the rescue window while the game allows one and the player can have it, else the end.
  void OfferRescueOrEnd();
  /// A fresh game of the same mode; this one is thrown away.
  void RestartGame();
  /// A rescue taken, for free or paid for: it acts half a second after its window goes.
  void OnRescueDone(bool isFreeRescue);
  void OnRescueDiscarded();
  void PauseTimer();
  void ResumeTimer();
  /// The clock ran out: the alert, then a rescue or the end.
  void OnTimeOver();

  /// The shape being held, or none.
  Ref<ShapeInfo> currentShape;
  /// The board cell last found under the held shape's anchor, or none.
  Ref<Node> hittingBlock;
  /// The cells the held shape would fill.
  std::vector<Ref<Block>> highlightingBlocks;
  AudioClip blockPlaceSound = "blocks/place";
  AudioClip blockSelectSound = "blocks/pick";
  AudioClip lineClear1 = "blocks/clear_1";
  AudioClip lineClear2 = "blocks/clear_2";
  AudioClip lineClear3 = "blocks/clear_3";
  AudioClip lineClear4 = "blocks/clear_4";
  AudioClip blockNotPlacedSound = "blocks/miss";
  /// The picture of a bomb on the board.
  Sprite BombSprite = "blocks/bomb";
  /// The clearing effect of the last placed shape: its colour.
  int currentID = 0;

  /// Previews the held shape with its anchor over that cell: true, and the cells shown faintly, when it
  /// fits there on empty cells.
  bool CanPlaceShape(const Block& currentHittingBlock);
  void StopHighlighting();
  void SetHighLightImage();
  /// The previewed cells take the held shape's picture.
  void SetImageToPlacingBlocks();
  /// The board check, a moment after a drop: full lines through the placed cells go, or the points for
  /// the cells are given and the containers refilled.
  void CheckBoardStatus(std::vector<Cell> placed);
  void OnBombCounterOver();

  /// The hand of the first-play help is showing, until a shape is picked up.
  bool isHelpOnScreen = false;

  /// A mode's help screen has gone: the clock goes on and the hand shows.
  void OnHelpPopupClosed();
  void CloseRescuePopup();
  void OnGameOver();
  /// Ends the game, or offers a rescue, if no offered shape fits.
  void CheckOnBoardShapeStatus();
  /// Puts the held shape back in its container.
  void ReturnHeld();

 private:
  void OnStart() override;
  void OnDisable() override;
  void OnPause(bool paused) override;

  // A finger on the play area drags at once: it picks a shape up or does nothing.
  bool Grab() override { return true; }
  void OnBeginDrag(const ui::PointerEvent& event) override;
  void OnDrag(const ui::PointerEvent& event) override;
  void OnEndDrag(const ui::PointerEvent& event) override;

  void RegisterScreens();
  Ref<Node> LoadGame();
  void OnWindowDestroyed(Ref<Node> window);
  void ClosePlay();
  void SyncCell(int row, int column);
  void SyncBoard();
  /// The board cell under the held shape's anchor, if any.
  Ref<Block> Target() const;
  void MoveHeld(Vec2 finger);
  void Drop();
  Routine BreakAllCompletedLines(Lines lines, int placingShapeBlockCount);
  Routine BreakThisLine(std::vector<Cell> line);
  void UpdateBlockCount();
  void OnUnableToPlaceShape();
  void ExecuteRescue();
  void CheckForHelp();
  void ShowBasicHelp();
  void SaveGame();
  void PlayEffect(const AudioClip& clip, float volume = 1);

  std::unique_ptr<Game> game_;
  /// The cells of each drop whose board check is still to come, oldest first.
  std::vector<std::vector<Cell>> pendingChecks_;
  Ref<Node> play_;
  Ref<GameBoardGenerator> board_;
  Ref<BlockShapeSpawner> tray_;
  int held_ = -1;
  bool endShown_ = false;
  bool gameOverShown_ = false;
  bool restarting_ = false;
  unsigned games_ = 0;
};

}  // namespace kk::blocks
