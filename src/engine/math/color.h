#pragma once

#include <cstdint>

#include "engine/math/scalar.h"

namespace kk {

/// An sRGB colour with straight alpha; each channel runs from 0 to 1.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  /// From 0xRRGGBB.
  static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
    return {(rgb >> 16 & 0xff) / 255.f, (rgb >> 8 & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
  }

  /// Hue, saturation and value all run from 0 to 1; the hue wraps.
  static Color Hsv(float hue, float saturation, float value, float alpha = 1);

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color Lighter(float amount) const {
    return {Lerp(r, 1, amount), Lerp(g, 1, amount), Lerp(b, 1, amount), a};
  }
  constexpr Color Darker(float amount) const {
    return {Lerp(r, 0, amount), Lerp(g, 0, amount), Lerp(b, 0, amount), a};
  }

  constexpr Color operator*(Color tint) const { return {r * tint.r, g * tint.g, b * tint.b, a * tint.a}; }
  constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

constexpr Color Lerp(Color from, Color to, float t) {
  return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

}  // namespace kk
