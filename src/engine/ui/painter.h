#pragma once

#include <array>

#include "engine/math/color.h"
#include "engine/math/shapes.h"
#include "engine/math/vector.h"

namespace kk {
class DrawList;
}  // namespace kk

namespace kk::ui {

class Box;

/// How far outlines and shadows may reach out of their box.
constexpr float kPaintOverhang = 40;

/// What a widget draws with. A change to it, or to `list.state`, holds for the rest of the node's
/// branch.
struct Painter {
  DrawList& list;
  /// Multiplies every colour.
  Color tint{1, 1, 1, 1};
  /// Moves the picture in world space without moving the nodes.
  Mat4 warp{1};

  Mat4 ToWorld(const Box& box) const;
  Rect ScreenRect(const Box& box) const;
  /// False if the box lies too far off the screen or the clip for any of it to show.
  bool MayShow(const Box& box) const;
};

inline Rect RectAt(Vec2 corner, Vec2 size) { return {corner, corner + size}; }
/// Bottom left, top left, top right, bottom right.
std::array<Vec3, 4> Corners(const Rect& rect, const Mat4& toWorld);
Bounds WorldBounds(const std::array<Vec3, 4>& corners);

}  // namespace kk::ui
