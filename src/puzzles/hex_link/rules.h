#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

/// The hex board without a scene: cells, neighbours, chains and merges. Columns run left to right, rows
/// bottom to top, and odd columns sit half a cell higher than even ones.
namespace kk::hex_link {

/// A dot's number is two to the power of its level plus one: level 0 shows 2, level 10 shows 2048.
std::int64_t NumberOf(int level);
/// 512, "1K", "65K", "1M", "1B".
std::string LabelOf(int level);
/// The largest level whose number is not above `sum`.
int MergedLevel(std::int64_t sum);

/// A dot's colour. Neighbouring levels differ in lightness as well as in hue.
Color LevelColor(int level);
/// Whether the label on that colour should be dark.
bool DarkLabel(int level);

struct Cell {
  int x = 0, y = 0;
  bool operator==(const Cell&) const = default;
};

/// In the order up, upper right, lower right, down, lower left, upper left for an even column.
inline constexpr std::array<IVec2, 6> CheckArrow{{{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}}};

/// Levels by cell; -1 is an empty cell.
class Grid {
 public:
  Grid() = default;
  Grid(int columns, int rows) : columns_(columns), rows_(rows), levels_(columns * rows, -1) {}

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  bool Contains(Cell cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < columns_ && cell.y < rows_; }
  int& at(Cell cell) { return levels_[cell.x * rows_ + cell.y]; }
  int at(Cell cell) const { return levels_[cell.x * rows_ + cell.y]; }

  /// Those that lie on the board.
  std::vector<Cell> Neighbours(Cell cell) const;
  static bool AreNeighbours(Cell a, Cell b);
  /// Whether any two neighbouring dots are equal, so that a chain can still be drawn.
  bool HasMove() const;
  /// Column by column, each from row 0 up: the form in which a board is saved.
  const std::vector<int>& levels() const { return levels_; }
  /// False, and the grid unchanged, unless the list fills the board with sensible levels.
  bool Restore(const std::vector<int>& levels);

 private:
  int columns_ = 0, rows_ = 0;
  std::vector<int> levels_;
};

/// The highest level that a saved board or a merge may reach.
inline constexpr int kTopLevel = 29;

/// Whether `next` may follow a chain whose last dot has `last` and whose allowed levels are `low` and
/// `high`.
inline bool MayLink(int level, int low, int high) { return level == low || level == high; }

/// How many levels, from 0, a new dot may draw: never above the highest on the board, and more on larger
/// boards or when the ads data adds some; at least 3.
inline int RefillLevels(int nowMaxLv, int columns, int rows, int extraLevel) {
  return std::min(nowMaxLv, std::max(3, rows + columns + extraLevel - 6));
}

/// The snake order of a revive: row 0 left to right, row 1 right to left, and so on.
std::vector<Cell> SnakeOrder(int columns, int rows);

/// "07:05", "123:45".
std::string MinutesSeconds(double seconds);
/// "1,234,567".
std::string Grouped(std::int64_t value);

}  // namespace kk::hex_link
