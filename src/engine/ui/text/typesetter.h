#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/text/detail/fonts.h"
#include "engine/ui/text/text_style.h"

namespace kk::ui {

struct PlacedGlyph {
  Glyph glyph;
  Vec2 pen;  ///< On the baseline, from the point that the text is aligned to.
};

/// A text broken into lines and placed.
struct TextBlock {
  std::vector<PlacedGlyph> glyphs;  ///< Without blanks.
  float fontSize = 0;               ///< Below the style's size if the text had to shrink.
  Vec2 size{0};
  int lineCount = 0;
};

/// Sets `text` to fit `room`. An axis of zero or less is unbounded.
TextBlock Typeset(std::string_view text, const TextStyle& style, Vec2 room);

}  // namespace kk::ui
