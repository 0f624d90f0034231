#pragma once

#include "engine/core/screen.h"
#include "engine/render/texture.h"

namespace kk {

/// A picture with a size, a pivot and nine-slice borders. A cheap value, made from its name:
///
///   renderer.SetSprite("pump/balloon");
///   std::vector<Sprite> faces = {"pump/happy", "pump/worried"};
class Sprite {
 public:
  /// No sprite: a renderer draws nothing for it.
  Sprite() = default;
  /// The picture "<folder>/<name>". A missing one is a fault, and shows as a magenta square.
  Sprite(const char* asset) : Sprite(Texture(asset)) {}
  Sprite(const std::string& asset) : Sprite(Texture(asset)) {}
  Sprite(std::string_view asset) : Sprite(Texture(asset)) {}
  /// All of a texture.
  explicit Sprite(Texture texture);

  /// A white square and a white disc, one unit across, for tinting.
  static Sprite Square();
  static Sprite Disc();

  explicit operator bool() const { return static_cast<bool>(texture_); }
  bool operator==(const Sprite&) const = default;

  /// The asset's name without its folder.
  std::string name() const;
  const Texture& texture() const { return texture_; }
  /// The part of the texture that is shown, from 0 to 1.
  const Rect& uv() const { return uv_; }
  /// In design pixels, whatever the size it was baked at.
  Vec2 pixelSize() const { return pixelSize_; }
  /// In world units.
  Vec2 size() const { return pixelSize_ / screen::kPixelsPerUnit; }
  /// From (0, 0) at the bottom left to (1, 1).
  Vec2 pivot() const { return pivot_; }
  /// The borders that nine-slicing does not stretch, in design pixels: left, bottom, right, top.
  Vec4 slice() const { return slice_; }
  /// What it covers around its pivot, in world units.
  Rect rect() const { return {-pivot_ * size(), (1.f - pivot_) * size()}; }

  /// The colour at a point from (0, 0) at the bottom left to (1, 1).
  Color Sample(Vec2 point) const;

  Sprite WithPivot(Vec2 pivot) const;
  Sprite WithPixelSize(Vec2 pixelSize) const;
  /// The piece within `part` (0 to 1 of this sprite), pivoted at its centre.
  Sprite Region(const Rect& part) const;

 private:
  Texture texture_;
  Rect uv_{{0, 0}, {1, 1}};
  Vec2 pixelSize_{0};
  Vec2 pivot_{0.5f};
  Vec4 slice_{0};
};

/// How a sprite fills a rectangle of another size than its own.
enum class SpriteFill { Stretch, Sliced, Tiled };

}  // namespace kk
