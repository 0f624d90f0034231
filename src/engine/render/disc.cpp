/*
 * Draws smooth-edged white discs in memory and keeps one texture per side length, so a size is
 * drawn on first request and shared afterwards.
 */
#include "engine/render/disc.h"

#include <map>

#include "engine/core/system.h"
#include "engine/math/vector.h"

namespace kk::render {
namespace {

struct Discs final : System {
  std::map<int, Texture> bySide;
};

Bitmap DrawDisc(int side) {
  Bitmap disc(side, side);
  const float middle = side / 2.f;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Alpha falls from 1 to 0 across one pixel centred on the rim; side 8 gives radius 3.
      const float inside = middle - kDiscMargin - glm::length(Vec2(x, y) + 0.5f - middle);
      disc.At(x, y) = ToRgba8(kWhite.WithAlpha(inside + 0.5f));
    }
  }
  return disc;
}

}  // namespace

Texture DiscTexture(int side) {
  Texture& disc = Use<Discs>().bySide[side];
  if (!disc) disc = Texture(DrawDisc(side), "disc");
  return disc;
}

}  // namespace kk::render
