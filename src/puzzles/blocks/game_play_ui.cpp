/*
 * Runs the pause button and the sequence that ends a game: stop the clock, show the reason, then
 * hand over to GamePlay for a rescue or the end. The reason is kept in currentGameOverReson, which
 * ShowAlert reads.
 */
#include "puzzles/blocks/game_play_ui.h"

#include <array>

#include "puzzles/blocks/blocks_game.h"
#include "puzzles/blocks/input_manager.h"
#include "puzzles/blocks/stack_manager.h"

namespace kk::blocks {

void GamePlayUI::ShowRescue(GameOverReason reason) {
  currentGameOverReson = reason;
  // A sequence already under way is dropped, so two reasons close together do not both reach
  // OfferRescueOrEnd.
  Stop(&GamePlayUI::ShowRescueScreen);
  Start(&GamePlayUI::ShowRescueScreen, reason);
}

Routine GamePlayUI::ShowRescueScreen(GameOverReason /*reason*/) {
  const Ref<GamePlay> play(GamePlay::Instance());
  if (play->game() && play->game()->rules().timer) play->PauseTimer();
  co_await Wait(0.5s);
  ShowAlert();
  co_await Wait(1.5s);
  CloseAlert();
  // The play may have gone during the two seconds of waiting, so the reference is tested again.
  if (play) play->OfferRescueOrEnd();
}

void GamePlayUI::ShowAlert() {
  if (!alertWindow) return;
  static constexpr std::array kWhy{"No more moves!", "Boom!", "Time's up!"};
  // The reason's number picks both text and picture, so the two lists must follow the order of the
  // enum.
  const int why = static_cast<int>(currentGameOverReson);
  alertWindow->title().SetText(kWhy[why]);
  for (int i = 0; i < static_cast<int>(alertPictures.size()); ++i) alertPictures[i]->SetActive(i == why);
  alertWindow->Open();
  if (!IsPending(&GamePlayUI::CloseAlert)) After(2s, &GamePlayUI::CloseAlert);
}

void GamePlayUI::CloseAlert() {
  Cancel(&GamePlayUI::CloseAlert);
  if (alertWindow && alertWindow->open()) alertWindow->Close();
}

void GamePlayUI::StopAlert() {
  Stop(&GamePlayUI::ShowRescueScreen);
  Cancel(&GamePlayUI::CloseAlert);
  if (alertWindow && alertWindow->node().activeSelf()) alertWindow->node().SetActive(false);
}

void GamePlayUI::OnPauseButtonPressed() {
  GamePlay& play = GamePlay::Instance();
  // canInput comes first, so a press it accepts shuts the gate for 0.25 s even when the game
  // cannot pause.
  if (!canInput() || !play.CanPause()) return;
  play.ReturnHeld();
  StackManager::Instance().SpawnUIScreen("Paused", true);
}

}  // namespace kk::blocks
