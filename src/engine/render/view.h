#pragma once

#include "engine/math/vector.h"

namespace kk {

/// From where a picture is drawn.
struct View {
  Mat4 viewProjection{1};
  Vec3 position{0};
  Vec3 right{1, 0, 0};
  Vec3 up{0, 1, 0};
  Vec3 forward{0, 0, 1};
  bool orthographic = true;

  /// Looks along +z at the screen's own pixels.
  static View Overlay();

  /// Where a world point lands, in screen pixels.
  Vec2 ToScreen(Vec3 world) const;
};

}  // namespace kk
