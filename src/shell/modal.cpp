#include "shell/modal.h"

#include "engine/core/node.h"
#include "engine/input/capture.h"
#include "shell/home.h"

namespace kk::shell {

void Modal::OnAttach() {
  capture_ = node().With<InputCapture>();
  capture_->SetEnabled(false);
}

void Modal::OnFrame() {
  if (input::RawKeyDown(Key::Back) && input::Reaches(node())) StepBack();
}

}  // namespace kk::shell
