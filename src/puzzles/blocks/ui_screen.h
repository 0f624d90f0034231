#pragma once

#include "engine/ui/button.h"
#include "puzzles/blocks/singleton.h"

namespace kk::blocks {

/// A screen that puts itself on the window stack when it is made, and holds the game to 60 frames a
/// second while the game's scene is open.
class UIScreen : public Component {
 public:
  /// Gives other scenes back the frame rate they had before the block game.
  static void RestoreFrameRate();

 protected:
  void OnCreate() override;
  virtual void init();

 private:
  static inline int& previousFrameRate = PerRun(-1);
};

/// The screen the game opens on. It starts a classic game at once, by pressing its own Play button.
class MainScreen final : public UIScreen {
 public:
  Ref<ui::Button> btnPlay;

  void OnPlayButtonPressed();

 protected:
  void init() override;

 private:
  void OnStart() override;
};

}  // namespace kk::blocks
