#include "arcade/fruit_merge/interface/back_key.h"

#include "engine/input/capture.h"
#include "engine/input/input.h"
#include "shell/home.h"

namespace kk::fruit_merge {

// The owner keeps the shell from also taking the key as a step back to the menu.
void BackKeyCloses::OnAttach() { owner_ = node().With<shell::BackKeyOwner>(); }

void BackKeyCloses::OnFrame() {
  if (cross && input::RawKeyDown(Key::Back) && input::Reaches(node())) cross->onClick();
}

}  // namespace kk::fruit_merge
