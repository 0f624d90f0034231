/*
 * Turns glyphs of one font file into measures and coverage bitmaps. FreeType supplies glyph
 * indices, advances and outlines, while stb_truetype reads the kerning from the same bytes.
 * Rasterize adds the face's thickening to the outline asked for, has Stroke draw the grown shape,
 * and for wider outlines draws the plain glyph too, to fill holes in the grown one.
 */
#include "engine/ui/text/detail/font_face.h"

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftglyph.h>
#include <freetype/ftstroke.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kk::ui {
namespace {

constexpr float kSubpixels = 64;  // FreeType's 26.6 fixed point.

GlyphBitmap CopyBitmap(const FT_BitmapGlyphRec& glyph) {
  const FT_Bitmap& source = glyph.bitmap;
  // Packs the rows tightly. FreeType's rows lie `pitch` bytes apart, which need not equal the
  // width.
  GlyphBitmap bitmap{static_cast<int>(source.width), static_cast<int>(source.rows), glyph.left, glyph.top,
                     std::vector<uint8_t>(source.width * source.rows)};
  for (int row = 0; row < bitmap.height; ++row) {
    std::copy_n(source.buffer + row * source.pitch, bitmap.width,
                bitmap.coverage.begin() + row * bitmap.width);
  }
  return bitmap;
}

/// Makes `grown` opaque within `reach` of the ink of `plain`. A stroke that is wider than the eye of a letter
/// turns inside out there and leaves a hole.
void CloseHoles(GlyphBitmap& grown, const GlyphBitmap& plain, int reach) {
  const auto isInk = [](uint8_t coverage) { return coverage >= 128; };
  // Fills what discs of radius `reach` cover when centred along a run of ink. With a reach of 5, a
  // row 3 away widens the run by sqrt(25 - 9) = 4 on both sides.
  const auto spread = [&](int from, int to, int row) {
    for (int y = std::max(row - reach, 0); y <= std::min(row + reach, grown.height - 1); ++y) {
      const int wider = static_cast<int>(std::sqrt(reach * reach - (y - row) * (y - row)));
      const auto line = grown.coverage.begin() + y * grown.width;
      std::fill(line + std::clamp(from - wider, 0, grown.width),
                line + std::clamp(to + wider, 0, grown.width), 255);
    }
  };
  // The bitmaps share a pen position but not a corner. If plain.left is 2 and grown.left is -3,
  // plain columns move right by 5; rows count down while `top` counts up, hence the swapped order.
  const int right = plain.left - grown.left, down = grown.top - plain.top;
  for (int y = 0; y < plain.height; ++y) {
    const auto line = plain.coverage.begin() + y * plain.width, lineEnd = line + plain.width;
    for (auto run = line; (run = std::find_if(run, lineEnd, isInk)) != lineEnd;) {
      const auto runEnd = std::find_if_not(run, lineEnd, isInk);
      spread(static_cast<int>(run - line) + right, static_cast<int>(runEnd - line) + right, y + down);
      run = runEnd;
    }
  }
}

}  // namespace

struct FontFace::Handles {
  ~Handles() {
    // The stroker goes first, as it was made from the library.
    FT_Stroker_Done(stroker);
    FT_Done_FreeType(library);  // Takes the face with it.
  }

  // Null from the start, so the destructor can also run after a constructor that threw halfway.
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;
  stbtt_fontinfo pairs{};  // Our fonts keep their kerning in GPOS, which FreeType does not read.
};

FontFace::FontFace(std::string file, float thicken)
    : file_(std::move(file)), thicken_(thicken), handles_(std::make_unique<Handles>()) {
  // Both libraries keep pointing into these bytes, so file_ must not change and must outlive
  // handles_. Its earlier declaration in the class ensures the latter.
  const auto* bytes = reinterpret_cast<const FT_Byte*>(file_.data());
  Handles& h = *handles_;
  // The library must come first, as the stroker and the face are made from it. FreeType returns
  // zero on success, stb_truetype on failure.
  if (FT_Init_FreeType(&h.library) || FT_Stroker_New(h.library, &h.stroker) ||
      FT_New_Memory_Face(h.library, bytes, static_cast<FT_Long>(file_.size()), 0, &h.face) ||
      !stbtt_InitFont(&h.pairs, bytes, stbtt_GetFontOffsetForIndex(bytes, 0))) {
    throw std::runtime_error("A font file cannot be read");
  }
}

// Defined here because Handles is incomplete in the header.
FontFace::~FontFace() = default;

uint32_t FontFace::IndexOf(char32_t code) const { return FT_Get_Char_Index(handles_->face, code); }

float FontFace::Advance(uint32_t index) const {
  FT_Fixed units = 0;
  FT_Get_Advance(handles_->face, index, FT_LOAD_NO_SCALE, &units);
  // In font units until divided: 600 of 1000 units is 0.6 em. Half of the thickening is added to
  // make room for the bolder stroke.
  return static_cast<float>(units) / handles_->face->units_per_EM + thicken_ / 2;
}

float FontFace::Kerning(uint32_t left, uint32_t right) const {
  // Glyph indices are numbers within the font file, so those found by FreeType hold for
  // stb_truetype too.
  const int units =
      stbtt_GetGlyphKernAdvance(&handles_->pairs, static_cast<int>(left), static_cast<int>(right));
  return static_cast<float>(units) / handles_->face->units_per_EM;
}

GlyphBitmap FontFace::Rasterize(uint32_t index, int pixelsPerEm, float outline) {
  // With a thickening of 0.02 em at 100 pixels and an outline of 4, the glyph grows by 4 + 1 = 5
  // pixels and holes are closed within 4.
  const float growth = outline + thicken_ / 2 * static_cast<float>(pixelsPerEm);
  GlyphBitmap grown = Stroke(index, pixelsPerEm, growth);
  // Stopping a pixel short keeps the stroke's smooth edge.
  if (outline > 1) CloseHoles(grown, Stroke(index, pixelsPerEm, 0), static_cast<int>(growth - 1));
  return grown;
}

GlyphBitmap FontFace::Stroke(uint32_t index, int pixelsPerEm, float growth) {
  Handles& h = *handles_;
  FT_Glyph glyph = nullptr;
  // The stroker needs an outline, so embedded bitmaps are refused. A glyph that cannot be loaded
  // comes back as an empty bitmap.
  if (FT_Set_Pixel_Sizes(h.face, 0, pixelsPerEm) ||
      FT_Load_Glyph(h.face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) ||
      FT_Get_Glyph(h.face->glyph, &glyph)) {
    return {};
  }
  if (const auto radius = static_cast<FT_Fixed>(growth * kSubpixels); radius > 0) {
    FT_Stroker_Set(h.stroker, radius, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_StrokeBorder(&glyph, h.stroker, /*inside=*/false, /*destroy=*/true);
  }
  GlyphBitmap bitmap;
  // This call and the stroking above replace `glyph` and free the old one. If rendering fails,
  // `glyph` is still the outline, so it is released below either way.
  if (!FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, /*destroy=*/true)) {
    bitmap = CopyBitmap(*reinterpret_cast<FT_BitmapGlyph>(glyph));
  }
  FT_Done_Glyph(glyph);
  return bitmap;
}

}  // namespace kk::ui
