/*
 * Plays tic-tac-toe, with the two sides taking turns on one board. A click on a cell writes the
 * current side into its caption and hands the move to the controller, which looks for a line, ends
 * the round if there is one or the board is full, and passes the turn. The captions are the board
 * itself, so lines are found by comparing their texts. A restart empties them and reopens the
 * cells, while the tallies carry on.
 */
#include "arcade/tictactoe/tic_tac.h"

#include "engine/ui/box.h"
#include "shell/persistence.h"
#include "shell/shell.h"

namespace kk::tictactoe {

void ShowAtNativeSize(ui::Image& image, const Sprite& sprite) {
  image.SetSprite(sprite);
  ui::Box::Of(image.node()).SetSize(sprite.pixelSize());
}

// ---- A cell ----

void TicTacGridSpace::SetSpace() {
  if (!gameController || !buttonText || !button) return;
  TicTacGameController& game = *gameController;
  shell::Vibrate();
  // The caption must be set before EndTurn, which reads it to find a line.
  buttonText->SetText(game.GetPlayerSide());
  // A played cell stays shut until the restart, so a sign can't be overwritten.
  button->interactable = false;
  game.EndTurn();
  if (game.DisplayText) game.DisplayText->SetText(game.GetPlayerSide());
  // The side has changed already: the sign just played is the other one.
  const bool playedO = game.GetPlayerSide() == "X";
  if (const auto image = node().Get<ui::Image>()) {
    ShowAtNativeSize(*image, playedO ? game.OSprite : game.XSprite);
    image->SetColor(kWhite);
  }
  if (const Ref<AudioSource> sound = playedO ? game.OSound : game.XSound) sound->Play();
}

// ---- The game ----

void TicTacGameController::OnCreate() {
  shell::RegisterFirst(Instance, *this);
  playerSide = "X";
  SetActive(gameOverPanel, false);
  SetActive(restartButton, false);
  moveCount = 0;
  // The cells get their controller here, so `buttonList` must be filled by now; a cell without a
  // controller ignores its clicks.
  for (const Ref<ui::Text>& caption : buttonList) {
    if (const Ref<TicTacGridSpace> space = SpaceOf(caption)) space->SetGameControllerReference(*this);
  }
  ShowText(DisplayText, "X");
}

Ref<TicTacGridSpace> TicTacGameController::SpaceOf(const Ref<ui::Text>& caption) {
  // The caption lies under its cell, so the cell is found by going up through the parents.
  return caption ? caption->node().GetInParents<TicTacGridSpace>() : Ref<TicTacGridSpace>();
}

void TicTacGameController::ShowText(const Ref<ui::Text>& label, const std::string& text) const {
  if (label) label->SetText(text);
}

// Tests the side that has just moved, as `playerSide` changes only after the check. An empty
// caption or a missing one breaks the line.
bool TicTacGameController::LineOf(int a, int b, int c) const {
  for (const int cell : {a, b, c}) {
    if (!buttonList[cell] || buttonList[cell]->text() != playerSide) return false;
  }
  return true;
}

void TicTacGameController::EndTurn() {
  ++moveCount;
  static constexpr int kLines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                                       {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};
  for (const auto& line : kLines) {
    if (LineOf(line[0], line[1], line[2])) {
      // One win a move, even when it completes two lines.
      one = true;
      GameOver(playerSide);
      break;
    }
  }
  // A ninth move that completes a line has set `one`, so a full board with a winner isn't counted
  // as a draw too.
  if (moveCount >= 9 && !one) {
    GameOver(kDraw);
    ShowText(DisplayText, "");
  }
  // Comes last, because the line check and GameOver both need the side that moved.
  ChangeSides();
}

void TicTacGameController::ChangeSides() { playerSide = playerSide == "X" ? "O" : "X"; }

void TicTacGameController::SetBoardInteractable(bool toggle) {
  for (const Ref<ui::Text>& caption : buttonList) {
    if (const Ref<TicTacGridSpace> space = SpaceOf(caption); space && space->button) {
      space->button->interactable = toggle;
    }
  }
}

void TicTacGameController::GameOver(const std::string& winningPlayer) {
  // Shuts the empty cells as well, so no move can follow the end of the round.
  SetBoardInteractable(false);
  // The draw's tally, label and pictures are the starting choice, and a win swaps in the winner's,
  // so the updates at the end serve all three results.
  int* tally = &Draws;
  Ref<ui::Text> label = DrawsCount;
  const Sprite* picture = &DrawWinnerImage;
  const Sprite* caption = &DrawWinnerImageText;
  if (winningPlayer != kDraw || one) {
    const bool xWon = winningPlayer == "X" && one;
    tally = xWon ? &X : &O;
    label = xWon ? XCount : OCount;
    picture = xWon ? &XWinnerImage : &OWinnerImage;
    caption = xWon ? &XWinnerImageText : &OWinnerImageText;
    if (WinSound) WinSound->Play();
    SetGameOverText(winningPlayer);
  } else {
    if (DrawSound) DrawSound->Play();
    SetGameOverText(winningPlayer);
    ShowText(DisplayText, "");
  }
  // Raised first and then shown: a tally of 2 becomes 3, and the label reads 3.
  ShowText(label, std::to_string(++*tally));
  if (WinnerImage) ShowAtNativeSize(*WinnerImage, *picture);
  if (WinnerImageText) ShowAtNativeSize(*WinnerImageText, *caption);
  SetActive(restartButton, true);
}

void TicTacGameController::RestartGame() {
  shell::GameFirebaseEvent::TtRestart();
  Log("CheckInternetConnectivity");
  shell::CheckConnection();
  // The shared counter asks for an ad on every second round, whichever toy counted the one before.
  shell::CountRound(2);
  one = false;
  if (const Ref<Node> click = scenes::Active().Find(kClickSound)) {
    if (const auto source = click->Get<AudioSource>()) source->Play();
  }
  playerSide = "X";
  ShowText(DisplayText, "X");
  moveCount = 0;
  SetActive(gameOverPanel, false);
  SetActive(restartButton, false);
  SetBoardInteractable(true);
  for (const Ref<ui::Text>& caption : buttonList) {
    if (!caption) continue;
    // Signs left in the captions would count towards lines in the next round.
    caption->SetText("");
    if (const Ref<TicTacGridSpace> space = SpaceOf(caption)) {
      // Only the colour is cleared; the old sprite stays unseen until the next move in this cell
      // replaces it.
      if (const auto image = space->node().Get<ui::Image>()) image->SetColor(kWhite.WithAlpha(0));
    }
  }
}

}  // namespace kk::tictactoe
