/*
 * Builds the tic-tac-toe scene and wires it to its controller. The controller is created first,
 * because the helpers for the tallies, the board and the game-over dialog each fill in its
 * references to what they add. Play then runs through two click handlers: a cell's click plays a
 * move, and the dialog's button restarts the round.
 */
#include "arcade/tictactoe/tic_tac.h"
#include "engine/ui/box.h"
#include "engine/ui/layout.h"
#include "kit/dialog.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"

namespace kk::tictactoe {
namespace {

constexpr float kBoard = 960;
constexpr float kCell = 270;

void AddTallies(ui::Box& hud, TicTacGameController& game) {
  // The chips' texts are kept by the controller, which overwrites the starting "0" as rounds end.
  auto& row = ui::AddRow(hud, "Tallies", 24).Anchor(ui::Top, {0, -kit::kBelowHint - 50});
  game.XCount = kit::AddChip(row, "X Wins", "0", "tictactoe/x", 250).text;
  game.DrawsCount = kit::AddChip(row, "Draws", "0", "tictactoe/draw_mark", 250).text;
  game.OCount = kit::AddChip(row, "O Wins", "0", "tictactoe/o", 250).text;

  auto& turn = kit::AddPlate(hud, "Turn", {360, 110}).Anchor(ui::Top, {0, -kit::kBelowHint - 200});
  auto& line = ui::AddRow(turn, "Line", 18);
  kit::AddLabel(line, "Caption", "Turn", kit::kBodyText).Tint(kit::kSoftInk).SingleLine();
  game.DisplayText = kit::AddHeadline(line, "Side", "X", 80).SingleLine().Size(90, 100);
}

void AddBoard(ui::Box& hud, TicTacGameController& game) {
  auto& board =
      ui::AddImage(hud, "Board", "tictactoe/board").Size(kBoard, kBoard).Anchor(ui::Center, {0, -100});
  // Each track is 30 wider than its button, and three of them take 3 * 300 = 900 of the board's
  // 960.
  auto& cells = ui::AddGrid(board, "Cells", {kCell + 30, kCell + 30}, 3);
  for (int i = 0; i < 9; ++i) {
    auto& cell = ui::AddButton(cells, fmt::format("Cell {}", i), "tictactoe/x").Size(kCell, kCell);
    // Empty cells are clear; the sign played takes the picture's place.
    cell.node().Get<ui::Image>()->SetColor(kWhite.WithAlpha(0));
    // A played cell is shut, but its piece keeps its colours.
    cell.disabledTint = kWhite;
    auto& space = cell.node().With<TicTacGridSpace>();
    space.button = cell;
    // The caption is the cell's state, not something to look at: it holds the sign played, tinted
    // clear, and the controller compares these texts to find a line.
    space.buttonText = kit::AddLabel(cell, "Caption", "", 10).Tint(kClear);
    cell.OnClick(space, &TicTacGridSpace::SetSpace);
    // The index matters: the controller's table of lines takes 0 to 2, 3 to 5 and 6 to 8 as runs
    // of three.
    game.buttonList[i] = space.buttonText;
  }
}

void AddGameOver(ui::Canvas& canvas, TicTacGameController& game) {
  auto& panel = kit::AddDialog(canvas, "Game Over", "Game Over");
  game.gameOverPanel = panel.node();
  // Both pictures start empty; the end of a round gives them their sprites and sizes.
  game.WinnerImage = panel.AddPicture(Sprite(), 300);
  game.WinnerImageText = panel.AddPicture(Sprite(), 120);
  auto& restart = kit::AddTextButton(panel.body(), "Restart", "Play again");
  restart.OnClick(game, &TicTacGameController::RestartGame);
  game.restartButton = restart.node();
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Mint});
  kit::AddHint(frame.hud, "Take turns: tap a square");

  auto& sounds = scene.Add("Sounds");
  const auto sound = [&sounds](std::string name, const char* clip) -> AudioSource& {
    return sounds.Add(std::move(name)).With<AudioSource>(clip);
  };
  auto& game = scene.Add("TicTacGameController").With<TicTacGameController>();
  game.XSprite = "tictactoe/x";
  game.OSprite = "tictactoe/o";
  game.XWinnerImage = "tictactoe/x_winner";
  game.XWinnerImageText = "tictactoe/x_winner_text";
  game.OWinnerImage = "tictactoe/o_winner";
  game.OWinnerImageText = "tictactoe/o_winner_text";
  game.DrawWinnerImage = "tictactoe/draw_winner";
  game.DrawWinnerImageText = "tictactoe/draw_winner_text";
  game.XSound = sound("XSound", "tictactoe/x_place");
  game.OSound = sound("OSound", "tictactoe/o_place");
  game.WinSound = sound("WinSound", "tictactoe/win");
  game.DrawSound = sound("DrawSound", "tictactoe/draw");
  // No reference is kept to this one: a restart finds it in the scene by its name, so the two must
  // go on using the same constant.
  sound(kClickSound, "tictactoe/click");

  AddTallies(frame.hud, game);
  AddBoard(frame.hud, game);
  AddGameOver(frame.canvas, game);
}

}  // namespace kk::tictactoe
