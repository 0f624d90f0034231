/*
 * Decodes, encodes, samples and combines bitmaps. Memory holds the bottom row first and files the
 * top one, so pixels pass through `UpsideDown` on the way in and out. `Crop` and `Paste` clip with
 * `PixelRect` before they touch a pixel.
 */
#include "engine/render/bitmap.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <fstream>

namespace kk {
namespace {

constexpr int kChannels = 4;
constexpr int kJpegQuality = 90;

/// Files hold the top row first.
Bitmap UpsideDown(const void* pixels, int width, int height) {
  Bitmap flipped(width, height);
  const auto* row = static_cast<const Rgba8*>(pixels);
  // Without any width there is no pixel for `At` to refer to, so the loop must not run.
  for (int y = height - 1; y >= 0 && width > 0; --y, row += width) {
    std::copy_n(row, width, &flipped.At(0, y));
  }
  return flipped;
}

void Append(void* file, void* bytes, int size) {
  static_cast<std::string*>(file)->append(static_cast<const char*>(bytes), size);
}

int Texel(float coordinate, int size) {
  // Written as a negation so that NaN also lands on 0. Of 4 texels, 0.5 picks index 2, and 1 or
  // more picks 3.
  if (!(coordinate > 0)) return 0;
  return coordinate < 1 ? std::min(static_cast<int>(coordinate * size), size - 1) : size - 1;
}

}  // namespace

PixelRect PixelRect::Intersection(const PixelRect& other) const {
  const int left = std::max(x, other.x);
  const int bottom = std::max(y, other.y);
  const PixelRect common{left, bottom, std::min(right(), other.right()) - left,
                         std::min(top(), other.top()) - bottom};
  // Rectangles that lie apart come out with a negative size; they all become the same empty one.
  return common.empty() ? PixelRect{} : common;
}

PixelRect PixelRect::Union(const PixelRect& other) const {
  // An empty rectangle still has a corner, which would stretch the result.
  if (empty()) return other;
  if (other.empty()) return *this;
  const int left = std::min(x, other.x);
  const int bottom = std::min(y, other.y);
  return {left, bottom, std::max(right(), other.right()) - left, std::max(top(), other.top()) - bottom};
}

Bitmap::Bitmap(int width, int height, Rgba8 fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

std::optional<Bitmap> Bitmap::Decode(std::string_view file) {
  int width = 0, height = 0;
  stbi_uc* decoded =
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.data()), static_cast<int>(file.size()),
                            &width, &height, nullptr, kChannels);
  if (!decoded) return std::nullopt;
  Bitmap bitmap = UpsideDown(decoded, width, height);
  // The decoder owns its buffer, which can go now that the rows are copied.
  stbi_image_free(decoded);
  return bitmap;
}

std::string Bitmap::EncodePng() const {
  std::string file;
  if (pixels_.empty()) return file;
  const Bitmap rows = UpsideDown(pixels_.data(), width_, height_);
  stbi_write_png_to_func(Append, &file, width_, height_, kChannels, rows.pixels_.data(), 0);
  return file;
}

std::string Bitmap::EncodeJpeg() const {
  std::string file;
  if (pixels_.empty()) return file;
  const Bitmap rows = UpsideDown(pixels_.data(), width_, height_);
  stbi_write_jpg_to_func(Append, &file, width_, height_, kChannels, rows.pixels_.data(), kJpegQuality);
  return file;
}

bool Bitmap::Save(const std::string& path) const {
  const std::string bytes = path.ends_with(".jpg") ? EncodeJpeg() : EncodePng();
  if (bytes.empty()) return false;
  std::ofstream file(path, std::ios::binary);
  file << bytes;
  // Closing first writes out what is still buffered, so that a failure there is noticed too.
  file.close();
  return !file.fail();
}

Rgba8 Bitmap::Sample(float u, float v) const {
  // With no pixels, `Texel` could return -1, so this has to be checked first.
  return pixels_.empty() ? Rgba8{} : At(Texel(u, width_), Texel(v, height_));
}

Bitmap Bitmap::Crop(PixelRect area) const {
  area = area.Intersection(rect());
  Bitmap part(area.width, area.height);
  // Shifting the whole bitmap back puts the area's corner at (0, 0); `Paste` cuts off the rest.
  part.Paste(-area.x, -area.y, *this);
  return part;
}

void Bitmap::Paste(int x, int y, const Bitmap& patch) {
  // The area is in this bitmap's coordinates, and taking off (x, y) gives the patch's. A patch 5
  // wide at x = -2 fills columns 0 to 2 from its own columns 2 to 4.
  const PixelRect area = rect().Intersection({x, y, patch.width_, patch.height_});
  for (int row = area.y; row < area.top(); ++row) {
    std::copy_n(&patch.At(area.x - x, row - y), area.width, &At(area.x, row));
  }
}

}  // namespace kk
