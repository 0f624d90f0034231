#pragma once

#include <unordered_map>

#include "engine/math/shapes.h"
#include "engine/render/texture.h"
#include "engine/ui/text/detail/fonts.h"

namespace kk::ui {

struct GlyphPicture {
  Texture page;
  Rect uv;
  Rect rect;  ///< In texels from the pen.
};

/// Packs the glyphs that are drawn into a few textures, and starts afresh when those are full.
class GlyphAtlas final : public System {
 public:
  /// `outline` is in texels. The result is good until the next call.
  const GlyphPicture& Get(Glyph glyph, int pixelsPerEm, float outline);

 private:
  GlyphPicture Pack(const GlyphBitmap& bitmap);
  void StartPage();

  std::unordered_map<uint64_t, GlyphPicture> pictures_;
  Texture page_;
  int pageCount_ = 0;
  PixelRect shelf_;  // The used part of the row that is being filled.
};

}  // namespace kk::ui
