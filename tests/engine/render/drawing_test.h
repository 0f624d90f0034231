#pragma once

#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_test.h"

namespace kk {

/// A black scene under a flat camera, to be checked by its pixels.
class DrawingTest : public EngineTest {
 protected:
  static constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};

  SpriteRenderer& AddSquare(Node& parent, Vec3 position, float side, Color color, int order = 0) {
    return parent.Add("Square")
        .At(position)
        .Scaled(side)
        .With<SpriteRenderer>(Sprite::Square(), order)
        .SetColor(color);
  }
  SpriteRenderer& AddSquare(Vec3 position, float side, Color color, int order = 0) {
    return AddSquare(root_, position, side, color, order);
  }

  /// A unit square that faces the camera.
  static MeshBuffer QuadMesh() {
    return {{{{-0.5f, -0.5f, 0}}, {{-0.5f, 0.5f, 0}}, {{0.5f, 0.5f, 0}}, {{0.5f, -0.5f, 0}}},
            {0, 1, 2, 0, 2, 3}};
  }

  void Draw() { picture_ = render::Capture(216, 384); }

  /// The colour last drawn at a world point.
  Color Seen(float x, float y) const {
    const Vec3 point = camera_.WorldToViewport({x, y, 0});
    return ToColor(picture_.Sample(point.x, point.y));
  }

  Camera& camera_ = scene().Add("Camera").At(0, 0, -10).With<Camera>();
  Node& root_ = scene().Add("Root");
  Bitmap picture_;
};

MATCHER_P(Looks, color, fmt::format("looks like {}", Vec3(color.r, color.g, color.b))) {
  const Vec3 seen(arg.r, arg.g, arg.b);
  *result_listener << fmt::format("which is {}", seen);
  return glm::distance(seen, Vec3(color.r, color.g, color.b)) < 0.03f;
}

}  // namespace kk
