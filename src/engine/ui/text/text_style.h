#pragma once

#include "engine/math/vector.h"

namespace kk::ui {

enum class Weight { Medium, Bold };

/// How a text is set. Sizes are in the units of the rectangle that it is set in.
struct TextStyle {
  float size = 48;
  Weight weight = Weight::Bold;
  Vec2 align{0.5f, 0.5f};  ///< (0, 0) is bottom left, (1, 1) top right.
  float lineSpacing = 1;
  bool wrap = true;
  bool shrinkToFit = true;

  bool operator==(const TextStyle&) const = default;
};

}  // namespace kk::ui
