#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kk::ui {

/// The coverage of one glyph, top row first.
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;  ///< Of the bitmap, from the pen; y is up.
  std::vector<uint8_t> coverage;
};

/// One font file. Measures are in ems.
class FontFace {
 public:
  /// Throws if `file` is not a font. Strokes are drawn `thicken` wider than designed.
  FontFace(std::string file, float thicken);
  ~FontFace();

  /// Zero if the face lacks the character.
  uint32_t IndexOf(char32_t code) const;
  float Advance(uint32_t index) const;
  float Kerning(uint32_t left, uint32_t right) const;

  /// Draws a glyph `pixelsPerEm` large, grown by `outline` pixels on every side.
  GlyphBitmap Rasterize(uint32_t index, int pixelsPerEm, float outline);

 private:
  struct Handles;

  GlyphBitmap Stroke(uint32_t index, int pixelsPerEm, float growth);

  std::string file_;
  float thicken_;
  std::unique_ptr<Handles> handles_;
};

}  // namespace kk::ui
