/*
 * Draws a picture clipped to an outline. The constructor triangulates the outline once, and each
 * Draw moves its corners to world space and reuses those indices, so `outline_` must keep its
 * order and size from then on.
 */
#include "engine/mesh/cutout.h"

#include "engine/mesh/triangulate.h"
#include "engine/render/bitmap.h"
#include "engine/render/draw_list.h"

namespace kk {

CutoutRenderer::CutoutRenderer(Sprite picture, Rect rect, Outline outline)
    : picture_(std::move(picture)), rect_(rect), outline_(std::move(outline)) {
  // The triangulator fills counter-clockwise loops only.
  if (outline::SignedArea(outline_) < 0) std::ranges::reverse(outline_);
  triangles_ = mesh::Triangulate({outline_});
  for (Vec2 corner : outline_) box_ = box_.Including(Vec3(corner, 0));
}

CutoutRenderer& CutoutRenderer::SetColor(Color color) {
  color_ = color;
  return *this;
}

Bounds CutoutRenderer::bounds() const { return Transformed(box_, node().localToWorld()); }

void CutoutRenderer::Draw(DrawList& list) {
  if (!picture_ || color_.a <= 0 || triangles_.empty()) return;
  const Rect& uv = picture_.uv();
  const Rgba8 tint = ToRgba8(color_);
  corners_.clear();
  for (Vec2 corner : outline_) {
    // The corner's place within the rect picks the same place in the sprite: at x = 2 in a rect
    // from -4 to 4, the share is 0.75.
    const Vec2 share = (corner - rect_.min) / rect_.size();
    corners_.push_back({node().TransformPoint(Vec3(corner, 0)), uv.PointAt(share), tint});
  }
  list.AddTriangles(picture_.texture(), corners_, triangles_);
}

}  // namespace kk
