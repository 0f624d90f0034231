/*
 * Runs the colour-connect board: it loads a level, turns presses and drags into coloured paths,
 * and notices the win. Each path is a doubly linked chain through the cells, where a cell whose
 * `per` is its own index is the head and one whose `next` is its own index is the end. A press
 * picks or trims a path, a drag grows it along a searched route, and a release may join it to its
 * second endpoint. Hints and the lesson work on the same cells, and each completed pair passes
 * through Finish, which checks for victory. StartNewGame must succeed before the other calls have
 * a board to work on.
 */
#include "puzzle_pack/colour_connect/board_model.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "puzzle_pack/core/dialog_manager.h"
#include "puzzle_pack/core/player_state.h"

namespace kk::puzzle_pack {
namespace {

// CellAt measures both axes with this half, so the board has to stay square.
constexpr float kHalf = G3BoardGenerator::MAP_WIDTH / 2;

/// The cells each step of the first level's lesson allows, one path each.
const std::vector<int>& GuideCells(int step) {
  static const std::vector<std::vector<int>> steps{
      {15, 19, 20, 21, 22, 23, 24}, {6, 7, 8, 11, 16}, {0, 1, 2, 3, 4, 5, 9, 10, 13, 14}, {12, 17, 18}};
  static const std::vector<int> none;
  // A step past the last gives an empty list, which StartNoviceGuide takes as the end of the
  // lesson: steps 0 to 3 have cells, step 4 has none.
  return step >= 0 && step < std::ssize(steps) ? steps[step] : none;
}

int ReadNumber(std::string_view text, const LevelModel& level) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text, so "3x" and " 3" are refused, as is a value too large for
  // an int.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw FormatError(fmt::format("level {}: \"{}\" in its map is not a number", level.ID, text));
  }
  return value;
}

}  // namespace

// Reads the level's text into one {colour, place} pair per cell, row by row. Place 0 marks an
// endpoint, and higher places give the order of the solution's cells. It throws FormatError on any
// broken rule, so later code can index by colour and cell without checking again.
std::vector<std::array<int, 2>> ParseMap(const LevelModel& level) {
  const std::string_view text = level.Maps;
  if (level.Row < 2 || level.Col < 2) {
    throw FormatError(
        fmt::format("level {}: a board of {} x {} is too small", level.ID, level.Row, level.Col));
  }
  if (!text.starts_with("[[") || !text.ends_with("]]") || text.size() < 4) {
    throw FormatError(fmt::format("level {}: its map does not run from \"[[\" to \"]]\"", level.ID));
  }
  std::vector<std::array<int, 2>> cells;
  const std::string_view inner = text.substr(2, text.size() - 4);
  std::size_t start = 0;
  while (start <= inner.size()) {
    // The last pair has no separator after it, so the search is capped at the text's end. For
    // "1,0],[2,0" the first stop is 3 and the next start 6; the second stop is 9, and the start of
    // 12 ends the loop.
    const std::size_t stop = std::min(inner.find("],[", start), inner.size());
    const std::string_view pair = inner.substr(start, stop - start);
    const std::size_t comma = pair.find(',');
    if (comma == std::string_view::npos) {
      throw FormatError(fmt::format("level {}: \"{}\" in its map is not a pair", level.ID, pair));
    }
    cells.push_back({ReadNumber(pair.substr(0, comma), level), ReadNumber(pair.substr(comma + 1), level)});
    start = stop + 3;
  }
  if (std::ssize(cells) != level.Row * level.Col) {
    throw FormatError(fmt::format("level {}: its map has {} cells for a board of {} x {}", level.ID,
                                  cells.size(), level.Row, level.Col));
  }
  // Indexed by colour from 1, with slot 0 unused. A negative target is raised to 0, or the size
  // would wrap to a huge number.
  std::vector<int> ends(static_cast<std::size_t>(std::max(level.Target, 0)) + 1);
  for (const auto& [colour, place] : cells) {
    // This check has to precede the count below, which uses the colour as an index.
    if (colour < 1 || colour > level.Target || place < 0) {
      throw FormatError(
          fmt::format("level {}: its map names colour {} of {}", level.ID, colour, level.Target));
    }
    if (place == 0) ++ends[colour];
  }
  for (int colour = 1; colour <= level.Target; ++colour) {
    if (ends[colour] != 2) {
      throw FormatError(fmt::format("level {}: colour {} has {} endpoints", level.ID, colour, ends[colour]));
    }
  }
  return cells;
}

