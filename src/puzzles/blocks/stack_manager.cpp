/*
 * Opens, orders and removes the block game's windows. They come from the functions in screens,
 * looked up by name, or as copies of templates, looked up by path. The back of WindowStack is the
 * window on top, and the back button, a restart and the return to the menu decide by its node
 * name, so renaming a window changes what they do.
 */
#include "puzzles/blocks/stack_manager.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "kit/dialog.h"
#include "puzzles/blocks/blocks_game.h"
#include "puzzles/blocks/input_manager.h"
#include "puzzles/blocks/popup_animation.h"
#include "shell/ads/ad_pacing.h"

namespace kk::blocks {

Ref<Node> StackManager::SpawnUIScreen(std::string_view name, bool doAddToStack) {
  Log("{}", name);
  const auto screen = screens.find(name);
  if (screen == screens.end()) {
    LogWarning("The block game has no screen named {}", name);
    return {};
  }
  // The stored function supplies the window; when it returns none, nothing is pushed.
  Ref<Node> window = screen->second();
  if (!window) return window;
  ExtentionMethods::OnWindowLoad(*window);
  if (doAddToStack) PushWindow(window);
  return window;
}

Ref<Node> StackManager::SpawnGamePlayScreen(std::string_view name, bool doAddToStack) {
  Ref<Node> window = Copy(fmt::format("Prefabs/GamePlay/{}", name));
  if (window && doAddToStack) PushWindow(window);
  return window;
}

Ref<Node> StackManager::SpawnScreenAtPath(std::string_view path) {
  Ref<Node> window = Copy(path);
  if (!window) return window;
  std::string name = window->name();
  // The search repeats until no mark is left, so "Shop(Clone)(Clone)" becomes "Shop" again.
  constexpr std::string_view kClone = "(Clone)";
  for (auto clone = name.find(kClone); clone != std::string::npos; clone = name.find(kClone))
    name.erase(clone, kClone.size());
  window->SetName(name);
  return window;
}

Ref<Node> StackManager::Copy(std::string_view path) {
  const auto found = templates.find(path);
  if (found == templates.end() || !found->second) {
    LogWarning("The block game has no window template at {}", path);
    return {};
  }
  Ref<Node> canvas = GameController::Instance().UICanvas;
  // With no canvas set, or after it has gone, the copy goes under this component's own node.
  if (!canvas) canvas = node();
  return Spawn(found->second, canvas);
}

// Entries of destroyed windows are dropped first. A window already on the stack keeps its place
// and is not moved to the top.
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
  // PeekWindow has just cleared the dead entries, so the last one is the window it returned.
  if (top) WindowStack.pop_back();
  return top;
}

// When the helper returns true, the window is left to it; otherwise it is put away or destroyed
// here.
void StackManager::OnWindowRemove(const Ref<Node>& window) {
  if (window && !ExtentionMethods::OnWindowRemove(*window)) DestroyWindow(window);
}

void StackManager::DestroyWindow(const Ref<Node>& window) {
  if (!window) return;
  // A prepared window is only put away, to be shown again.
  if (auto popup = window->Get<PopupAnimation>(); popup && !popup->DestroyOnRemove) {
    window->SetActive(false);
    return;
  }
  windowDestroyed(window);
  // A listener may have destroyed the window in the call above, so the reference is tested again.
  if (window) window->DestroyNow();
}

void StackManager::LoadGamePlayFromModeSelection() {
  // Takes the mode menu and the window beneath it. With the menu alone on the stack, the second
  // pop gives none, which DestroyWindow ignores.
  DestroyWindow(PopWindow());
  DestroyWindow(PopWindow());
  After(0s, &StackManager::LoadGamePlay);
}

void StackManager::LoadGamePlay() { SpawnUIScreen("Gameplay", true); }

void StackManager::CloseGameplay() {
  const Ref<Node> top = PeekWindow();
  if (!top) return;
  if (top->name() == "GamePlay") {
    OnWindowRemove(PopWindow());
  }
  SpawnUIScreen("Main menu", true);
}

void StackManager::RestartGamePlay() {
  const Ref<Node> top = PeekWindow();
  if (!top) return;
  Log("Inside the condition {}", top->name());
  Log("Inside the condition");
  // Popped before it goes: a window destroyed while on the stack would leave it, and the next would be
  // popped.
  PopWindow();
  if (top->name() == "Gameover" || top->name() == "Paused") OnWindowRemove(top);
  shell::OpenAdCountdown();
  // With Paused over the game, the pop above took Paused, so this one takes the game beneath it.
  DestroyWindow(PopWindow());
  After(0.1s, &StackManager::LoadGamePlay);
}

void StackManager::DestroyGamePlay() {
  const Ref<Node> top = PeekWindow();
  if (top && top->name() == "GamePlay") {
    OnWindowRemove(PopWindow());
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
      // Going back from the offer declines it: the popup closes first, then the game ends.
      GamePlay::Instance().CloseRescuePopup();
      GamePlay::Instance().OnGameOver();
    }
  } else if (name == "GameOver") {
    OnWindowRemove(PopWindow());
    DestroyWindow(PopWindow());
    SpawnUIScreen("Main menu", true);
  } else {
    OnWindowRemove(PopWindow());
    InputManager::Instance().DisableTouchForDelay(0.25f);
  }
}

}  // namespace kk::blocks
