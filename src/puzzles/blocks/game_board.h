#pragma once

#include <optional>
#include <vector>

#include "engine/core.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui.h"
#include "puzzles/blocks/layout.h"
#include "puzzles/blocks/rules.h"
#include "puzzles/blocks/singleton.h"

namespace kk::blocks {

/// One board cell's pictures: the piece that fills it, the faint preview of a held shape, and a bomb
/// with its counter. What the cell holds is the rules' board; this shows it.
class Block final : public Component {
 public:
  int rowID = 0;
  int columnID = 0;
  /// The piece's picture.
  Ref<ui::Image> blockImage;
  Ref<ui::Image> highlightImage;
  Ref<Node> bomb;
  Ref<ui::Text> txtCounter;

  /// The held shape's picture, faintly.
  void SetHighlightImage(const Sprite& sprite);
  void StopHighlighting();
  /// A placed piece.
  void SetBlockImage(const Sprite& sprite);
  /// Nothing in the cell.
  void ClearBlockImage();
  void ConvertToBomb(int counterValue);
  void SetCounter(int counterValue);
  void RemoveCounter();
};

/// Builds the board's cells over their panel and shows what the rules' board holds.
class GameBoardGenerator final : public Singleton<GameBoardGenerator> {
 public:
  BoardLayout layout;
  /// The parent of the cells.
  Ref<Node> BoardContent;
  /// The cells in rows from the top, each from the left.
  std::vector<Ref<Block>> blockGrid;
  int cellIndex = 0;

  /// The board for `board` in `area`, each cell showing what it holds.
  static GameBoardGenerator& GenerateBoard(ui::Box& area, const Board& board, bool extended);

  Block& At(Cell cell) const { return *blockGrid[cell.row * layout.TotalColumns + cell.column]; }
  ui::Image& Tile(Cell cell) const { return *At(cell).blockImage; }
  const Ref<Node>& Bomb(Cell cell) const { return At(cell).bomb; }

  /// Shows what the board holds at a cell, its piece at rest.
  void SyncCell(const Board& board, bool extended, int row, int column);

  /// The cells a held shape would fill, shown faintly in its colour.
  const std::vector<Cell>& preview() const { return preview_; }
  void ShowPreview(const std::vector<Cell>& cells, int colour);
  void ClearPreview();
  /// Forgets the preview without touching its pictures, which go with the play screen.
  void ForgetPreview() { preview_.clear(); }

  /// The cell whose middle is within half a cell of `local`, a point from the board's middle.
  std::optional<Cell> CellUnder(Vec2 local) const;

 private:
  Block& GenerateNewBlock(int rowIndex, int columnIndex);

  std::vector<Cell> preview_;
};

}  // namespace kk::blocks
