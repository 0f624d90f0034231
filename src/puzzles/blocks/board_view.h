#pragma once

#include <optional>
#include <vector>

#include "engine/core.h"
#include "engine/ui/ui.h"
#include "puzzles/blocks/rules.h"

namespace kk::blocks {

/// The board's pictures: a tile, a preview and a bomb with its counter on each cell. It shows what the
/// rules hold; it decides nothing.
class BoardView {
 public:
  /// The frame and its cells, in `area`, showing what the board holds.
  void Build(ui::Box& area, const Board& board, bool extended);

  /// The frame that holds the cells.
  const Ref<Node>& node() const { return frame_; }
  /// A cell's pictures.
  ui::Image& Tile(Cell cell) const { return *tiles_[Index(cell)]; }
  const Ref<Node>& Bomb(Cell cell) const { return bombs_[Index(cell)]; }
  ui::Text& Counter(Cell cell) const { return *counters_[Index(cell)]; }

  /// Shows what the board holds at a cell, its tile at rest.
  void SyncCell(const Board& board, bool extended, int row, int column);

  /// The cells a held shape would fill, shown faintly in its colour.
  const std::vector<Cell>& preview() const { return preview_; }
  void ShowPreview(const std::vector<Cell>& cells, int colour);
  void ClearPreview();
  /// Forgets the preview without touching its pictures, which go with the play screen.
  void ForgetPreview() { preview_.clear(); }

  /// The cell whose middle is within half a cell of `local`, a point from the board's middle.
  static std::optional<Cell> CellUnder(const Board& board, Vec2 local);

 private:
  int Index(Cell cell) const { return cell.row * columns_ + cell.column; }

  Ref<Node> frame_;
  int columns_ = 0;
  std::vector<Ref<ui::Image>> tiles_, previews_;
  std::vector<Ref<Node>> bombs_;
  std::vector<Ref<ui::Text>> counters_;
  std::vector<Cell> preview_;
};

}  // namespace kk::blocks
