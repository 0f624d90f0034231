/*
 * Builds the text of two JSON tables, one of level groups and one of levels, with each board given
 * already solved. A level starts as one path through all the cells, which is then cut into one run
 * per colour, so a full solution exists by construction. The group table drives both outputs, and
 * level IDs run on from group to group. One generator, seeded once, feeds every random choice in
 * turn, so an extra draw anywhere changes all the boards after it.
 */
#include "puzzle_pack/colour_connect/level_generator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

namespace kk::puzzle_pack {
namespace {

struct Group {
  int id, size, levels, minColours, maxColours, star;
  const char* text;
};

// The lesson counts as one of the first group's 30 levels, and its fixed paths need that group's
// size to stay 5.
constexpr Group kGroups[] = {
    {301, 5, 30, 4, 5, 1, "TXT_NO_30001"},
    {302, 6, 40, 5, 6, 2, "TXT_NO_30002"},
    {303, 7, 45, 6, 8, 3, "TXT_NO_30003"},
    {304, 8, 45, 7, 9, 4, "TXT_NO_30004"},
};
constexpr int kFirstLevel = 30001;

// Colours count from 1. Both endpoints have place 0, and the cells between them count up from 1
// along the run.
struct Cell {
  int colour = 0, place = 0;
};

// Compares rows and columns because indices alone mislead: at size 5, cells 4 and 5 differ by one
// but lie at opposite edges.
bool Touch(int a, int b, int size) {
  const int ra = a / size, ca = a % size, rb = b / size, cb = b % size;
  return std::abs(ra - rb) + std::abs(ca - cb) == 1;
}

/// A path through every cell of the board, from a snake bent by many random back-bites.
std::vector<int> WindingPath(int size, std::mt19937& random) {
  std::vector<int> path;
  for (int row = 0; row < size; ++row) {
    // Odd rows run backwards so that each row starts beside the end of the one before: at size 5,
    // 4 is followed by 9.
    for (int step = 0; step < size; ++step) path.push_back(row * size + (row % 2 ? size - 1 - step : step));
  }
  const int moves = 40 * size * size;
  for (int move = 0; move < moves; ++move) {
    // Only the head is bent below, so turning the path round lets either end move.
    if (random() % 2) std::ranges::reverse(path);
    const int head = path[0];
    std::vector<int> around;
    const int row = head / size, col = head % size;
    if (row > 0) around.push_back(head - size);
    if (row < size - 1) around.push_back(head + size);
    if (col > 0) around.push_back(head - 1);
    if (col < size - 1) around.push_back(head + 1);
    const int next = around[random() % around.size()];
    const auto at = std::ranges::find(path, next) - path.begin();
    if (at <= 1) continue;
    // With path a b c d e and next = d, this gives c b a d e: a now touches d, c is the new head,
    // and no cell is lost or repeated.
    std::reverse(path.begin(), path.begin() + at);
  }
  return path;
}

/// Cuts the path into `colours` runs of at least three cells whose two ends are not side by side.
bool Cut(const std::vector<int>& path, int size, int colours, std::mt19937& random,
         std::vector<Cell>& cells) {
  const int n = static_cast<int>(path.size());
  for (int attempt = 0; attempt < 200; ++attempt) {
    std::vector<int> cuts{0, n};
    while (static_cast<int>(cuts.size()) < colours + 1) {
      // Gives 3 to n - 3, which leaves at least three cells before the first cut and after the
      // last.
      const int at = 3 + static_cast<int>(random() % static_cast<unsigned>(n - 5));
      if (std::ranges::find(cuts, at) == cuts.end()) cuts.push_back(at);
    }
    std::ranges::sort(cuts);
    bool good = true;
    for (int i = 0; i + 1 < static_cast<int>(cuts.size()) && good; ++i) {
      const int length = cuts[i + 1] - cuts[i];
      good = length >= 3 && !Touch(path[cuts[i]], path[cuts[i + 1] - 1], size);
    }
    if (!good) continue;
    for (int i = 0; i + 1 < static_cast<int>(cuts.size()); ++i) {
      for (int k = cuts[i]; k < cuts[i + 1]; ++k) {
        const bool end = k == cuts[i] || k == cuts[i + 1] - 1;
        // Written only once all the runs pass, so a failed attempt leaves the cells untouched. A
        // run of four gets places 0, 1, 2, 0.
        cells[path[k]] = {i + 1, end ? 0 : k - cuts[i]};
      }
    }
    return true;
  }
  return false;
}

std::string MapText(const std::vector<Cell>& cells) {
  std::string text = "[";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    text += fmt::format("{}[{},{}]", i ? "," : "", cells[i].colour, cells[i].place);
  }
  return text + "]";
}

/// The lesson's board: its four steps, in the order of their cells, each from one endpoint to the other.
std::vector<Cell> TutorialCells() {
  // The paths cover each of the 25 cells exactly once.
  const std::vector<std::vector<int>> paths{
      {19, 24, 23, 22, 21, 20, 15}, {16, 11, 6, 7, 8}, {13, 14, 9, 4, 3, 2, 1, 0, 5, 10}, {12, 17, 18}};
  std::vector<Cell> cells(25);
  for (int colour = 1; colour <= 4; ++colour) {
    const auto& path = paths[colour - 1];
    for (std::size_t k = 0; k < path.size(); ++k) {
      const bool end = k == 0 || k + 1 == path.size();
      cells[path[k]] = {colour, end ? 0 : static_cast<int>(k)};
    }
  }
  return cells;
}

std::string GroupsText() {
  std::string text = "[\n";
  for (std::size_t i = 0; i < std::size(kGroups); ++i) {
    const Group& group = kGroups[i];
    text += fmt::format("  {{\"ID\": {}, \"Lv\": {}, \"Star\": {}, \"Count\": {}, \"Lang\": \"{}\"}}{}\n",
                        group.id, group.size, group.star, group.levels, group.text,
                        i + 1 < std::size(kGroups) ? "," : "");
  }
  return text + "]\n";
}

}  // namespace

