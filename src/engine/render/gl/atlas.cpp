/*
 * Packs padded pictures with their mip levels into large shared texture pages, placing them in
 * whole cells of `kMipCell` pixels. `Add` takes the first page with room and returns a slot that
 * refers to its page weakly. `Remove` only moves the slot's cells from live to dead, and
 * `DropStalePages` later lets go of whole pages.
 */
#include "engine/render/gl/atlas.h"

#include <stb/stb_rect_pack.h>

#include <array>

namespace kk::render::gl {
namespace {

/// The largest texture that every OpenGL ES 3.0 device has.
constexpr int kPageSide = 2048;
constexpr int kCellsAcross = kPageSide / kMipCell;

}  // namespace

struct Atlas::Page {
  // The packer keeps pointers into `nodes`, so a page must not be moved or copied once built.
  Page() { stbrp_init_target(&packer, kCellsAcross, kCellsAcross, nodes.data(), kCellsAcross); }

  bool Place(stbrp_rect& rect) { return stbrp_pack_rects(&packer, &rect, 1); }

  TextureObject texture = MakeTexture(kPageSide, kPageSide, kMipLevels);
  stbrp_context packer;
  std::array<stbrp_node, kCellsAcross> nodes;
  int liveCells = 0;
  int deadCells = 0;
};

Atlas::Slot Atlas::Add(const MipChain& padded, int width, int height) {
  stbrp_rect rect{};
  rect.w = padded.levels[0].width() / kMipCell;
  rect.h = padded.levels[0].height() / kMipCell;
  std::size_t index = 0;
  for (;; ++index) {
    if (index == pages_.size()) pages_.push_back(std::make_shared<Page>());
    if (pages_[index]->Place(rect)) break;
  }

  Page& page = *pages_[index];
  page.liveCells += rect.w * rect.h;
  glBindTexture(GL_TEXTURE_2D, page.texture);
  Upload(padded, rect.x * kMipCell, rect.y * kMipCell);
  // Skips the one cell of padding at the low sides: a rectangle at cell (3, 0) has its picture at
  // (4, 1).
  const Vec2 offset = Vec2(rect.x + 1, rect.y + 1) / float{kCellsAcross};
  return {pages_[index],
          {page.texture, offset, Vec2(width, height) / float{kPageSide}, padded.opaque},
          rect.w * rect.h};
}

void Atlas::Remove(const Slot& slot) {
  const auto page = slot.page.lock();
  // The page may have been dropped while the slot was still held.
  if (!page) return;
  page->liveCells -= slot.cells;
  page->deadCells += slot.cells;
}

void Atlas::DropStalePages() {
  constexpr int kWorthReclaiming = kCellsAcross * kCellsAcross / 4;
  std::erase_if(pages_, [](const std::shared_ptr<Page>& page) {
    return page->liveCells == 0 || (page->deadCells > page->liveCells && page->deadCells > kWorthReclaiming);
  });
}

// The mip levels add about a third to the full-size pixels.
std::size_t Atlas::bytes() const { return pages_.size() * kPageSide * kPageSide * sizeof(Rgba8) * 4 / 3; }

void Upload(const MipChain& chain, int x, int y) {
  int level = 0;
  for (const Bitmap& bitmap : chain.levels) {
    // The target texture must already be bound; the position halves with each level, as the
    // bitmaps do.
    glTexSubImage2D(GL_TEXTURE_2D, level, x >> level, y >> level, bitmap.width(), bitmap.height(), GL_RGBA,
                    GL_UNSIGNED_BYTE, bitmap.pixels().data());
    ++level;
  }
}

}  // namespace kk::render::gl
