/*
 * Does the arithmetic of the board apart from the panels. Tiles are kept as levels, and their
 * numbers, labels and colours are worked out from the level when asked for. A merge goes the other
 * way, from a sum back to a level. Grid answers which cells touch and whether a move is left, and
 * a negative level marks a cell without a tile.
 */
#include "puzzles/hex_link/rules.h"

#include <fmt/format.h>

#include <cmath>

namespace kk::hex_link {
namespace {

// Three bands of lightness in turn, so that a level never shares one with the level above or below it.
constexpr std::array kLevelColors{
    Color::Hex(0xffa6d2),  // 2: light pink
    Color::Hex(0xe39514),  // 4: amber
    Color::Hex(0x1667c9),  // 8: deep blue
    Color::Hex(0x9be07a),  // 16: light green
    Color::Hex(0xa5553a),  // 32: terracotta
    Color::Hex(0x5b2fb8),  // 64: deep violet
    Color::Hex(0xffd36b),  // 128: light gold
    Color::Hex(0xd9365f),  // 256: raspberry
    Color::Hex(0x0e3f42),  // 512: deep teal
    Color::Hex(0x8fd3ff),  // 1024: sky
    Color::Hex(0x3cc082),  // 2048: emerald
    Color::Hex(0x5e2a1c),  // 4096: dark brown
    Color::Hex(0xd8b8ff),  // 8192: lilac
    Color::Hex(0xf58545),  // 16384: orange
    Color::Hex(0x20263f),  // 32768: ink
};
// One entry for each colour above, in the same order, so a change to one list needs the same
// change in the other.
constexpr std::array kDarkLabels{true,  true, false, true,  false, false, true, false,
                                 false, true, true,  false, true,  true,  false};

}  // namespace

// Level 0 is 2 and level 3 is 16. The shift is done in 64 bits, as an int would overflow from
// level 30 on.
std::int64_t NumberOf(int level) { return level < 0 ? 1 : std::int64_t{1} << (level + 1); }

std::string LabelOf(int level) {
  const std::int64_t number = NumberOf(level);
  // The division drops the rest: 16384 reads "16K" and 1048576 reads "1M".
  if (number < 1000) return std::to_string(number);
  if (number < 1'000'000) return fmt::format("{}K", number / 1000);
  if (number < 1'000'000'000) return fmt::format("{}M", number / 1'000'000);
  return fmt::format("{}B", number / 1'000'000'000);
}

int MergedLevel(std::int64_t sum) {
  int level = -1;
  // Halving finds the largest power of two that fits: 12 goes to 6, 3 and 1, which gives level 2,
  // the tile 8. A sum below 2 gives -1.
  while (sum >= 2) {
    sum >>= 1;
    ++level;
  }
  return level;
}

// The colours repeat after 15 levels, so level 15 is light pink again. A remainder can be negative
// in C++, and adding 15 brings it back into range: -1 takes entry 14.
Color LevelColor(int level) { return kLevelColors[((level % 15) + 15) % 15]; }
bool DarkLabel(int level) { return kDarkLabels[((level % 15) + 15) % 15]; }

std::vector<Cell> Grid::Neighbours(Cell cell) const {
  std::vector<Cell> around;
  for (const IVec2 arrow : CheckArrow) {
    // Sideways steps out of an odd column land one row higher in y: an arrow of {1, 0} leads from
    // {1, 2} to {2, 3}, but from {0, 2} to {1, 2}.
    const int lift = (cell.x % 2 == 1 && arrow.x != 0) ? 1 : 0;
    const Cell next{cell.x + arrow.x, cell.y + arrow.y + lift};
    if (Contains(next)) around.push_back(next);
  }
  return around;
}

bool Grid::AreNeighbours(Cell a, Cell b) {
  for (const IVec2 arrow : CheckArrow) {
    // The same shift as in Neighbours, and the two must stay alike. The grid's edges are not
    // looked at here.
    const int lift = (a.x % 2 == 1 && arrow.x != 0) ? 1 : 0;
    if (Cell{a.x + arrow.x, a.y + arrow.y + lift} == b) return true;
  }
  return false;
}

bool Grid::HasMove() const {
  for (int x = 0; x < columns_; ++x) {
    for (int y = 0; y < rows_; ++y) {
      const int level = at({x, y});
      // Without this, two cells without tiles side by side would pass for a pair.
      if (level < 0) continue;
      for (const Cell next : Neighbours({x, y}))
        if (at(next) == level) return true;
    }
  }
  return false;
}

bool Grid::Restore(const std::vector<int>& levels) {
  if (levels.size() != levels_.size()) return false;
  // All levels are checked before the first is taken over, so a refused list leaves the grid as it
  // was. A cell without a tile is refused too.
  for (const int level : levels)
    if (level < 0 || level > kTopLevel) return false;
  levels_ = levels;
  return true;
}

std::vector<Cell> SnakeOrder(int columns, int rows) {
  std::vector<Cell> order;
  for (int y = 0; y < rows; ++y) {
    // Odd rows run backwards, so each cell touches the one before it: three columns and two rows
    // give x as 0, 1, 2, then 2, 1, 0.
    for (int i = 0; i < columns; ++i) order.push_back({y % 2 == 0 ? i : columns - 1 - i, y});
  }
  return order;
}

std::string MinutesSeconds(double seconds) {
  // Part seconds are cut off and negative times read as zero: 59.9 gives "00:59". Minutes do not
  // turn into hours, so 3725 gives "62:05".
  const auto whole = static_cast<std::int64_t>(std::max(0.0, seconds));
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

std::string Grouped(std::int64_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  // Working from the right keeps the places still to come valid: 1234567 becomes 1234,567 and then
  // 1,234,567. Stopping above 0 avoids a comma in front of 123456, and the sign is put back last.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, ",");
  return value < 0 ? "-" + digits : digits;
}

}  // namespace kk::hex_link
