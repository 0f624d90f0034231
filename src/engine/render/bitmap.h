#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace kk {

/// A colour of one byte a channel, with straight alpha.
struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  static constexpr Rgba8 White() { return {255, 255, 255, 255}; }
  bool operator==(const Rgba8&) const = default;
};

inline Rgba8 ToRgba8(Color color) {
  const auto byte = [](float v) {
    return static_cast<std::uint8_t>((v > 0 ? (v < 1 ? v : 1) : 0) * 255 + 0.5f);
  };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

inline Color ToColor(Rgba8 pixel) {
  return {pixel.r / 255.f, pixel.g / 255.f, pixel.b / 255.f, pixel.a / 255.f};
}

/// A rectangle of whole pixels, from its bottom left corner.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;

  int right() const { return x + width; }
  int top() const { return y + height; }
  bool empty() const { return width <= 0 || height <= 0; }
  PixelRect Intersection(const PixelRect& other) const;
  PixelRect Union(const PixelRect& other) const;
  bool operator==(const PixelRect&) const = default;
};

/// Pixels in main memory. (0, 0) is the bottom left one.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Rgba8 fill = {});

  /// Reads the bytes of a PNG or JPEG file; none when they are neither.
  static std::optional<Bitmap> Decode(std::string_view file);
  std::string EncodePng() const;
  std::string EncodeJpeg() const;
  /// Writes a PNG file, or a JPEG one when the path ends in ".jpg". False when that fails.
  [[nodiscard]] bool Save(const std::string& path) const;

  int width() const { return width_; }
  int height() const { return height_; }
  PixelRect rect() const { return {0, 0, width_, height_}; }
  std::span<Rgba8> pixels() { return pixels_; }
  std::span<const Rgba8> pixels() const { return pixels_; }

  /// The pixel must lie inside.
  Rgba8& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const Rgba8& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  /// The pixel at (u, v), each from 0 to 1 and clamped; clear for an empty bitmap.
  Rgba8 Sample(float u, float v) const;
  /// A copy of the part of `area` that lies inside.
  Bitmap Crop(PixelRect area) const;
  /// Copies `patch` in with its corner at (x, y), as far as it fits.
  void Paste(int x, int y, const Bitmap& patch);

  bool operator==(const Bitmap&) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba8> pixels_;
};

}  // namespace kk
