/*
 * Prepares pictures for the graphics chip: multiplies colours by alpha, builds the smaller levels
 * by averaging blocks of four pixels, and widens pictures for an atlas by repeating their edges.
 */
#include "engine/render/detail/mip_chain.h"

#include <algorithm>
#include <bit>

namespace kk::render {
namespace {

/// Whether every pixel was opaque.
bool Premultiply(Bitmap& picture) {
  bool opaque = true;
  for (Rgba8& pixel : picture.pixels()) {
    if (pixel.a == 255) continue;
    opaque = false;
    // Adding 127 rounds to the nearest: 255 at alpha 128 gives 32767 / 255 = 128.
    const auto scale = [&](int c) { return static_cast<std::uint8_t>((c * pixel.a + 127) / 255); };
    pixel = {scale(pixel.r), scale(pixel.g), scale(pixel.b), pixel.a};
  }
  return opaque;
}

/// Works on two channels at a time, each in 16 bits of a word.
Rgba8 Average(Rgba8 a, Rgba8 b, Rgba8 c, Rgba8 d) {
  // Four bytes and the rounding 2 add up to 1022 at most, so a lane cannot spill into the next.
  // The mask drops the bits that the shift brings down from the upper lane.
  constexpr std::uint32_t kLanes = 0x00ff00ff, kHalf = 0x00020002;
  const auto mean = [&](int shift) {
    const auto lanes = [&](Rgba8 p) { return std::bit_cast<std::uint32_t>(p) >> shift & kLanes; };
    return ((lanes(a) + lanes(b) + lanes(c) + lanes(d) + kHalf) >> 2 & kLanes) << shift;
  };
  return std::bit_cast<Rgba8>(mean(0) | mean(8));
}

Bitmap Halve(const Bitmap& picture) {
  // An odd last row or column is left out: 5 by 3 becomes 2 by 1.
  Bitmap half(picture.width() / 2, picture.height() / 2);
  for (int y = 0; y < half.height(); ++y) {
    const Rgba8* lower = &picture.At(0, y * 2);
    const Rgba8* upper = &picture.At(0, y * 2 + 1);
    Rgba8* out = &half.At(0, y);
    for (int x = half.width(); x > 0; --x, lower += 2, upper += 2) {
      *out++ = Average(lower[0], lower[1], upper[0], upper[1]);
    }
  }
  return half;
}

// At least one cell on both sides: with cells of 8, 100 becomes 123 / 8 * 8 = 120, which is 8
// before and 12 after.
int Padded(int length) { return (length + kMipCell * 3 - 1) / kMipCell * kMipCell; }

}  // namespace

// Premultiplied before any halving, or the hidden colour of clear pixels would bleed into the
// smaller levels.
MipChain::MipChain(Bitmap picture) : opaque(Premultiply(picture)) {
  levels.push_back(std::move(picture));
  while (levels.size() < kMipLevels && levels.back().width() > 1 && levels.back().height() > 1) {
    levels.push_back(Halve(levels.back()));
  }
}

Bitmap PadForAtlas(const Bitmap& picture) {
  const int width = picture.width();
  Bitmap padded(Padded(width), Padded(picture.height()));
  for (int y = 0; y < padded.height(); ++y) {
    // Rows above and below the picture read its nearest edge row.
    const Rgba8* source = &picture.At(0, std::clamp(y - kMipCell, 0, picture.height() - 1));
    Rgba8* out = std::fill_n(&padded.At(0, y), kMipCell, source[0]);
    out = std::copy_n(source, width, out);
    std::fill_n(out, padded.width() - width - kMipCell, source[width - 1]);
  }
  return padded;
}

}  // namespace kk::render
