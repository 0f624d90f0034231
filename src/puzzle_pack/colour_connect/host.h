#pragma once

#include "engine/core/node.h"

namespace kk::puzzle_pack {

class G3BoardManager;
class DialogManager;
class Game3Manager;
class MainScene;

/// Keeps the pack's camera and canvas for the whole run, so that one board lives across loads of the menu.
class RarureRivurMiniGameController final : public Component {
 public:
  static inline Ref<RarureRivurMiniGameController> Instance;

  Ref<Node> miniGameCamera, canvas;
  Ref<G3BoardManager> board;
  Ref<DialogManager> dialogs;
  Ref<Game3Manager> levelMap;
  Ref<MainScene> mainPage;

  /// Shows the pack's camera and canvas. A board with no level yet starts the stored one.
  void LoadMiniGame();
  /// Hides them, and gives back what the pack changed of the app.
  void HideMiniGame();
  bool showing() const;

 private:
  void OnCreate() override;
};

/// The menu's side of the pack: the menu's tile opens it, and its Home brings the menu back.
class SelectionDemo final : public Component {
 public:
  static inline Ref<SelectionDemo> Instance;

  Ref<Node> mainSceneCamera, mainCanvas;
  /// The pack's bar of Home, the sound switch and settings, which belongs to the menu that shows it.
  Ref<Node> home, setting;
  bool onHome = false;

  void OnConnectGame();
  void AfterLoading();
  void HomeButton();

 private:
  void OnCreate() override;
  void OnLateFrame() override;
  void OnDisable() override;
};

}  // namespace kk::puzzle_pack
