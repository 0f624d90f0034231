#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace kk::shell {

/// While enabled, only the interface under its node gets touches, so a toy that reads the pointer itself
/// stays still behind a dialog. The back key goes on working, unless something on the screen answers it.
///
///   kit::AddDialog(frame.canvas, "Won", "Well done!").node().With<shell::Modal>();
class Modal final : public Component {
 private:
  void OnAttach() override;
  void OnEnable() override { capture_->SetEnabled(true); }
  void OnDisable() override { capture_->SetEnabled(false); }
  void OnFrame() override;

  Ref<Component> capture_;
};

/// Sits on a dialog with a cross: while the dialog is up, the back key presses the cross, and the app takes
/// no step back.
///
///   panel.node().With<shell::BackKeyCloses>().cross = panel.AddCloseButton();
class BackKeyCloses final : public Component {
 public:
  Ref<ui::Button> cross;

 private:
  void OnAttach() override;
  void OnFrame() override;

  Ref<Component> owner_;
};

}  // namespace kk::shell
