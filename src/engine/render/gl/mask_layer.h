#pragma once

#include <vector>

#include "engine/render/detail/batcher.h"
#include "engine/render/gl/objects.h"

namespace kk::render::gl {

/// A mask's coverage, kept from frame to frame so that only what changed is drawn again.
class MaskLayer {
 public:
  /// Compares the shape `id` of the batches with the one held, and returns the area that the caller
  /// must clear and draw. `layers` are the list's masks, of which the earlier are up to date.
  PixelRect Update(DrawList& list, std::span<const Batch> batches, DrawList::MaskId id,
                   std::span<const MaskLayer> layers, int width, int height);

  const Target& target() const { return target_; }
  /// Nothing is covered outside this.
  const PixelRect& bounds() const { return bounds_; }

 private:
  /// A triangle or a mesh of the shape.
  struct Piece {
    std::size_t hash;
    PixelRect bounds;
    bool operator==(const Piece&) const = default;
  };

  void AddPieces(DrawList& list, const Batch::Member& member, std::size_t seed);

  Target target_;
  std::vector<Piece> pieces_;
  PixelRect bounds_;
  unsigned revision_ = 0;
};

}  // namespace kk::render::gl
