/*
 * Draws the board as a frame holding several pictures per cell, and works out which cell lies
 * under a point. Build fills parallel lists row by row, so one index, row times columns plus
 * column, finds a cell's tile, preview, bomb and counter alike. SyncCell then copies one cell's
 * state from the rules' board into its pictures, and the preview is kept apart as a list of cells
 * to hide again later.
 */
#include "puzzles/blocks/board_view.h"

#include <fmt/format.h>
#include <cmath>
#include <string>

#include "engine/core/screen.h"
#include "kit/widgets.h"
#include "puzzles/blocks/layout.h"

namespace kk::blocks {

void BoardView::Build(ui::Box& area, const Board& board, bool extended) {
  const float width = board.columns() * kPitch + 34;
  const float height = board.rows() * kPitch + 34;
  auto& frame = ui::AddBox(area, "Board")
                    .Size(width, height)
                    .Anchor(ui::Top, {0, -kBoardTop - kBoardDrop * screen::ExtraHeight()});
  frame.Touchable(false);
  frame_ = frame.node();
  // The panel behind the cells is drawn smaller and lower; its size makes up for both.
  ui::AddImage(frame, "Panel", "blocks/board")
      .Size(width / kPanelScale, (height + 2 * kPanelDrop) / kPanelScale)
      .At(0, -kPanelDrop)
      .Touchable(false)
      .node()
      .SetLocalScale(kPanelScale);
  columns_ = board.columns();
  tiles_.clear();
  previews_.clear();
  bombs_.clear();
  counters_.clear();
  for (int row = 0; row < board.rows(); ++row) {
    for (int column = 0; column < board.columns(); ++column) {
      auto& cell = ui::AddImage(frame, fmt::format("Block-{}-{}", row, column), "blocks/cell")
                       .Size(kCell, kCell)
                       .At(CellAt(board, row, column));
      cell.Touchable(false);
      tiles_.push_back(
          ui::AddImage(cell, "Tile", BlockSprite(0)).Size(kCell + 8, kCell + 8).Touchable(false));
      previews_.push_back(ui::AddImage(cell, "Preview", BlockSprite(0)).Size(kCell, kCell).Touchable(false));
      auto& bomb = ui::AddImage(cell, "Bomb", "blocks/bomb").Size(kCell + 8, kCell + 8).Touchable(false);
      counters_.push_back(kit::AddHeadline(bomb, "Counter", "", 44).SingleLine().At(4, -8));
      bombs_.push_back(bomb.node());
      // SyncCell finds the pictures by index, so it can run only once all four lists hold this
      // cell.
      SyncCell(board, extended, row, column);
    }
  }
}

void BoardView::SyncCell(const Board& board, bool extended, int row, int column) {
  const int index = row * board.columns() + column;
  const int id = board.Id(row, column);
  ui::Image& tile = *tiles_[index];
  tile.node().SetActive(id != Board::kEmpty);
  tile.node().SetLocalScale(1);
  // An id with no shape leaves the old picture in place, which does not show on an empty cell
  // because its tile is hidden.
  if (const Shape* shape = FindShape(extended, id)) tile.SetSprite(BlockSprite(shape->colour));
  const bool bomb = board.IsBomb(row, column);
  bombs_[index]->SetActive(bomb);
  counters_[index]->SetText(bomb ? std::to_string(board.Bomb(row, column)) : "");
  // The cell may still be listed in preview_; hiding it a second time in ClearPreview changes
  // nothing.
  previews_[index]->node().SetActive(false);
}

void BoardView::ShowPreview(const std::vector<Cell>& cells, int colour) {
  // The old preview goes first, while preview_ still names its cells. The new list must therefore
  // not be the one preview() returns, as this empties it.
  ClearPreview();
  for (const Cell& cell : cells) {
    ui::Image& preview = *previews_[Index(cell)];
    preview.SetSprite(BlockSprite(colour));
    preview.SetColor(Color(1, 1, 1, 0.5f));
    preview.node().SetActive(true);
  }
  preview_ = cells;
}

void BoardView::ClearPreview() {
  for (const Cell& cell : preview_) previews_[Index(cell)]->node().SetActive(false);
  preview_.clear();
}

std::optional<Cell> BoardView::CellUnder(const Board& board, Vec2 local) {
  // Column 0 lies half the board's span left of the middle: with 9 columns, x = 0 gives column 4
  // and x = -4 pitches gives column 0.
  const int column = static_cast<int>(std::lround(local.x / kPitch + (board.columns() - 1) * 0.5f));
  // Rows count downwards while y grows upwards, so y is subtracted: with 9 rows, 2 pitches above
  // the middle is row 2.
  const int row = static_cast<int>(std::lround((board.rows() - 1) * 0.5f - local.y / kPitch));
  if (!board.Contains(row, column)) return std::nullopt;
  // Only when the anchor's centre is over that cell.
  const Vec2 offset = local - CellAt(board, row, column);
  if (std::abs(offset.x) > kPitch / 2 || std::abs(offset.y) > kPitch / 2) return std::nullopt;
  return Cell{row, column};
}

}  // namespace kk::blocks
