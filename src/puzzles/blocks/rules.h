#pragma once

#include <optional>
#include <random>
#include <string_view>
#include <vector>

/// The block game's rules, with no scene: shapes, the board, the tray of offered shapes and one game.
namespace kk::blocks {

enum class GameMode { CLASSIC = 1, TIMED = 2, BLAST = 3, ADVANCE = 4, CHALLENGE = 5 };

/// "CLASSIC" and so on: part of the stored keys.
std::string_view ModeName(GameMode mode);
std::optional<GameMode> ModeFromName(std::string_view name);

struct ModeRules {
  bool timer = false;
  bool bombs = false;
  bool keepFilled = false;
  bool extended = false;
  /// The name of the mode's first-play help screen, or empty.
  std::string_view help;
};
ModeRules RulesOf(GameMode mode);

enum class GameOverReason { OUT_OF_MOVES = 0, BOMB_COUNTER_ZERO = 1, TIME_OVER = 2 };

struct Cell {
  int row = 0;
  int column = 0;
  bool operator==(const Cell&) const = default;
};

/// A shape's cells, as (row down, column right); the first one is the anchor that aims it.
struct Shape {
  int id = 0;
  std::vector<Cell> cells;
  int weight = 1;
  /// Which of the palette's colours it wears.
  int colour = 0;
};

/// A shape's cell from its picture's name, "Block-0-2" for row 0, column 2: a label and two numbers split
/// by '-', where a part that is not a number reads as 0. Any other name is not a cell.
std::optional<Cell> ReadShapeBlockName(std::string_view name);

/// The shapes of the classic list, or the longer one.
const std::vector<Shape>& Catalogue(bool extended);
const Shape* FindShape(bool extended, int id);

/// Points for clearing `lines` lines after placing `cells` cells.
int LineScore(int lines, int cells);
/// Whether a new bomb comes after the move with this number.
bool BombDue(int moves);

/// Whole rows and columns, by index.
struct Lines {
  std::vector<int> rows;
  std::vector<int> columns;
  int count() const { return static_cast<int>(rows.size() + columns.size()); }
};

class Board {
 public:
  static constexpr int kEmpty = -1;

  Board(int rows = 10, int columns = 10);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  bool Contains(int row, int column) const;
  /// The shape id a cell shows, or kEmpty.
  int Id(int row, int column) const { return ids_[Index(row, column)]; }
  /// Placements left on a bomb; a spent bomb stays on its cell at 0 or below.
  int Bomb(int row, int column) const { return bombs_[Index(row, column)]; }
  bool IsBomb(int row, int column) const { return isBomb_[Index(row, column)] != 0; }
  bool Filled(int row, int column) const;

  /// The cells the shape would cover with its anchor on (row, column), or none if it does not fit there.
  std::optional<std::vector<Cell>> Footprint(const Shape& shape, int row, int column) const;
  /// Whether the shape fits with its anchor on that cell.
  bool CheckShapeCanPlace(Cell cell, const Shape& shape) const;
  /// Whether any of the shapes fits anywhere; none for no shapes.
  bool CanExistingBlocksPlaced(const std::vector<const Shape*>& shapes) const;
  bool FitsAnywhere(const Shape& shape) const;
  /// Fills the cells; returns the full lines through them.
  Lines Place(const Shape& shape, const std::vector<Cell>& cells);
  /// The row's cells, left to right, or none as soon as one of them is empty; a bomb counts as filled.
  std::optional<std::vector<Cell>> GetEntireRow(int rowID) const;
  /// The column's cells, top to bottom, or none as soon as one of them is empty.
  std::optional<std::vector<Cell>> GetEntireColumn(int columnID) const;
  /// Every cell of the row, or of the column, filled or not: the rescue clears them all.
  std::vector<Cell> GetEntireRowForRescue(int rowID) const;
  std::vector<Cell> GetEntireColumnForRescue(int columnID) const;
  /// The full rows and the full columns through these cells, each in the order first met.
  Lines CompletedLines(const std::vector<Cell>& cells) const;
  /// Empties those lines; bombs on them are defused.
  void Clear(const Lines& lines);
  void SetId(int row, int column, int id) { ids_[Index(row, column)] = id; }
  /// Makes the cell a bomb with that counter, or sets the counter of the bomb there.
  void SetBomb(int row, int column, int counter);
  void RemoveBomb(int row, int column);

  /// Counts each bomb down; returns how many reached exactly zero.
  int CountDownBombs();
  /// A new bomb of 9 in a random row that has something in it and room to spare, or in any random row
  /// when none has; the cell, or none when that row is full.
  std::optional<Cell> PlaceAtRandomPlace(std::mt19937& random);
  /// At least one filled cell and two empty ones.
  bool CheckRowForBombPlace(int rowIndex) const;
  /// A bomb of 9 on a random empty cell of the row, if it has one.
  std::optional<Cell> PlaceBombAtRow(int rowIndex, std::mt19937& random);

