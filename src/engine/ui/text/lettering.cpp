/*
 * Caches a text's layout and draws it as up to three coats of textured quads. Draw gets the block
 * from Set, picks a raster size from the scale on screen, and lays down shadow, outline and
 * letters in turn. AddCoat fetches the glyph pictures from the atlas and scales them from texels
 * back to the text's units.
 */
#include "engine/ui/text/lettering.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/ui/painter.h"
#include "engine/ui/text/detail/glyph_atlas.h"
#include "engine/ui/text/typesetter.h"

namespace kk::ui {
namespace {

constexpr float kSmallestRaster = 12;
constexpr float kLargestRaster = 384;

/// Glyphs are rasterized at sizes half an octave apart and never drawn larger, so that a text is
/// sharp at any scale and a tween needs few sizes.
int RasterSize(float pixelsPerEm) {
  const float wanted = std::clamp(pixelsPerEm, kSmallestRaster, kLargestRaster);
  // The 0.05 lets a size slightly above a step use that step: 48.5 is drawn from 48, but 50 goes
  // up to 68. Both limits are steps themselves, so the result stays within 12 to 384.
  const float steps = std::ceil(2 * std::log2(wanted / kSmallestRaster) - 0.05f);
  return static_cast<int>(std::lround(kSmallestRaster * std::exp2(steps / 2)));
}

/// How many pixels of the screen a unit of `toWorld` covers, along its longer axis.
float PixelsPerUnit(const View& view, const Mat4& toWorld) {
  const Vec3 origin(toWorld[3]);
  const auto length = [&](int axis) {
    return glm::distance(view.ToScreen(origin + Vec3(toWorld[axis])), view.ToScreen(origin));
  };
  return std::max(length(0), length(1));
}

/// One coat of paint over all glyphs.
struct Coat {
  Color color;
  float outline;
  Vec2 offset;
};

void AddCoat(DrawList& list, const TextBlock& block, const Mat4& toWorld, int rasterSize, const Coat& coat) {
  GlyphAtlas& atlas = Use<GlyphAtlas>();
  // For a font size of 24 rasterized at 48 this is 0.5, so an outline of 2 units is asked of the
  // atlas as 4 texels.
  const float unitsPerTexel = block.fontSize / static_cast<float>(rasterSize);
  const Rgba8 color = ToRgba8(coat.color);
  for (const PlacedGlyph& placed : block.glyphs) {
    const GlyphPicture& picture = atlas.Get(placed.glyph, rasterSize, coat.outline / unitsPerTexel);
    const Rect rect = RectAt(placed.pen + coat.offset + picture.rect.min * unitsPerTexel,
                             picture.rect.size() * unitsPerTexel);
    const auto corners = Corners(rect, toWorld);
    const Vec2 low = picture.uv.min, high = picture.uv.max;
    // Asked for glyph by glyph, as neighbours may lie on different pages.
    const std::span<Vertex> quad = list.AddQuads(picture.page, 1);
    quad[0] = {corners[0], low, color};
    quad[1] = {corners[1], {low.x, high.y}, color};
    quad[2] = {corners[2], high, color};
    quad[3] = {corners[3], {high.x, low.y}, color};
  }
}

}  // namespace

struct Lettering::Cache {
  std::string text;
  TextStyle style;
  Vec2 room;
  TextBlock block;
};

bool Lettering::Replace(std::string text) {
  if (text == this->text) return false;
  this->text = std::move(text);
  return true;
}

const TextBlock& Lettering::Set(Vec2 room) const {
  // Compares every input of the layout, because text and style are public and can change without
  // notice. Colours, outline and shadow do not affect it. The returned reference lasts until a
  // call with other inputs replaces the cache.
  if (!cache_ || cache_->room != room || cache_->style != style || cache_->text != text) {
    cache_ = std::make_shared<Cache>(Cache{text, style, room, Typeset(text, style, room)});
  }
  return cache_->block;
}

void Lettering::Draw(DrawList& list, const Mat4& toWorld, const Rect& rect, Vec2 room, Color tint) const {
  // The text's alpha goes into the tint once, for all coats. The letters below therefore use
  // WithAlpha(1); otherwise an alpha of 0.5 would fade them to 0.25.
  tint.a *= color.a;
  if (tint.a <= 0 || text.empty()) return;
  const TextBlock& block = Set(room);
  const float pixelsPerEm = block.fontSize * PixelsPerUnit(list.view(), toWorld);
  // Written as a negation so that NaN is turned away too.
  if (!(pixelsPerEm > 1)) return;

  const int rasterSize = RasterSize(pixelsPerEm);
  // Outline and shadow shrink with the letters: at 24 instead of 48, an outline of 4 becomes 2.
  const float shrunk = block.fontSize / style.size;
  const float outline = outlineWidth * shrunk;
  const Vec2 origin = rect.PointAt(style.align);
  // Back to front. Each coat covers all glyphs before the next begins, so no outline paints over a
  // neighbouring letter.
  const Coat coats[] = {{shadowColor * tint, outline, origin + shadowOffset * shrunk},
                        {outlineColor * tint, outline, origin},
                        {color.WithAlpha(1) * tint, 0, origin}};
  for (const Coat& coat : coats) {
    if (coat.color.a > 0) AddCoat(list, block, toWorld, rasterSize, coat);
  }
}

}  // namespace kk::ui