std::string GenerateGroups() { return GroupsText(); }

std::string GenerateLevels(unsigned seed) {
  std::mt19937 random(seed);
  int total = 0;
  for (const Group& group : kGroups) total += group.levels;

  std::string text = "[\n";
  int id = kFirstLevel;
  for (const Group& group : kGroups) {
    for (int k = 0; k < group.levels; ++k, ++id) {
      std::vector<Cell> cells(static_cast<std::size_t>(group.size * group.size));
      int colours = 4;
      if (id == kFirstLevel) {
        cells = TutorialCells();
      } else {
        // When no cut fits, both the colour count and the path are drawn afresh.
        do {
          colours = group.minColours + static_cast<int>(random() % (group.maxColours - group.minColours + 1));
        } while (!Cut(WindingPath(group.size, random), group.size, colours, random, cells));
      }
      // The groups add up to 160 levels, so the last ID is 30160.
      const int last = kFirstLevel + total - 1;
      // The last level leads back to the first one after the lesson.
      const int next = id == last ? kFirstLevel + 1 : id + 1;
      // Maps is a quoted string, not a nested array; its text holds no quotes, so it needs no
      // escaping. The award grows with the board: 4 at size 5, 5 at sizes 6 and 7, 6 at size 8.
      text += fmt::format(
          "  {{\"ID\": {}, \"Next\": {}, \"Level\": {}, \"G003\": {}, \"Row\": {}, \"Col\": {}, \"Target\": "
          "{}, "
          "\"Maps\": \"{}\", \"Award\": {}}}{}\n",
          id, next, id - kFirstLevel + 1, group.id, group.size, group.size, colours, MapText(cells),
          2 + group.size / 2, id == last ? "" : ",");
    }
  }
  return text + "]\n";
}

}  // namespace kk::puzzle_pack
