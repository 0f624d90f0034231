#pragma once

#include <vector>

#include "engine/render/bitmap.h"

namespace kk::render {

/// Pictures are kept at full, half, quarter and eighth size.
inline constexpr int kMipLevels = 4;
/// So many pixels become one at the last level.
inline constexpr int kMipCell = 1 << (kMipLevels - 1);

/// A picture as the graphics chip wants it: premultiplied, and halved again and again.
struct MipChain {
  /// Stops early where halving would leave nothing.
  explicit MipChain(Bitmap picture);

  std::vector<Bitmap> levels;
  bool opaque = true;
};

/// The picture with its edge pixels repeated for `kMipCell` on every side, and on to a multiple of
/// that, so that no level of an atlas mixes neighbours.
Bitmap PadForAtlas(const Bitmap& picture);

}  // namespace kk::render
