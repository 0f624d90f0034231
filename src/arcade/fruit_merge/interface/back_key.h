#pragma once

#include "engine/core.h"
#include "engine/ui/button.h"

namespace kk::fruit_merge {

/// Sits on a dialog with a cross: while the dialog is up, the back key presses the cross, and the player
/// stays in the game.
class BackKeyCloses final : public Component {
 public:
  Ref<ui::Button> cross;

 private:
  void OnAttach() override;
  void OnFrame() override;

  Ref<Component> owner_;
};

}  // namespace kk::fruit_merge
