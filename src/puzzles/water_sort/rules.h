#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "puzzles/water_sort/levels.h"

/// The rules of pouring, on plain columns of colour ids: what the board allows, and a
/// solver that proves a level can be won.
namespace kk::water_sort::rules {

/// Colour ids from the bottom up, one per unit.
using Column = std::vector<int>;
using Columns = std::vector<Column>;

struct Move {
  int from = 0;
  int to = 0;
  bool operator==(const Move&) const = default;
};

Columns ColumnsOf(const Level& level);

/// The length of the top run of one colour; 0 for an empty tube.
int TopRun(const Column& column);

/// A pour is allowed into an empty tube, or onto the same colour in a tube that is not full.
bool CanPour(const Column& from, const Column& to);

/// The units that a pour moves: the whole top run, or as much as fits.
int PourAmount(const Column& from, const Column& to);

/// Pours if allowed; returns the units moved.
int Pour(Columns& columns, Move move);

/// Won when every tube holds at most one run and no colour is split over two tubes. Fullness is not asked.
bool IsWon(const Columns& columns);

/// A way to win without power-ups, or none. Gives up after `budget` positions.
std::optional<std::vector<Move>> Solve(const Columns& start, int budget = 400000);

}  // namespace kk::water_sort::rules
