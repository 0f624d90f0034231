#pragma once

#include <optional>
#include <string>
#include <variant>

#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "kit/backdrop.h"
#include "shell/top_bar.h"

namespace kk::shell {

struct ToyOptions {
  /// One of the kit's, the game's own 1080 x 2400 picture, or none.
  std::variant<std::monostate, kit::Backdrop, Sprite> backdrop = {};
  /// False for a scene that sets up a camera of its own.
  bool camera = true;
  /// Adds a button that reloads the scene.
  bool replay = false;
  /// Keeps the bottom of the world at the bottom of every shape of screen, so that a taller one shows more at
  /// the top; the backdrop goes along with the camera. For a toy that stands on the ground.
  bool fromTheBottom = false;
  /// The catalogue's, unless given.
  std::optional<std::string> title = {};
  /// How many units the camera shows across: a wider view shows the world smaller, for a toy that reaches
  /// further to the sides than the usual 10.8. The backdrop grows with it, so that it still fills the screen.
  float viewWidth = screen::kWidth / screen::kPixelsPerUnit;
};

struct Frame {
  /// Shows 10.8 units across, from z = -10. The kit's studios take it over for 3D.
  Ref<Camera> camera;
  /// Covers the screen. Dialogs go here, and lie over the top bar.
  ui::Canvas& canvas;
  /// The safe area below the top bar, for the game's own controls.
  ui::Box& hud;
  ui::Box& topBar;
};

/// The first call of a scene's builder: camera, backdrop, canvas, top bar, Home and the sound switch.
///
///   const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Wood, .replay = true});
///   kit::AddRoundButton(frame.hud, "Press", "pump/handle").Anchor(ui::Bottom, {0, 60});
Frame AddToyFrame(Scene& scene, const ToyOptions& options = {});

/// The usual 2D camera by itself.
Camera& AddCamera(Scene& scene);

}  // namespace kk::shell