void G3BoardGenerator::SaveGame(int idx) {
  m_checkPoint = idx;
  GM::GetInstance().SetSavedGameID(3);
  GM::GetInstance().SaveScore(3, idx);
}

void G3BoardGenerator::RelodConfig(const LevelModel& level) {
  m_map_config = level;
  m_map_row = level.Row;
  m_map_col = level.Col;
  // The board's size is fixed and the cells share it out, so a level with more columns gets
  // narrower cells.
  m_cell_width = MAP_WIDTH / static_cast<float>(m_map_col);
  m_cell_height = MAP_HEIGHT / static_cast<float>(m_map_row);
  m_maps.clear();
}

void G3BoardGenerator::InitMap() {
  m_maps.clear();
  for (int index = 0; index < m_map_row * m_map_col; ++index) m_maps.emplace_back(index, 0);
}

// Puts only the endpoints on the board. The solution's other cells stay in `m_node_config`, where
// the hints read them. InitMap must have made the cells first, as the loop stops at the shorter
// list.
void G3BoardGenerator::ReloadNodes(std::vector<std::array<int, 2>> cells) {
  m_node_config = std::move(cells);
  for (int index = 0; index < std::ssize(m_maps) && index < std::ssize(m_node_config); ++index) {
    const auto [colour, place] = m_node_config[index];
    if (place == 0) SetNode(index, colour, Node_type::TARGET);
  }
}

void G3BoardGenerator::InitGrid() {
  // A node (x, y) stands for the cell at row x, column y.
  m_grid.emplace(m_map_row, m_map_col);
  for (const Color_Node& node : m_maps) {
    // Endpoints are closed to the search, so a route never runs through one on its way elsewhere.
    // Cells of drawn paths stay open, which lets a drag cross them.
    m_grid->setWalk(GetRow(node.index), GetCol(node.index), node.type != Node_type::TARGET);
  }
}

void G3BoardGenerator::SetNode(int index, int color, Node_type type) {
  if (Color_Node* node = GetNode(index)) {
    node->color = color;
    node->type = type;
  }
}

void G3BoardGenerator::ResetNode(Color_Node& node) {
  node.color = 0;
  // Links to itself on both sides are what make a cell count as unlinked.
  node.per = node.next = node.index;
  node.type = Node_type::NONE;
}

// The result holds the column in x and the row in y. Rows count down from the top edge, while y
// grows upwards.
Vec2 G3BoardGenerator::GetMousePosRowCol(Vec2 pos) const {
  return {std::trunc(std::abs(pos.x + MAP_WIDTH / 2) / m_cell_width),
          std::trunc(std::abs(pos.y - MAP_HEIGHT / 2) / m_cell_height)};
}

void G3BoardGenerator::PrintMaps() const {
  for (int row = 0; row < m_map_row; ++row) {
    std::string line;
    for (int col = 0; col < m_map_col; ++col) {
      const Color_Node& node = m_maps[GetIndex(row, col)];
      line += fmt::format("[i:{},c:{}t:{},n:{},p:{}]  ", node.index, node.color, static_cast<int>(node.type),
                          node.next, node.per);
    }
    Log("{}", line);
  }
  Log("------------------------");
}

bool G3BoardGenerator::StartNewGame(int idx) {
  const LevelModel* level = Configs::TG00301.Find(idx);
  if (!level) {
    LogWarning("There is no colour-connect level {}; the board stays as it was", idx);
    return false;
  }
  std::vector<std::array<int, 2>> cells;
  try {
    // Parsing comes before any change, so a malformed level leaves the current board and the saved
    // progress as they were.
    cells = ParseMap(*level);
  } catch (const FormatError& error) {
    LogError("The colour-connect level cannot start: {}", error.what());
    return false;
  }
  mask_isVictory = false;
  SaveGame(idx);
  // The order matters: the sizes come first, then blank cells, then the endpoints on them, and
  // last the grid, which reads the cells' types.
  RelodConfig(*level);
  InitMap();
  ReloadNodes(std::move(cells));
  InitGrid();
  // Without this reset InitTipsPath would return early, and the hints would have no walks for the
  // new level.
  mask_tips_click = false;
  m_path.clear();
  if (DoReloadMapsHandle) DoReloadMapsHandle();
  if (idx == kTutorialLevel) {
    StartNoviceGuide(0);
  } else {
    StopNoviceGuide();
  }
  return true;
}

