#include "puzzles/blocks/stack_manager.h"

#include "engine/core/log.h"
#include "kit/dialog.h"
#include "puzzles/blocks/blocks_game.h"
#include "puzzles/blocks/input_manager.h"
#include "shell/ads/ad_pacing.h"

namespace kk::blocks {

Ref<Node> StackManager::SpawnUIScreen(std::string_view name, bool doAddToStack) {
  Log("{}", name);
  const auto screen = screens.find(name);
  if (screen == screens.end()) {
    LogWarning("The block game has no screen named {}", name);
    return {};
  }
  Ref<Node> window = screen->second();
  if (window && doAddToStack) PushWindow(window);
  return window;
}

void StackManager::PushWindow(const Ref<Node>& window) {
  std::erase_if(WindowStack, [](const Ref<Node>& entry) { return !entry; });
  if (std::ranges::find(WindowStack, window) == WindowStack.end()) WindowStack.push_back(window);
}

Ref<Node> StackManager::PeekWindow() {
  std::erase_if(WindowStack, [](const Ref<Node>& entry) { return !entry; });
  return WindowStack.empty() ? Ref<Node>() : WindowStack.back();
}

Ref<Node> StackManager::PopWindow() {
  Ref<Node> top = PeekWindow();
  if (top) WindowStack.pop_back();
  return top;
}

void StackManager::OnWindowRemove(const Ref<Node>& window) {
  if (!window) return;
  if (auto dialog = window->Get<kit::Dialog>()) {
    if (dialog->open()) dialog->Close();
  } else {
    DestroyWindow(window);
  }
}

void StackManager::DestroyWindow(const Ref<Node>& window) {
  if (!window) return;
  if (window->Get<kit::Dialog>()) {
    window->SetActive(false);
    return;
  }
  windowDestroyed(window);
  if (window) window->DestroyNow();
}

void StackManager::LoadGamePlayFromModeSelection() {
  DestroyWindow(PopWindow());
  DestroyWindow(PopWindow());
  After(0s, &StackManager::LoadGamePlay);
}

void StackManager::LoadGamePlay() { SpawnUIScreen("Gameplay", true); }

void StackManager::CloseGameplay() {
  const Ref<Node> top = PeekWindow();
  if (!top) return;
  if (top->name() == "GamePlay") {
    OnWindowRemove(top);
    PopWindow();
  }
  SpawnUIScreen("Main menu", true);
}

void StackManager::RestartGamePlay() {
  const Ref<Node> top = PeekWindow();
  if (!top) return;
  Log("Inside the condition {}", top->name());
  Log("Inside the condition");
  if (top->name() == "Gameover" || top->name() == "Paused") OnWindowRemove(top);
  PopWindow();
  shell::OpenAdCountdown();
  DestroyWindow(PopWindow());
  After(0.1s, &StackManager::LoadGamePlay);
}

void StackManager::DestroyGamePlay() {
  const Ref<Node> top = PeekWindow();
  if (top && top->name() == "GamePlay") {
    OnWindowRemove(top);
    PopWindow();
  }
}

void StackManager::OnBackButtonPressed() {
  const Ref<Node> top = PeekWindow();
  if (!top) {
    InputManager::Instance().DisableTouchForDelay(0.25f);
    return;
  }
  const std::string name = top->name();
  if (name == "MainScreen") {
    SpawnUIScreen("Quit", true);
  } else if (name == "GamePlay") {
    SpawnUIScreen("Paused", true);
  } else if (name == "Rescue") {
    if (GamePlay::Exists()) {
      GamePlay::Instance().CloseRescuePopup();
      GamePlay::Instance().OnGameOver();
    }
  } else if (name == "GameOver") {
    OnWindowRemove(top);
    PopWindow();
    DestroyWindow(PopWindow());
    SpawnUIScreen("Main menu", true);
  } else {
    OnWindowRemove(top);
    PopWindow();
    InputManager::Instance().DisableTouchForDelay(0.25f);
  }
}

}  // namespace kk::blocks
