#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/system.h"
#include "engine/ui/text/detail/font_face.h"
#include "engine/ui/text/text_style.h"

namespace kk::ui {

/// A character's shape in one of the faces.
struct Glyph {
  uint32_t face = 0;
  uint32_t index = 0;
  float advance = 0;  ///< In ems.
};

/// The app's typeface and the faces that stand in where it lacks a character. Each file is read
/// when a text first needs it.
class Fonts final : public System {
 public:
  /// The files that the faces are read from.
  static constexpr std::array<std::string_view, 4> kFiles{"fonts/medium.ttf", "fonts/bold.ttf",
                                                          "fonts/cyrillic.ttf", "fonts/cjk.ttf"};

  /// A question mark if no face has the character.
  Glyph Find(char32_t code, Weight weight);
  float Kerning(Glyph left, Glyph right);
  FontFace& Face(uint32_t face);

 private:
  std::array<std::unique_ptr<FontFace>, 5> faces_;
};

}  // namespace kk::ui