void G3BoardGenerator::SaveScore() {
  m_topCheckPoint = m_checkPoint;
  GM::GetInstance().SaveScoreRecord(3, m_topCheckPoint);
  GM::GetInstance().SaveG003ScoreRecord(m_map_config.G003, m_topCheckPoint);
}

// Drops only the hint walks; the cells stay until the next level loads.
void G3BoardGenerator::DestroyMap() {
  mask_tips_click = false;
  m_path.clear();
}

Color_Node* G3BoardGenerator::GetNode(int index) {
  return index >= 0 && index < std::ssize(m_maps) ? &m_maps[index] : nullptr;
}

Color_Node* G3BoardGenerator::GetNode(int row, int col) {
  // Row and column are checked apart because a column past the edge would land in the next row: on
  // a board 5 wide, (0, 5) would become index 5, which is (1, 0).
  if (row < 0 || row >= m_map_row || col < 0 || col >= m_map_col) return nullptr;
  return GetNode(GetIndex(row, col));
}

Color_Node& G3BoardGenerator::GetHeadQueue(Color_Node& node) {
  Color_Node* cell = &node;
  // A chain is never longer than the board; the bound keeps a broken one from running forever.
  for (std::size_t steps = 0; steps < m_maps.size() && cell->per != cell->index; ++steps) {
    Color_Node* before = GetNode(cell->per);
    if (!before) break;
    cell = before;
  }
  return *cell;
}

Color_Node& G3BoardGenerator::GetEndQueue(Color_Node& node) {
  Color_Node* cell = &node;
  for (std::size_t steps = 0; steps < m_maps.size() && cell->next != cell->index; ++steps) {
    Color_Node* after = GetNode(cell->next);
    if (!after) break;
    cell = after;
  }
  return *cell;
}

// Lists the neighbours above, right, below and left. The edge tests stop a step from wrapping to
// another row: on a 5 x 5 board cell 4 has only 9 and 3.
std::vector<int> G3BoardGenerator::GetAroundNode(int index) const {
  std::vector<int> around;
  const int row = GetRow(index), col = GetCol(index);
  if (row > 0) around.push_back(index - m_map_col);
  if (col < m_map_col - 1) around.push_back(index + 1);
  if (row < m_map_row - 1) around.push_back(index + m_map_col);
  if (col > 0) around.push_back(index - 1);
  return around;
}

// Finds a route without diagonal steps. Both indices must be on the board, as they are not checked
// here.
std::vector<int> G3BoardGenerator::GetPathNode(int from, int to) {
  if (!m_grid) return {};
  path::Grid& grid = *m_grid;
  // Either end may be an endpoint, which is closed in the grid, so both are opened for this search
  // and set back from their types afterwards.
  grid.setWalk(GetRow(from), GetCol(from), true);
  grid.setWalk(GetRow(to), GetCol(to), true);
  path::AStar search(grid, path::DiagonalMovement::NEVER, path::HeuristicType::MANHATTAN);
  const std::vector<path::Node*> found = search.Find({GetRow(from), GetCol(from)}, {GetRow(to), GetCol(to)});
  grid.setWalk(GetRow(from), GetCol(from), m_maps[from].type != Node_type::TARGET);
  grid.setWalk(GetRow(to), GetCol(to), m_maps[to].type != Node_type::TARGET);
  std::vector<int> route;
  for (const path::Node* node : found) route.push_back(GetIndex(node->x, node->y));
  return route;
}

std::optional<int> G3BoardGenerator::CellAt(Vec2 pos) const {
  // Points on the very edge count as outside. Written as a negation, the test also refuses a NaN,
  // which could not be cast to a cell below.
  if (m_maps.empty() || !(pos.x > -kHalf && pos.x < kHalf && pos.y > -kHalf && pos.y < kHalf))
    return std::nullopt;
  // Just inside the far edge, rounding in the division can give a row equal to the row count; the
  // clamp keeps it on the board.
  const int row = std::clamp(static_cast<int>(std::floor((kHalf - pos.y) / m_cell_height)), 0, m_map_row - 1);
  const int col = std::clamp(static_cast<int>(std::floor((pos.x + kHalf) / m_cell_width)), 0, m_map_col - 1);
  return GetIndex(row, col);
}

