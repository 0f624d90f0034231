#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/color.h"

namespace kk {

/// The contrast of two opaque colours as the look measures writing against its ground: 4.5 or more reads.
inline float Contrast(Color a, Color b) {
  const auto luminance = [](Color c) {
    const auto channel = [](float v) {
      return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
  };
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace kk
