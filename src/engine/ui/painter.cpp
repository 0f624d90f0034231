/*
 * Turns a box's rectangle into world corners and screen bounds, from which MayShow decides whether
 * it can be seen.
 */
#include "engine/ui/painter.h"

#include "engine/core/screen.h"
#include "engine/render/draw_list.h"
#include "engine/ui/box.h"

namespace kk::ui {

Mat4 Painter::ToWorld(const Box& box) const { return warp * box.node().localToWorld(); }

Rect Painter::ScreenRect(const Box& box) const {
  std::array<Vec3, 4> corners = Corners(box.rect(), ToWorld(box));
  // Depth is dropped, so the bounds taken next are flat ones around the projected corners, even
  // for a turned box.
  for (Vec3& corner : corners) corner = Vec3(list.view().ToScreen(corner), 0);
  const Bounds around = WorldBounds(corners);
  return {Vec2(around.min), Vec2(around.max)};
}

bool Painter::MayShow(const Box& box) const {
  const Rect window = list.state.clip.value_or(RectAt(Vec2(0), screen::Size()));
  return ScreenRect(box).Expanded(kPaintOverhang).Overlaps(window);
}

std::array<Vec3, 4> Corners(const Rect& rect, const Mat4& toWorld) {
  const Vec3 origin(toWorld * Vec4(rect.min, 0, 1));
  // The first two matrix columns are the box's axes in world space, so one transformed corner and
  // two edges give all four corners.
  const Vec3 across = Vec3(toWorld[0]) * rect.size().x;
  const Vec3 up = Vec3(toWorld[1]) * rect.size().y;
  return {origin, origin + up, origin + up + across, origin + across};
}

Bounds WorldBounds(const std::array<Vec3, 4>& corners) {
  return Bounds{corners[0], corners[0]}.Including(corners[1]).Including(corners[2]).Including(corners[3]);
}

}  // namespace kk::ui