// Returns the pressed cell, or -1 when the press starts nothing. Pressing a path's cell cuts off
// what follows it, so the path can grow on from there; pressing an endpoint clears its whole
// colour.
int G3BoardGenerator::CheckClickPos(Vec2 pos) {
  if (mask_isVictory) return -1;
  const auto index = CellAt(pos);
  if (!index) return -1;
  if (mask_isInGuide >= 0 && !HandelGuideClick(*index)) return -1;
  Color_Node& node = m_maps[*index];
  switch (node.type) {
    case Node_type::SEGMENT: CleanRestColor(node); break;
    case Node_type::TARGET: CleanAllColor(node.color); break;
    case Node_type::NONE: return -1;
  }
  if (DoRefreshHandle) DoRefreshHandle();
  return *index;
}

// Sets just these two links. Whoever takes a cell from another path must detach its old neighbours
// first.
void G3BoardGenerator::Link(Color_Node& from, Color_Node& to) {
  to.per = from.index;
  from.next = to.index;
}

// Closes a pair. The link has to be in place before the victory check, which follows the chains.
// In the lesson it also moves on a step.
void G3BoardGenerator::Finish(Color_Node& end, Color_Node& target) {
  Link(end, target);
  Raise(DoAddBlockHandle, target.index);
  if (mask_isInGuide >= 0) StartNoviceGuide(mask_isInGuide + 1);
  CheckIsVictory();
}

// Extends the path that holds `click` to the cell under `pos`. Returns the last route cell when
// the path was shortened on the way, since `click` itself may have been wiped, and otherwise -1.
int G3BoardGenerator::CheckDropPos(int click, Vec2 pos) {
  if (mask_isVictory) return -1;
  const auto under = CellAt(pos);
  Color_Node* anchor = GetNode(click);
  if (!under || !anchor) return -1;
  const int t = *under;
  {
    Color_Node& head = GetHeadQueue(*anchor);
    Color_Node& end = GetEndQueue(*anchor);
    if (end.index == t) return -1;
    // A path with an endpoint at both ends is complete and takes no more cells. The index
    // comparison lets a lone endpoint through, being its own head and end.
    if (head.index != end.index && head.color == end.color && end.type == Node_type::TARGET) return -1;
    // Only a path that starts at an endpoint grows.
    if (head.type != Node_type::TARGET) return -1;
  }
  if (mask_isInGuide >= 0 && !HandelGuideClick(t)) return -1;

  // A fast drag can skip cells, so the gap is filled by a search. On a board 5 wide, from end 6 to
  // cell 8 the route may be 6, 7, 8; the 6 is dropped as already on the path, and 7 and 8 are
  // joined in turn.
  std::vector<int> route = GetPathNode(GetEndQueue(*anchor).index, t);
  if (!route.empty()) {
    const Color_Node& target = m_maps[t];
    // Another colour's endpoint cannot be entered, so the path stops at the cell before it.
    if (target.type == Node_type::TARGET && target.color != GetEndQueue(*anchor).color) route.pop_back();
    if (!route.empty()) route.erase(route.begin());
  }

  int base = click;
  bool cut = false;
  int last = -1;
  for (const int index : route) {
    Color_Node& head = GetHeadQueue(m_maps[base]);
    Color_Node& end = GetEndQueue(m_maps[base]);
    Color_Node& cur = m_maps[index];
    bool joined = true;
    if (cur.type == Node_type::NONE) {
      cur.color = end.color;
      cur.type = Node_type::SEGMENT;
      Link(end, cur);
      Raise(DoAddBlockHandle, cur.index);
    } else if (cur.type == Node_type::SEGMENT && cur.color == end.color) {
      // Back over its own path: shorten it to this cell.
      Color_Node* cell = &end;
      // Walks back from the end: with the path 5, 6, 7, 8 and a return to 6, it blanks 8 and then
      // 7. The previous cell and the head test are read before ResetNode, which overwrites the
      // links.
      for (std::size_t steps = 0; steps < m_maps.size() && cell->index != cur.index; ++steps) {
        Color_Node* before = GetNode(cell->per);
        const bool atHead = cell->per == cell->index;
        ResetNode(*cell);
        Raise(DoRemoveBlockHandle, cell->index);
        if (atHead || !before) break;
        cell = before;
      }
      cur.next = cur.index;
      cut = true;
    } else if (cur.type == Node_type::SEGMENT) {
      // Across another path: it keeps its cells before this one.
      if (Color_Node* before = GetNode(cur.per); before && before != &cur) before->next = before->index;
      // Frees the other path's tail while `cur` still links to it. If 2, 7, 12, 17 is crossed at
      // 12, then 7 becomes that path's end, 17 goes blank and 12 changes colour.
      CleanRestColor(cur);
      cur.color = end.color;
      Link(end, cur);
    } else if (cur.color == end.color && cur.index != head.index) {
      Finish(end, cur);
    } else {
      // Reached when the pointer is back on the path's own first endpoint, which must not be
      // linked again.
      joined = false;
    }
    last = index;
    // After a cut the old base may be a blank cell with no links, from which neither head nor end
    // could be found.
    if (cut && joined) base = index;
  }
  if (DoRefreshHandle) DoRefreshHandle();
  mask_click = false;
  return cut ? last : -1;
}

