#pragma once

#include "engine/render/renderer.h"

namespace kk {

/// The endless surface that the toys rest on, and that catches their soft shadows: the plane
/// through its node, facing the node's up. A scene has one. It is painted behind all meshes, so it
/// hides nothing that sinks below it.
class Ground final : public Renderer, public render::Registered<Ground> {
 public:
  /// Clear shows the shadows alone, over whatever backdrop lies behind.
  Color surfaceColor = kClear;
  /// Multiplies the colour, and repeats every `pictureSize` units.
  Texture picture;
  Vec2 pictureSize{10};
  /// What full shadow multiplies the surface by.
  Color shadowColor = Color::Hex(0x30283c);

  Ground();

  Plane plane() const;
  /// Where its shadows may show, as fractions of the picture last drawn: a clear ground is drawn there
  /// alone.
  const Rect& shadowCover() const;
  Bounds bounds() const override;
  void Draw(DrawList& list) override;
};

}  // namespace kk
