#pragma once

#include <optional>
#include <vector>

#include "engine/core.h"
#include "engine/core/template.h"
#include "engine/particles/particle_settings.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui.h"
#include "puzzles/blocks/layout.h"
#include "puzzles/blocks/rules.h"
#include "puzzles/blocks/singleton.h"

namespace kk::blocks {

/// One board cell: the piece that fills it, the faint preview of a held shape, and a bomb with its
/// counter. The rules' board decides what a cell holds; the cell shows it and keeps what it shows.
class Block final : public Component {
 public:
  int rowID = 0;
  int columnID = 0;
  /// A piece or a bomb is on it.
  bool isFilled = false;
  /// The piece's picture.
  Ref<ui::Image> blockImage;
  /// The shape whose picture the cell shows, or -1.
  int blockID = -1;
  int bombCounter = 0;
  Ref<ui::Text> txtCounter;
  bool isBomb = false;
  /// The clearing effects, one for each colour of piece.
  std::vector<ParticleSettings> explosion;
  Ref<ui::Image> highlightImage;
  Ref<Node> bomb;

  /// The held shape's picture, faintly.
  void SetHighlightImage(const Sprite& sprite);
  void StopHighlighting();
  /// A placed piece of that shape.
  void SetBlockImage(const Sprite& sprite, int blockID);
  /// A piece of that shape, in the picture its template's cells wear.
  void ConvertToFilledBlock(int blockID);
  /// Empties the cell with that clearing effect (a random one when there is no such effect): the piece
  /// shrinks away, and a bomb on it is defused.
  void ClearBlock(int explosionID);
  /// Nothing in the cell, at once.
  void ClearBlockImage();
  void ConvertToBomb(int counterValue);
  void SetCounter(int counterValue);
  /// One placement less; at exactly none, the game ends or is rescued.
  void DecreaseCounter();
  void RemoveCounter();
};

/// Builds the board's cells over their panel and shows what the rules' board holds.
class GameBoardGenerator final : public Singleton<GameBoardGenerator> {
 public:
  BoardLayout layout;
  /// The parent of the cells.
  Ref<Node> BoardContent;
  /// One empty cell, `layout`'s cell size: a `Block`, with the piece's picture as its first child.
  Template emptyBlockTemplate;
  /// The board's panel behind the cells.
  Template blockPanel;
  /// The cells in rows from the top, each from the left.
  std::vector<Ref<Block>> blockGrid;
  int cellIndex = 0;

  /// The board for `board` in `area`, each cell showing what it holds.
  static GameBoardGenerator& GenerateBoard(ui::Box& area, const Board& board);
  /// The restored game's cells and bombs are shown as the saved game left them.
  void SetupPreviousSessionBoard(const Board& board);

  Block& At(Cell cell) const { return *blockGrid[cell.row * layout.TotalColumns + cell.column]; }
  ui::Image& Tile(Cell cell) const { return *At(cell).blockImage; }
  const Ref<Node>& Bomb(Cell cell) const { return At(cell).bomb; }

  /// Shows what the board holds at a cell, its piece at rest.
  void SyncCell(const Board& board, int row, int column);

  /// The cell whose middle is within half a cell of `local`, a point from the board's middle.
  std::optional<Cell> CellUnder(Vec2 local) const;

 private:
  Block& GenerateNewBlock(int rowIndex, int columnIndex);
};

}  // namespace kk::blocks
