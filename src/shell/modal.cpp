/*
 * Routes the back key on screens with a dialog: a step back, unless a BackKeyOwner claims the key.
 */
#include "shell/modal.h"

#include "engine/core/node.h"
#include "engine/input/capture.h"
#include "shell/home.h"

namespace kk::shell {

void Modal::OnAttach() {
  capture_ = node().With<InputCapture>();
  // Starts off, so that only OnEnable begins the capture of touches.
  capture_->SetEnabled(false);
}

void Modal::OnFrame() {
  if (input::RawKeyDown(Key::Back) && input::Reaches(node()) && !BackKeyOwner::Any()) StepBack();
}

void BackKeyCloses::OnAttach() { owner_ = node().With<BackKeyOwner>(); }

void BackKeyCloses::OnFrame() {
  if (!cross || !input::RawKeyDown(Key::Back) || !input::Reaches(node())) return;
  BackKeyOwner::Answered();
  cross->onClick();
}

}  // namespace kk::shell
