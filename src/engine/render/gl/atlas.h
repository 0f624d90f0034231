#pragma once

#include <memory>
#include <vector>

#include "engine/render/detail/batcher.h"
#include "engine/render/detail/mip_chain.h"
#include "engine/render/gl/objects.h"

namespace kk::render::gl {

/// Packs small pictures into shared pages, so that sprites need few draw calls.
class Atlas {
 public:
  /// Larger pictures get a texture of their own.
  static constexpr int kMaxSide = 1000;

  struct Page;
  struct Slot {
    /// Expires when the page is given up; the picture must then be added again.
    std::weak_ptr<Page> page;
    Placement placement;
    int cells = 0;
  };

  /// `padded` comes from `PadForAtlas` of a picture of that width and height.
  Slot Add(const MipChain& padded, int width, int height);
  void Remove(const Slot& slot);
  /// Gives up the pages that are mostly filled with removed pictures.
  void DropStalePages();
  std::size_t bytes() const;

 private:
  std::vector<std::shared_ptr<Page>> pages_;
};

/// Writes the chain's levels into the bound texture, with its corner at (x, y) of the first.
void Upload(const MipChain& chain, int x, int y);

}  // namespace kk::render::gl
