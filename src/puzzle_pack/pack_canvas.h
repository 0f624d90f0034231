#pragma once

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/ui.h"

namespace kk::puzzle_pack {

class G3BoardManager;
class DialogManager;
class Game3Manager;
class MainScene;

/// What the pack's canvas holds: the colour-connect board and its controls, the level map, the pack's own
/// page, the dialogs and the toasts, with the pack's audio.
struct PackCanvas {
  Ref<ui::Canvas> canvas;
  Ref<G3BoardManager> board;
  Ref<DialogManager> dialogs;
  Ref<Game3Manager> levelMap;
  Ref<MainScene> mainPage;
};

/// Builds the pack's canvas under `root`, shown, over the app's own canvases; `bottomRoom` is left free
/// under the pack's page and the level map's lists.
PackCanvas AddPackCanvas(Node& root, float bottomRoom = 0);

/// The pack's bar over its canvas: the title, the sound switch and the pack's settings, with room at the left
/// for the caller's Home. Its canvas is "Pack Bar"; the bar itself "Top Bar".
ui::Box& AddPackBarCanvas(Scene& scene);

/// The order of the pack's canvas, and of a bar over it.
inline constexpr int kPackCanvasOrder = 5;
inline constexpr int kPackBarOrder = 6;

}  // namespace kk::puzzle_pack