// Spares the player the last step: a path released right beside its second endpoint is joined to
// it. The head is skipped, or a short path would close on its own start.
void G3BoardGenerator::CheckUpPos(Vec2 pos) {
  if (mask_isVictory) return;
  const auto index = CellAt(pos);
  if (!index) return;
  Color_Node& cell = m_maps[*index];
  // Only the end of a path is linked: a cell in mid-path would leave its tail behind.
  if (cell.type != Node_type::SEGMENT || cell.next != cell.index) return;
  const Color_Node& head = GetHeadQueue(cell);
  if (head.type != Node_type::TARGET) return;
  for (const int around : GetAroundNode(cell.index)) {
    Color_Node& neighbour = m_maps[around];
    if (neighbour.type != Node_type::TARGET || neighbour.color != cell.color || around == head.index)
      continue;
    Finish(cell, neighbour);
    if (DoRefreshHandle) DoRefreshHandle();
    return;
  }
}

bool G3BoardGenerator::CheckIsConnected(const Color_Node& node) {
  if (node.Unlinked()) return false;
  Color_Node& self = m_maps[node.index];
  // Looks from whichever side the endpoint is on: the last cell of a chain checks the head, the
  // first checks the end.
  const Color_Node& far = self.next == self.index ? GetHeadQueue(self) : GetEndQueue(self);
  return far.index != self.index && far.type == Node_type::TARGET && far.color == self.color;
}

// A win needs every cell filled and every endpoint joined to its twin, so linking all pairs with
// one cell left blank is not enough.
bool G3BoardGenerator::CheckIsVictory() {
  if (m_maps.empty()) return false;
  for (const Color_Node& node : m_maps) {
    if (node.type == Node_type::NONE) return false;
    if (node.type == Node_type::TARGET && !CheckIsConnected(node)) return false;
  }
  if (mask_isVictory) return true;
  // Set before the callbacks, so that a check made from within them does not announce the win
  // twice.
  mask_isVictory = true;
  Log("Congratulations on your victory");
  if (ShowVictory) ShowVictory();
  if (const Ref<DialogManager> manager = DialogManager::GetInstance(); manager && manager->homeButton)
    manager->homeButton->SetActive(false);
  return true;
}

// Cuts the chain after `node`, which stays as the new end. Cutting 5, 6, 7, 8 at 6 blanks 7, while
// 8, if an endpoint, keeps its colour and loses only its links.
void G3BoardGenerator::CleanRestColor(Color_Node& node) {
  if (node.next == node.index) return;
  int index = node.next;
  node.next = node.index;
  for (std::size_t steps = 0; steps < m_maps.size(); ++steps) {
    Color_Node* cell = GetNode(index);
    if (!cell || cell->Unlinked()) break;
    // The next index is saved first, because the following line overwrites it.
    const int after = cell->next;
    cell->per = cell->next = cell->index;
    if (cell->type == Node_type::SEGMENT) {
      cell->color = 0;
      cell->type = Node_type::NONE;
    }
    Raise(DoRemoveBlockHandle, cell->index);
    if (after == cell->index) break;
    index = after;
  }
}

void G3BoardGenerator::CleanAllColor() {
  for (Color_Node& node : m_maps) {
    if (node.type != Node_type::TARGET) {
      node.color = 0;
      node.type = Node_type::NONE;
    }
    node.per = node.next = node.index;
    Raise(DoRemoveBlockHandle, node.index);
  }
}

// Goes by colour rather than by links, so pieces that hang on no chain are cleared too. Endpoints
// keep their colour.
void G3BoardGenerator::CleanAllColor(int color) {
  for (Color_Node& node : m_maps) {
    if (node.color != color) continue;
    if (node.type != Node_type::TARGET) {
      node.color = 0;
      node.type = Node_type::NONE;
    }
    node.per = node.next = node.index;
    Raise(DoRemoveBlockHandle, node.index);
  }
}

