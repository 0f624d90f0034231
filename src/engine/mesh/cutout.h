#pragma once

#include <vector>

#include "engine/mesh/outline.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace kk {

/// Shows the part of a picture that lies inside an outline, concave or not: one piece of a plate
/// that is drawn whole, for pieces that break away on their own.
///
///   piece.With<CutoutRenderer>("candy/slab", Rect{{-4, -4}, {4, 4}}, wedge).SetColor(kWhite);
class CutoutRenderer final : public Renderer {
 public:
  /// `picture` is stretched over `rect`, and both the rect and the outline are in the node's own space.
  CutoutRenderer(Sprite picture, Rect rect, Outline outline);

  Color color() const { return color_; }
  CutoutRenderer& SetColor(Color color);

  Bounds bounds() const override;
  void Draw(DrawList& list) override;

 private:
  Sprite picture_;
  Rect rect_;
  Outline outline_;
  std::vector<uint32_t> triangles_;
  /// The corners as last drawn, kept so that a frame costs no allocation.
  std::vector<Vertex> corners_;
  Bounds box_;
  Color color_ = kWhite;
};

}  // namespace kk
