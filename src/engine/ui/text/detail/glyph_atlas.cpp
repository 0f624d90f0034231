/*
 * Rasterizes each glyph on first use and packs it into texture pages. Get looks a picture up by
 * face, size, outline and index; on a miss, Pack places the bitmap on the current shelf, opening a
 * new shelf or page when there is no room.
 */
#include "engine/ui/text/detail/glyph_atlas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/painter.h"

namespace kk::ui {
namespace {

constexpr int kPageSize = 1024;
constexpr int kMaxPages = 4;
constexpr int kBorder = 4;          // Clear texels around a glyph, for filtering and mipmaps.
constexpr float kOutlineSteps = 4;  // To a texel.
constexpr float kWidestOutline = 128;
// White even where clear, so that filtering blends alpha without darkening the edges.
constexpr Rgba8 kBlank{255, 255, 255, 0};

Bitmap WithBorder(const GlyphBitmap& glyph) {
  Bitmap patch(glyph.width + 2 * kBorder, glyph.height + 2 * kBorder, kBlank);
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      // Flips the rows, as coverage starts at the top and the patch at the bottom.
      patch.At(kBorder + x, kBorder + glyph.height - 1 - y).a = glyph.coverage[y * glyph.width + x];
    }
  }
  return patch;
}

}  // namespace

const GlyphPicture& GlyphAtlas::Get(Glyph glyph, int pixelsPerEm, float outline) {
  // Rounded to quarter texels so that close widths share a picture: 2.6 becomes 10 steps, drawn as
  // 2.5.
  const uint64_t steps = std::lround(std::clamp(outline, 0.f, kWidestOutline) * kOutlineSteps);
  const uint64_t key =
      uint64_t{glyph.face} << 56 | steps << 44 | static_cast<uint64_t>(pixelsPerEm) << 32 | glyph.index;
  if (const auto known = pictures_.find(key); known != pictures_.end()) return known->second;
  FontFace& face = Use<Fonts>().Face(glyph.face);
  // Packed before the map is written to, since Pack may clear the map.
  const GlyphPicture picture =
      Pack(face.Rasterize(glyph.index, pixelsPerEm, static_cast<float>(steps) / kOutlineSteps));
  return pictures_[key] = picture;
}

GlyphPicture GlyphAtlas::Pack(const GlyphBitmap& bitmap) {
  const Bitmap patch = WithBorder(bitmap);
  // A full row is closed and the next one starts at its top, which is the height of its tallest
  // patch.
  if (shelf_.right() + patch.width() > kPageSize) shelf_ = {0, shelf_.top(), 0, 0};
  if (!page_ || shelf_.y + patch.height() > kPageSize) StartPage();
  const Vec2 corner(shelf_.right(), shelf_.y);
  page_.Write(shelf_.right(), shelf_.y, patch);
  shelf_.width += patch.width();
  shelf_.height = std::max(shelf_.height, patch.height());

  // The quad takes in half of the border, so that the glyph's own edge is what fades out.
  const Rect inPage = RectAt(corner, Vec2(patch.width(), patch.height())).Expanded(-kBorder / 2.f);
  // Relative to the pen with y up: a top of 30 and a height of 40 put the bottom at -10.
  const Rect fromPen =
      RectAt(Vec2(bitmap.left, bitmap.top - bitmap.height), Vec2(bitmap.width, bitmap.height));
  return {
      page_, {inPage.min / Vec2(kPageSize), inPage.max / Vec2(kPageSize)}, fromPen.Expanded(kBorder / 2.f)};
}

void GlyphAtlas::StartPage() {
  if (++pageCount_ > kMaxPages) {
    pictures_.clear();  // The frame being drawn keeps the old pages alive.
    pageCount_ = 1;
  }
  page_ = Texture(Bitmap(kPageSize, kPageSize, kBlank), "glyphs");
  shelf_ = {};
}

}  // namespace kk::ui
