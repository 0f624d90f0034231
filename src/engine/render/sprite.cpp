/*
 * Builds sprites, which are a texture with a part of it, a size, a pivot and a slice. The With
 * functions and Region return changed copies, so a sprite in use elsewhere is not affected.
 */
#include "engine/render/sprite.h"

#include "engine/core/system.h"
#include "engine/render/detail/texture_data.h"
#include "engine/render/disc.h"

namespace kk {
namespace {

constexpr int kDiscSide = 256;

struct WhiteSquare final : System {
  Texture texture{Bitmap(1, 1, Rgba8::White()), "square"};
};

}  // namespace

Sprite::Sprite(Texture texture) : texture_(std::move(texture)) {
  if (!texture_) return;
  const render::TextureData& data = *texture_.data();
  pixelSize_ = data.designSize;
  pivot_ = data.pivot;
  slice_ = data.slice;
}

Sprite Sprite::Square() {
  return Sprite(Use<WhiteSquare>().texture).WithPixelSize(Vec2(screen::kPixelsPerUnit));
}

Sprite Sprite::Disc() {
  return Sprite(render::DiscTexture(kDiscSide)).WithPixelSize(Vec2(screen::kPixelsPerUnit));
}

// Without a slash, rfind gives npos, and adding 1 wraps it to 0, which keeps the whole name.
std::string Sprite::name() const { return texture_.name().substr(texture_.name().rfind('/') + 1); }

Color Sprite::Sample(Vec2 point) const {
  const Vec2 uv = uv_.PointAt(point);
  return ToColor(texture_.pixels().Sample(uv.x, uv.y));
}

Sprite Sprite::WithPivot(Vec2 pivot) const {
  Sprite changed = *this;
  changed.pivot_ = pivot;
  return changed;
}

Sprite Sprite::WithPixelSize(Vec2 pixelSize) const {
  Sprite changed = *this;
  changed.pixelSize_ = pixelSize;
  // The slice grows with the size: 10 of 100 becomes 20 of 200. Without a slice, the old size is
  // never divided by.
  if (slice_ != Vec4(0)) changed.slice_ *= Vec4(pixelSize, pixelSize) / Vec4(pixelSize_, pixelSize_);
  return changed;
}

// `part` is relative to this sprite, so regions nest. Pivot and slice are not carried over.
Sprite Sprite::Region(const Rect& part) const {
  Sprite piece;
  piece.texture_ = texture_;
  piece.uv_ = {uv_.PointAt(part.min), uv_.PointAt(part.max)};
  piece.pixelSize_ = pixelSize_ * part.size();
  return piece;
}

}  // namespace kk
