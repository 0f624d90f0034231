#pragma once

#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"

namespace kk::kit {

// clang-format off
enum class Backdrop {
  Sky, Mint, Peach, Rose, Lavender, Lemon, Dusk, Night,      // Soft washes.
  Wood, Walnut, Birch, Felt, Paper, Slate, Marble, Tiles,  // Surfaces, seen square on.
};
// clang-format on

/// 1080 x 2400, which covers every shape of screen.
Sprite BackdropSprite(Backdrop backdrop);

/// Fills the view of the usual 2D camera, behind everything. A scene's own picture should be 1080 x 2400 too.
SpriteRenderer& AddBackdrop(Scene& scene, Sprite picture);
inline SpriteRenderer& AddBackdrop(Scene& scene, Backdrop backdrop) {
  return AddBackdrop(scene, BackdropSprite(backdrop));
}

/// A soft round contact shadow of about `size` units, as a child of `parent`.
SpriteRenderer& AddShadow(Node& parent, Vec2 at, Vec2 size, int order = -1);

}  // namespace kk::kit
