#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/template.h"
#include "puzzles/blocks/singleton.h"

namespace kk::blocks {

/// The game's windows, newest on top. Each screen is made by name; the close buttons and the back
/// actions step back through the stack by the name of the window on top.
class StackManager final : public Singleton<StackManager> {
 public:
  std::vector<Ref<Node>> WindowStack;
  /// How each screen is made, by its name; it returns the shown window.
  std::map<std::string, std::function<Ref<Node>()>, std::less<>> screens;
  /// Templates of windows to copy, by their path: "Prefabs/GamePlay/" and a name for the play area's.
  std::map<std::string, Template, std::less<>> templates;
  /// Raised when a window that is not a prepared dialog goes: the play screen.
  Event<Ref<Node>> windowDestroyed;

  /// Makes the screen and shows it, on top of the stack when `doAddToStack`.
  Ref<Node> SpawnUIScreen(std::string_view name, bool doAddToStack);
  /// A copy of the play area's template `name`, on top of the stack when `doAddToStack`.
  Ref<Node> SpawnGamePlayScreen(std::string_view name, bool doAddToStack);
  /// A copy of the template at `path`, named as the template is; it is not put on the stack.
  Ref<Node> SpawnScreenAtPath(std::string_view path);
  void PushWindow(const Ref<Node>& window);
  Ref<Node> PeekWindow();
  Ref<Node> PopWindow();

  void LoadGamePlayFromModeSelection();
  void LoadGamePlay();
  void CloseGameplay();
  void RestartGamePlay();
  void DestroyGamePlay();
  void OnBackButtonPressed();
  void OnCloseButtonPressed() { OnBackButtonPressed(); }

  /// Takes a window away: a dialog closes with its animation, anything else is destroyed.
  void OnWindowRemove(const Ref<Node>& window);
  /// Takes it away at once.
  void DestroyWindow(const Ref<Node>& window);

 private:
  /// A copy of the template at `path` under the game's canvas, or none when there is no such template.
  Ref<Node> Copy(std::string_view path);
};

}  // namespace kk::blocks
