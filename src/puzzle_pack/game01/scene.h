#pragma once

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/ui.h"

namespace kk::puzzle_pack {

/// What a scene of the pack's own stands on: its records, audio, dialogs and toasts, and its page.
struct PackFrame {
  ui::Box& page;
  ui::Canvas& canvas;
  ui::Box& hud;
};
PackFrame AddPackFrame(Scene& scene, const std::string& name);

/// The pack's dark tray, with `size` of room inside.
ui::Box& AddTray(ui::NodeArg parent, std::string name, Vec2 size);

void BuildAddMerge(Scene& scene);
void BuildAddMergeTutorial(Scene& scene);

}  // namespace kk::puzzle_pack
