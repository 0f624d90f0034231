/*
 * Models tubes as columns of colour values whose back is the top, and searches for a winning
 * series of pours. Pour moves what PourAmount allows, which in turn rests on CanPour and TopRun.
 * Solve runs these same rules on copies of the board, depth first, so its moves replay in order
 * through Pour from the same start.
 */
#include "puzzles/water_sort/rules.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace kk::water_sort::rules {

Columns ColumnsOf(const Level& level) {
  Columns columns;
  for (const LevelColumn& column : level.map) columns.push_back(column.values);
  return columns;
}

// An empty column gives 0, as the end check runs before back() is read. For {1, 2, 2} the run is
// 2.
int TopRun(const Column& column) {
  int run = 0;
  for (auto it = column.rbegin(); it != column.rend() && *it == column.back(); ++it) ++run;
  return run;
}

bool CanPour(const Column& from, const Column& to) {
  if (from.empty() || std::ssize(to) >= kCapacity) return false;
  return to.empty() || to.back() == from.back();
}

int PourAmount(const Column& from, const Column& to) {
  if (!CanPour(from, to)) return 0;
  return std::min(TopRun(from), kCapacity - static_cast<int>(to.size()));
}

// Returns how many units moved, 0 when the pour is not allowed; an index outside the board throws
// from at(), unless both are equal.
int Pour(Columns& columns, Move move) {
  if (move.from == move.to) return 0;
  Column& from = columns.at(move.from);
  Column& to = columns.at(move.to);
  // Fixed before the loop, since each step changes both tubes. A run of 3 over 2 free places moves
  // 2.
  const int amount = PourAmount(from, to);
  for (int i = 0; i < amount; ++i) {
    to.push_back(from.back());
    from.pop_back();
  }
  return amount;
}

// Tubes need not be full, but a colour split over two tubes is not a win; a board of empty tubes
// is.
bool IsWon(const Columns& columns) {
  std::vector<int> seen;
  for (const Column& column : columns) {
    if (column.empty()) continue;
    if (TopRun(column) != std::ssize(column)) return false;
    if (std::ranges::find(seen, column.front()) != seen.end()) return false;
    seen.push_back(column.front());
  }
  return true;
}

namespace {

/// The same position whatever the order of the tubes.
std::string Key(const Columns& columns) {
  std::vector<std::string> tubes;
  for (const Column& column : columns) tubes.emplace_back(column.begin(), column.end());
  // Sorting makes boards that differ only in tube order share a key, so Solve visits just one of
  // them.
  std::ranges::sort(tubes);
  std::string key;
  for (const std::string& tube : tubes) key += tube + '|';
  return key;
}

bool Useless(const Columns& columns, Move move) {
  const Column& from = columns[move.from];
  const Column& to = columns[move.to];
  // Moving a tube of one colour into an empty one changes nothing.
  return to.empty() && TopRun(from) == std::ssize(from);
}

}  // namespace

// The result is a way to win, not the shortest; nullopt means either no way or a spent budget.
std::optional<std::vector<Move>> Solve(const Columns& start, int budget) {
  struct Frame {
    Columns columns;
    std::vector<Move> moves;
    std::size_t next = 0;
  };
  std::unordered_set<std::string> visited{Key(start)};
  std::vector<Move> path;
  std::vector<Frame> stack;

  const auto candidates = [](const Columns& columns) {
    std::vector<Move> moves;
    const int count = static_cast<int>(columns.size());
    for (int from = 0; from < count; ++from) {
      for (int to = 0; to < count; ++to) {
        if (from != to && CanPour(columns[from], columns[to]) && !Useless(columns, {from, to}))
          moves.push_back({from, to});
      }
    }
    // Onto a colour first, into empty tubes last: it finds a way sooner.
    std::ranges::stable_sort(moves,
                             [&](Move a, Move b) { return columns[a.to].empty() < columns[b.to].empty(); });
    return moves;
  };

  if (IsWon(start)) return path;
  stack.push_back({start, candidates(start)});
  int explored = 0;
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.moves.size()) {
      stack.pop_back();
      // The path holds one move fewer than the stack has frames, because the start has none.
      if (!path.empty()) path.pop_back();
      continue;
    }
    const Move move = frame.moves[frame.next++];
    Columns next = frame.columns;
    Pour(next, move);
    // Repeats are skipped before counting, so the budget covers new positions only.
    if (!visited.insert(Key(next)).second) continue;
    if (++explored > budget) return std::nullopt;
    path.push_back(move);
    if (IsWon(next)) return path;
    std::vector<Move> moves = candidates(next);
    // The push may move the frames, so `frame` must not be used after it.
    stack.push_back({std::move(next), std::move(moves)});
  }
  return std::nullopt;
}

}  // namespace kk::water_sort::rules