 private:
  int Index(int row, int column) const { return row * columns_ + column; }

  int rows_;
  int columns_;
  std::vector<int> ids_;
  std::vector<int> bombs_;
  std::vector<char> isBomb_;
};

/// The containers under the board and the shuffled bag their shapes come from.
class Tray {
 public:
  static constexpr int kSlots = 3;

  Tray(bool extended, bool keepFilled, unsigned seed);

  /// Every shape's weight is multiplied by this in the bag.
  int shapeBlockPoolCount = 1;
  /// The bag: the ids still to be drawn, front first.
  std::vector<int> shapeBlockProbabilityPool;

  /// The shape id in each slot, or -1.
  const std::vector<int>& slots() const { return slots_; }
  const Shape* At(int slot) const;
  void Put(int slot, int id) { slots_[slot] = id; }
  void Take(int slot) { slots_[slot] = -1; }
  /// Moves the shapes to the first slots, keeping their order, and returns where each came from.
  std::vector<int> Reorder();
  /// Refills by the mode's rule; returns the slots that got a new shape.
  std::vector<int> Fill();
  bool empty() const;

 private:
  /// A new bag: each shape's id as often as its weight says, shuffled.
  void createShapeBlockProbabilityList();
  /// Puts the id in the bag `shapeBlockPoolCount` times the weight; nothing for a weight below 1.
  void AddShapeInProbabilityPool(int blockID, int spawnProbability);
  /// The next id from the bag, rebuilt when it runs out.
  int Draw();

  bool extended_;
  bool keepFilled_;
  std::mt19937 random_;
  std::vector<int> slots_;
};

/// What one drop did.
struct Drop {
  std::vector<Cell> placed;
  Lines cleared;
  int points = 0;
  /// The slots that got new shapes.
  std::vector<int> refilled;
};

/// One game: the board, the tray, the score and moves, and bombs; it ends once. The clock of the timed
/// modes is the timer's.
class Game {
 public:
  Game(GameMode mode, unsigned seed, int rows = 10, int columns = 10);

  GameMode mode() const { return mode_; }
  const ModeRules& rules() const { return rules_; }
  Board& board() { return board_; }
  const Board& board() const { return board_; }
  Tray& tray() { return tray_; }
  const Tray& tray() const { return tray_; }
  int score() const { return score_; }
  int moves() const { return moves_; }
  bool over() const { return reason_.has_value(); }
  std::optional<GameOverReason> reason() const { return reason_; }

  /// Sets up a restored game's numbers.
  void Restore(int score, int moves);

  // The rescue: how many a game allows (a negative number for no limit), and how many it has used.
  int MaxAllowedRescuePerGame = 1;
  int MaxAllowedVideoWatchRescue = 1;
  int TotalRescueDone = 0;
  int TotalFreeRescueDone = 0;
  /// Whether an ending may still be rescued at all.
  bool RescueLeft() const;
  bool isFreeRescueAvailable() const;
  /// Counts a rescue taken, for free or paid for.
  void OnRescueDone(bool isFreeRescue);
  /// Undoes the cause of the ending on the board and goes on: the middle three rows and columns are
  /// cleared for 1800 points, or the bombs are wound back; the clock's half minute is the timer's.
  /// Returns the lines cleared.
  Lines ExecuteRescue();

  /// Fills the cells of the slot's shape with its anchor on (row, column) and counts the move; the
  /// shapes left move up to the first slots. None when it does not fit, and then nothing changes.
  std::optional<std::vector<Cell>> PlaceShape(int slot, int row, int column);
  /// The board check after a drop: the full lines through the cells just placed are emptied and scored
  /// (10 a cell when none is). The tray is not refilled.
  Drop CheckBoardStatus(const std::vector<Cell>& placed);
  /// A drop and its board check at once, then the tray's refill; whether a move is left is asked apart.
  std::optional<Drop> Place(int slot, int row, int column);
  /// After a move in the bomb modes: counts bombs down and maybe places one; returns the new bomb.
  std::optional<Cell> UpdateBombs();
  /// Whether some offered shape fits somewhere; ends the game when none does.
  bool CheckMoves();
  /// Ends the game for that reason unless it is over already; true if this call ended it.
  bool End(GameOverReason reason);

 private:
  GameMode mode_;
  ModeRules rules_;
  Board board_;
  Tray tray_;
  std::mt19937 random_;
  int score_ = 0;
  int moves_ = 0;
  std::optional<GameOverReason> reason_;
};

}  // namespace kk::blocks
