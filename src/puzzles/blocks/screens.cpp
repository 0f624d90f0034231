/*
 * Handles buttons of the menu, settings, pause, game over and rescue windows. A press that passes
 * canInput goes on to StackManager, which opens and removes windows, or to GamePlay, which
 * restarts or continues the game. Handlers that return to the mode menu take their own window off
 * the stack before CloseGameplay, because that looks only at the window on top.
 */
#include "puzzles/blocks/screens.h"

#include <fmt/format.h>
#include <climits>

#include "engine/storage/store.h"
#include "platform/system.h"
#include "puzzles/blocks/blocks_game.h"
#include "puzzles/blocks/currency.h"
#include "puzzles/blocks/input_manager.h"
#include "puzzles/blocks/saved_game.h"
#include "puzzles/blocks/stack_manager.h"
#include "puzzles/blocks/stored_int.h"
#include "shell/game_events.h"
#include "shell/home.h"
#include "shell/top_bar.h"

namespace kk::blocks {

// The scene builder names the buttons by this and SelectMode::OnCreate finds them by it, so the
// two agree.
const char* ModeButtonName(GameMode mode) {
  switch (mode) {
    case GameMode::CLASSIC: return "btn-classic";
    case GameMode::TIMED: return "btn-timed";
    case GameMode::BLAST: return "btn-blast";
    case GameMode::ADVANCE: return "btn-advance";
    case GameMode::CHALLENGE: return "btn-challenge";
  }
  return "";
}

void OnCloseButtonPressed() {
  if (canInput()) StackManager::Instance().OnCloseButtonPressed();
}

void SelectMode::OnCreate() {
  if (!mainContent) return;
  for (const GameModesInfo& info : GameInfo::Instance().gameModesInfo) {
    if (const Ref<Node> button = mainContent->Find(ModeButtonName(info.gameMode))) {
      button->SetActive(info.isActive);
    }
  }
}

void SelectMode::Choose(GameMode mode) {
  if (!canInput()) return;
  // Set before the load, so that the game opens with the chosen mode already current.
  GameController::gameMode = mode;
  StackManager::Instance().LoadGamePlayFromModeSelection();
}

void OptionPanel::OnSettingsButtonPressed() {
  if (canInput()) StackManager::Instance().SpawnUIScreen("Setting", true);
}

void OptionPanel::OnShopButtonPressed() {
  if (canInput()) StackManager::Instance().SpawnUIScreen("Shop", true);
}

void OptionPanel::OnQuitButtonPressed() {
  if (canInput()) StackManager::Instance().SpawnUIScreen("Quit", true);
}

void Settings::OnRateButtonPressed() {
  if (canInput()) platform::OpenLink(GameInfo::ReviewURL);
}

void Settings::OnSelectLanguageButtonPressed() {
  auto& stack = StackManager::Instance();
  stack.OnWindowRemove(stack.PopWindow());
  stack.SpawnUIScreen("Language", true);
}

void QuitconfirmGame::OnQuitButtonPressed() {
  if (!canInput()) return;
  // This game lives inside the app, so leaving it goes back to the app's menu.
  After(0.5s, [] { shell::SceneHome().Press(); });
}

void PausedScreen::OnEnable() {
  // The window can be shown again after an exit, and a mark left from then would keep the clock
  // stopped after Resume.
  hasGameExit = false;
  if (GamePlay::Exists()) GamePlay::Instance().PauseTimer();
}

void PausedScreen::OnDisable() {
  // Exists is asked first, because Instance would make a new GamePlay if there were none, for
  // example while the scene is going away.
  if (!hasGameExit && GamePlay::Exists()) GamePlay::Instance().ResumeTimer();
}

void PausedScreen::OnHomeButtonPressed() {
  if (!canInput()) return;
  // Set before the removal, which disables this window and so runs OnDisable.
  hasGameExit = true;
  auto& stack = StackManager::Instance();
  stack.OnWindowRemove(stack.PopWindow());
  stack.CloseGameplay();
}

void PausedScreen::OnResetButtonPressed() {
  if (canInput()) GamePlay::Instance().RestartGame();
}

void GameOver::SetLevelScore(int score, int coinReward) {
  const std::string key = BestScoreKey(GameController::gameMode);
  // A first game of the mode is its best, even at 0.
  const bool record = score >= StoredInt(key, score, 0, INT_MAX);
  // An equal score counts as a record too: 300 against a stored 300 is written again and shows the
  // badge.
  if (record) store::SetInt(key, score);
  if (txtScore) txtScore->SetText(score);
  // Read after the write above, so that a new record already shows as the best.
  if (txtBestScore) txtBestScore->SetText(store::GetInt(key));
  if (newBest) newBest->SetActive(record && score > 0);
  CurrencyManager::Instance().AddCoinBalance(coinReward);
}

void GameOver::OnHomeButtonPressed() {
  if (!canInput()) return;
  auto& stack = StackManager::Instance();
  stack.OnWindowRemove(stack.PopWindow());
  stack.CloseGameplay();
}

void GameOver::OnReplayButtonPressed() {
  // Counted even when the gate then turns the press away.
  shell::GameFirebaseEvent::BpRestart();
  if (canInput()) GamePlay::Instance().RestartGame();
}

void RescuePopup::Offer(bool isFreeRescue) {
  if (freeRescue) freeRescue->SetActive(isFreeRescue);
  if (paidRescue) paidRescue->SetActive(!isFreeRescue);
  if (message) {
    message->SetText(isFreeRescue
                         ? "A rescue clears the middle of the board, winds the bombs back or adds time."
                         : fmt::format("The free rescue is used. Another one costs {} coins.", kRescuePrice));
  }
}

void RescuePopup::OnRescueButtonPressed(bool isFreeRescue) {
  if (!canInput()) return;
  // The gate comes before the payment, so a press it turns away costs nothing. When deductBalance
  // returns false, the offer stays open and no rescue follows.
  if (!isFreeRescue && !CurrencyManager::Instance().deductBalance(kRescuePrice)) return;
  GamePlay::Instance().OnRescueDone(isFreeRescue);
}

void RescuePopup::OnRescueDiscarded() {
  if (canInput()) GamePlay::Instance().OnRescueDiscarded();
}

}  // namespace kk::blocks