// Builds each colour's solution as a walk from one endpoint to the other, once per level.
void G3BoardGenerator::InitTipsPath() {
  if (mask_tips_click) return;
  mask_tips_click = true;
  struct Entry {
    int index, place;
  };
  std::vector<std::vector<Entry>> lists(static_cast<std::size_t>(m_map_config.Target));
  for (int index = 0; index < std::ssize(m_node_config); ++index) {
    const auto [colour, place] = m_node_config[index];
    lists[colour - 1].push_back({index, place});
  }
  m_path.clear();
  for (auto& list : lists) {
    // Both endpoints have place 0, so they come first, followed by the path's cells in order.
    std::ranges::stable_sort(list, {}, &Entry::place);
    if (list.size() >= 3) {
      // Both endpoints may lie beside the first path cell; the walk starts at the one whose twin lies
      // beside the last, or it would jump across the board.
      const auto beside = [&](int a, int b) {
        const std::vector<int> around = GetAroundNode(a);
        return std::ranges::find(around, b) != around.end();
      };
      const int first = list[2].index, last = list.back().index;
      // With endpoints 0 and 4 and path 1, 2, 3, the list 0, 4, 1, 2, 3 becomes 0, 1, 2, 3, 4. In
      // the other case the first entry moves to the back instead: on a board 5 wide, 0, 12, 7, 2,
      // 1 becomes 12, 7, 2, 1, 0.
      if (beside(list[0].index, first) && beside(list[1].index, last)) {
        std::rotate(list.begin() + 1, list.begin() + 2, list.end());
      } else {
        std::rotate(list.begin(), list.begin() + 1, list.end());
      }
    }
    std::vector<int>& walk = m_path.emplace_back();
    for (const Entry& entry : list) walk.push_back(entry.index);
  }
}

int G3BoardGenerator::GetNeedTipsColor() {
  for (int colour = 1; colour <= m_map_config.Target; ++colour) {
    for (int index = 0; index < std::ssize(m_maps); ++index) {
      const Color_Node& node = m_maps[index];
      const bool onSolution = m_node_config[index][0] == colour;
      // Catches both a solution cell that lacks the colour and a stray cell that has it. The
      // lowest such colour is returned, and 0 when none needs help.
      if (onSolution != (node.color == colour)) return colour;
      // Its cells may all be right and still not be linked, as after a cut.
      if (onSolution && node.type == Node_type::TARGET && !CheckIsConnected(node)) return colour;
    }
  }
  return 0;
}

void G3BoardGenerator::GetPrompted() {
  if (mask_isVictory || m_maps.empty()) return;
  // The board's stock of free hints pays for a hint; the gems are the player's own.
  InitTipsPath();
  const int colour = GetNeedTipsColor();
  if (colour == 0) return;
  // Clearing first means that the walk meets no old cells of its own colour, only blanks, other
  // paths and its far endpoint.
  CleanAllColor(colour);
  const std::vector<int>& walk = m_path[colour - 1];
  for (std::size_t step = 1; step < walk.size(); ++step) {
    Color_Node& end = m_maps[walk[step - 1]];
    Color_Node& cur = m_maps[walk[step]];
    if (cur.type == Node_type::NONE) {
      cur.color = colour;
      cur.type = Node_type::SEGMENT;
      Link(end, cur);
      Raise(DoAddBlockHandle, cur.index);
    } else if (cur.type == Node_type::TARGET) {
      Finish(end, cur);
    } else {
      // As in a drag across another path, that path keeps its cells before this one and loses the
      // rest.
      if (Color_Node* before = GetNode(cur.per); before && before != &cur) before->next = before->index;
      CleanRestColor(cur);
      cur.color = colour;
      Link(end, cur);
    }
  }
  if (DoRefreshHandle) DoRefreshHandle();
}

void G3BoardGenerator::StartNoviceGuide(int step) {
  const std::vector<int>& cells = GuideCells(step);
  if (cells.empty()) {
    StopNoviceGuide();
    return;
  }
  Log("Begin Novice guide");
  mask_isInGuide = step;
  l_guides = cells;
  if (PlayHandAnimation) PlayHandAnimation(step);
}

void G3BoardGenerator::StopNoviceGuide() {
  // The press and drop checks read -1 as no lesson and then allow all cells.
  mask_isInGuide = -1;
  l_guides.clear();
  if (StopHandAnimation) StopHandAnimation();
}

bool G3BoardGenerator::HandelGuideClick(int idx) const {
  return std::ranges::find(l_guides, idx) != l_guides.end();
}

}  // namespace kk::puzzle_pack
