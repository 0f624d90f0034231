/*
 * Holds the rules of the block game without any drawing: the shapes, the board, the tray of
 * offered shapes and the game that joins them. A move goes through PlaceShape, which fills cells
 * and packs the tray, then CheckBoardStatus, which clears lines and scores, and then a refill;
 * Place does all three in one call. UpdateBombs and CheckMoves follow as separate steps and may
 * end the game with a reason, which ExecuteRescue takes back. Shapes are known by id on the board
 * and in the tray, and random choices come from seeded generators, so the same seed and moves give
 * the same game.
 */
#include "puzzles/blocks/rules.h"

#include <algorithm>
#include <array>
#include <string>

#include "puzzles/blocks/extentions.h"

namespace kk::blocks {
namespace {

// The place in this list is the mode's number less one, which ModeName and ModeFromName both rely
// on.
constexpr std::array kModeNames{"CLASSIC", "TIMED", "BLAST", "ADVANCE", "CHALLENGE"};

// Rows of a drawing, '#' for a cell; the first cell in reading order is the anchor.
Shape Draw(int id, int colour, int weight, std::initializer_list<std::string_view> rows) {
  // For {".#", "##"} the cells are (0,1), (1,0) and (1,1), so the anchor is the top right cell and
  // the cell below and left of it has a smaller column.
  Shape shape{.id = id, .weight = weight, .colour = colour};
  int row = 0;
  for (std::string_view line : rows) {
    for (int column = 0; column < static_cast<int>(line.size()); ++column) {
      if (line[column] == '#') shape.cells.push_back({row, column});
    }
    ++row;
  }
  return shape;
}

// The third number is a weight: the weights add up to 28, so the 2 by 2 square with weight 3 makes
// up 3 in 28 of a pool. The second is the colour, an index into kBlockColours. Ids must stay
// unique, because FindShape returns the first match.
std::vector<Shape> ClassicShapes() {
  return {
      Draw(1, 0, 2, {"#"}),
      Draw(2, 1, 2, {"##"}),
      Draw(3, 1, 2, {"#", "#"}),
      Draw(4, 2, 2, {"###"}),
      Draw(5, 2, 2, {"#", "#", "#"}),
      Draw(6, 3, 2, {"####"}),
      Draw(7, 3, 2, {"#", "#", "#", "#"}),
      Draw(8, 4, 1, {"#####"}),
      Draw(9, 4, 1, {"#", "#", "#", "#", "#"}),
      Draw(10, 5, 3, {"##", "##"}),
      Draw(11, 6, 1, {"###", "###", "###"}),
      Draw(12, 7, 1, {"#.", "##"}),
      Draw(13, 7, 1, {".#", "##"}),
      Draw(14, 7, 1, {"##", "#."}),
      Draw(15, 7, 1, {"##", ".#"}),
      Draw(16, 0, 1, {"#..", "#..", "###"}),
      Draw(17, 0, 1, {"###", "..#", "..#"}),
      Draw(18, 0, 1, {"..#", "..#", "###"}),
      Draw(19, 0, 1, {"###", "#..", "#.."}),
  };
}

// Starts from the classic shapes with their ids unchanged, so ids 1 to 19 mean the same in both
// sets. The eleven additions raise the total weight from 28 to 39.
std::vector<Shape> ExtendedShapes() {
  std::vector<Shape> shapes = ClassicShapes();
  const std::vector<Shape> more{
      Draw(20, 6, 1, {"###", ".#."}),        Draw(21, 6, 1, {".#.", "###"}),
      Draw(22, 6, 1, {"#.", "##", "#."}),    Draw(23, 6, 1, {".#", "##", ".#"}),
      Draw(24, 5, 1, {"##.", ".##"}),        Draw(25, 5, 1, {".##", "##."}),
      Draw(26, 5, 1, {"#.", "##", ".#"}),    Draw(27, 5, 1, {".#", "##", "#."}),
      Draw(28, 2, 1, {"#.", "#.", "##"}),    Draw(29, 2, 1, {"##", ".#", ".#"}),
      Draw(30, 3, 1, {".#.", "###", ".#."}),
  };
  shapes.insert(shapes.end(), more.begin(), more.end());
  return shapes;
}

}  // namespace

// Splits at each dash and wants exactly three parts: "Block-1-2" gives row 1, column 2. A part
// that is not a number counts as 0, and a minus sign adds a part, so "Block--1-2" gives nothing.
std::optional<Cell> ReadShapeBlockName(std::string_view name) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t dash = name.find('-', start);
    // At the last part dash is npos, and the huge length makes substr take the rest of the name.
    parts.push_back(name.substr(start, dash - start));
    if (dash == std::string_view::npos) break;
    start = dash + 1;
  }
  if (parts.size() != 3) return std::nullopt;
  return Cell{Extentions::TryParseInt(parts[1], 0), Extentions::TryParseInt(parts[2], 0)};
}

// Needs one of the five real modes, as the index is not checked.
std::string_view ModeName(GameMode mode) { return kModeNames[static_cast<int>(mode) - 1]; }

std::optional<GameMode> ModeFromName(std::string_view name) {
  for (int i = 0; i < static_cast<int>(kModeNames.size()); ++i) {
    if (name == kModeNames[i]) return static_cast<GameMode>(i + 1);
  }
  return std::nullopt;
}

ModeRules RulesOf(GameMode mode) {
  switch (mode) {
    case GameMode::CLASSIC: return {};
    case GameMode::TIMED: return {.timer = true, .help = "Helptime"};
    case GameMode::BLAST: return {.bombs = true, .keepFilled = true, .help = "HelpBomb"};
    case GameMode::ADVANCE: return {.extended = true, .help = "11"};
    case GameMode::CHALLENGE: return {.timer = true, .bombs = true, .keepFilled = true, .extended = true};
  }
  // Reached only by a number that is none of the modes, which then plays by the classic rules.
  return {};
}

// Both lists are built once and never changed, so pointers from FindShape stay good for the rest
// of the run.
const std::vector<Shape>& Catalogue(bool extended) {
  static const std::vector<Shape> classic = ClassicShapes();
  static const std::vector<Shape> plus = ExtendedShapes();
  return extended ? plus : classic;
}

const Shape* FindShape(bool extended, int id) {
  for (const Shape& shape : Catalogue(extended)) {
    if (shape.id == id) return &shape;
  }
  return nullptr;
}

int LineScore(int lines, int cells) {
  static constexpr std::array kBase{0, 100, 300, 600, 1000};
  if (lines <= 0) return 0;
  // Up to four lines come from the table and more pay 300 each: two lines with 4 cells give 300 +
  // 40 = 340, and five lines start from 1500.
  const int base = lines < static_cast<int>(kBase.size()) ? kBase[lines] : 300 * lines;
  return base + 10 * cells;
}

// Bombs come more often as the moves add up: at 5 and 10, then 14, 18, 22, 26 and 30, then every
// third move from 33 to 48, then every second from 50.
bool BombDue(int m) {
  if (m <= 0) return false;
  if (m <= 10) return m % 5 == 0;
  if (m <= 30) return m % 4 == 2;
  if (m <= 48) return m % 3 == 0;
  return m % 2 == 0;
}

Board::Board(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      ids_(rows * columns, kEmpty),
      bombs_(rows * columns, 0),
      isBomb_(rows * columns, 0) {}

void Board::SetBomb(int row, int column, int counter) {
  bombs_[Index(row, column)] = counter;
  // The flag is kept apart from the counter because a spent bomb stands at 0 and is still a bomb.
  isBomb_[Index(row, column)] = 1;
}

void Board::RemoveBomb(int row, int column) {
  bombs_[Index(row, column)] = 0;
  isBomb_[Index(row, column)] = 0;
}

bool Board::Contains(int row, int column) const {
  return row >= 0 && column >= 0 && row < rows_ && column < columns_;
}

// A bomb fills its cell like a piece does, so it blocks shapes and also counts towards a full
// line.
bool Board::Filled(int row, int column) const { return Id(row, column) != kEmpty || IsBomb(row, column); }

// The row and column say where the anchor goes, not the shape's top left corner. The shape {".#",
// "##"} put at (4,5) covers (4,5), (5,4) and (5,5). One cell off the board or already filled
// refuses the whole shape.
std::optional<std::vector<Cell>> Board::Footprint(const Shape& shape, int row, int column) const {
  if (shape.cells.empty()) return std::nullopt;
  const Cell anchor = shape.cells.front();
  std::vector<Cell> cells;
  for (const Cell& cell : shape.cells) {
    const Cell at{row + cell.row - anchor.row, column + cell.column - anchor.column};
    if (!Contains(at.row, at.column) || Filled(at.row, at.column)) return std::nullopt;
    cells.push_back(at);
  }
  return cells;
}

bool Board::CheckShapeCanPlace(Cell cell, const Shape& shape) const {
  return Footprint(shape, cell.row, cell.column).has_value();
}

bool Board::CanExistingBlocksPlaced(const std::vector<const Shape*>& shapes) const {
  // Empty cells in order, and for each the offered shapes in container order.
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      // The anchor is itself a cell of the shape, so a filled cell can never take it and is
      // skipped.
      if (Filled(row, column)) continue;
      for (const Shape* shape : shapes) {
        if (shape && CheckShapeCanPlace({row, column}, *shape)) return true;
      }
    }
  }
  // Also the answer for an empty list of shapes, or one with only null entries.
  return false;
}

bool Board::FitsAnywhere(const Shape& shape) const { return CanExistingBlocksPlaced({&shape}); }

// Writes the cells unchecked, so they must come from Footprint for this same board. Full lines are
// reported but not cleared.
Lines Board::Place(const Shape& shape, const std::vector<Cell>& cells) {
  for (const Cell& cell : cells) SetId(cell.row, cell.column, shape.id);
  return CompletedLines(cells);
}

// The row must be on the board; CompletedLines checks that first. An empty cell ends the search
// with no line.
std::optional<std::vector<Cell>> Board::GetEntireRow(int rowID) const {
  std::vector<Cell> line;
  for (int column = 0; column < columns_; ++column) {
    if (!Filled(rowID, column)) return std::nullopt;
    line.push_back({rowID, column});
  }
  return line;
}

std::optional<std::vector<Cell>> Board::GetEntireColumn(int columnID) const {
  std::vector<Cell> line;
  for (int row = 0; row < rows_; ++row) {
    if (!Filled(row, columnID)) return std::nullopt;
    line.push_back({row, columnID});
  }
  return line;
}

// Takes the whole row whatever it holds, since a rescue clears lines that are not full.
std::vector<Cell> Board::GetEntireRowForRescue(int rowID) const {
  std::vector<Cell> line;
  for (int column = 0; column < columns_; ++column) line.push_back({rowID, column});
  return line;
}

std::vector<Cell> Board::GetEntireColumnForRescue(int columnID) const {
  std::vector<Cell> line;
  for (int row = 0; row < rows_; ++row) line.push_back({row, columnID});
  return line;
}

Lines Board::CompletedLines(const std::vector<Cell>& cells) const {
  // The distinct rows and columns of the cells, in the order first met; then the full ones among them.
  std::vector<int> rows;
  std::vector<int> columns;
  for (const Cell& cell : cells) {
    if (std::ranges::find(rows, cell.row) == rows.end()) rows.push_back(cell.row);
    if (std::ranges::find(columns, cell.column) == columns.end()) columns.push_back(cell.column);
  }
  // Rows and columns are all judged before anything is cleared, so one drop can complete a row and
  // a column that share a cell.
  Lines full;
  for (int row : rows) {
    if (Contains(row, 0) && GetEntireRow(row)) full.rows.push_back(row);
  }
  for (int column : columns) {
    if (Contains(0, column) && GetEntireColumn(column)) full.columns.push_back(column);
  }
  return full;
}

// A cell where a cleared row and column cross is emptied twice, which changes nothing the second
// time.
void Board::Clear(const Lines& lines) {
  const auto clear = [this](int row, int column) {
    SetId(row, column, kEmpty);
    RemoveBomb(row, column);
  };
  for (int row : lines.rows) {
    for (int column = 0; column < columns_; ++column) clear(row, column);
  }
  for (int column : lines.columns) {
    for (int row = 0; row < rows_; ++row) clear(row, column);
  }
}

int Board::CountDownBombs() {
  int exploded = 0;
  for (std::size_t cell = 0; cell < bombs_.size(); ++cell) {
    // Only the step from 1 to 0 counts as an explosion; a bomb already at 0 goes to -1 and is not
    // counted again.
    if (isBomb_[cell] && --bombs_[cell] == 0) ++exploded;
  }
  return exploded;
}

bool Board::CheckRowForBombPlace(int rowIndex) const {
  int empty = 0;
  for (int column = 0; column < columns_; ++column) empty += Filled(rowIndex, column) ? 0 : 1;
  // Two empty cells are needed so that one is left after the bomb, which therefore cannot fill the
  // row by itself. An entirely empty row is passed over as well.
  return empty >= 2 && empty < columns_;
}

std::optional<Cell> Board::PlaceAtRandomPlace(std::mt19937& random) {
  std::vector<int> candidates;
  for (int row = 0; row < rows_; ++row) {
    if (CheckRowForBombPlace(row)) candidates.push_back(row);
  }
  // When no row qualifies, one is drawn from the whole board. It may turn out to be full, and then
  // no bomb is placed.
  const int row =
      candidates.empty()
          ? std::uniform_int_distribution<int>(0, rows_ - 1)(random)
          : candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(random)];
  return PlaceBombAtRow(row, random);
}

std::optional<Cell> Board::PlaceBombAtRow(int rowIndex, std::mt19937& random) {
  std::vector<int> empty;
  for (int column = 0; column < columns_; ++column) {
    if (!Filled(rowIndex, column)) empty.push_back(column);
  }
  if (empty.empty()) return std::nullopt;
  const int column = empty[std::uniform_int_distribution<std::size_t>(0, empty.size() - 1)(random)];
  SetBomb(rowIndex, column, 9);
  return Cell{rowIndex, column};
}

// A slot holds a shape id, with -1 for an empty one.
Tray::Tray(bool extended, bool keepFilled, unsigned seed)
    : extended_(extended), keepFilled_(keepFilled), random_(seed), slots_(kSlots, -1) {}

// Null for an empty slot, and also for an id the tray's set of shapes does not have. The slot
// number must be in range.
const Shape* Tray::At(int slot) const {
  return slots_[slot] < 0 ? nullptr : FindShape(extended_, slots_[slot]);
}

bool Tray::empty() const {
  return std::ranges::all_of(slots_, [](int id) { return id < 0; });
}

// Packs the shapes to the left in their old order and returns the slot each came from: {-1, 7, 3}
// becomes {7, 3, -1} and the result is {1, 2}.
std::vector<int> Tray::Reorder() {
  std::vector<int> from;
  std::vector<int> packed;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (slots_[slot] < 0) continue;
    packed.push_back(slots_[slot]);
    from.push_back(slot);
  }
  packed.resize(kSlots, -1);
  slots_ = packed;
  return from;
}

void Tray::createShapeBlockProbabilityList() {
  shapeBlockProbabilityPool.clear();
  for (const Shape& shape : Catalogue(extended_)) AddShapeInProbabilityPool(shape.id, shape.weight);
  // Weights that leave nothing to draw still give the first shape, so that the game can go on.
  if (shapeBlockProbabilityPool.empty()) shapeBlockProbabilityPool.push_back(Catalogue(extended_).front().id);
  Extentions::Shuffle(shapeBlockProbabilityPool, random_);
}

void Tray::AddShapeInProbabilityPool(int blockID, int spawnProbability) {
  // The weight decides how many copies of the id go in, and a count below 1 keeps the shape out of
  // the pool.
  const int count = shapeBlockPoolCount * spawnProbability;
  if (count >= 1) shapeBlockProbabilityPool.insert(shapeBlockProbabilityPool.end(), count, blockID);
}

// Takes ids out of the shuffled pool without putting them back, and makes a new pool only when it
// has run out. Over one pool each shape therefore comes exactly as often as its weight asks.
int Tray::Draw() {
  if (shapeBlockProbabilityPool.empty()) createShapeBlockProbabilityList();
  const int id = shapeBlockProbabilityPool.front();
  shapeBlockProbabilityPool.erase(shapeBlockProbabilityPool.begin());
  return id;
}

std::vector<int> Tray::Fill() {
  std::vector<int> filled;
  // Without keepFilled, new shapes come only after the last slot is used. With it, empty slots are
  // filled on each call. The result lists the slots that got a new shape.
  if (!keepFilled_ && !empty()) return filled;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (slots_[slot] >= 0) continue;
    slots_[slot] = Draw();
    filled.push_back(slot);
  }
  return filled;
}

// The tray and the bombs have separate generators, so placing a bomb does not change which shapes
// come next.
Game::Game(GameMode mode, unsigned seed, int rows, int columns)
    : mode_(mode),
      rules_(RulesOf(mode)),
      board_(rows, columns),
      tray_(rules_.extended, rules_.keepFilled, seed),
      random_(seed + 1) {}

// The move count matters beyond display, because BombDue reads it to decide when the next bomb
// comes.
void Game::Restore(int score, int moves) {
  score_ = score;
  moves_ = moves;
}

// Every test comes before the first change, so a refused drop leaves the game as it was. Lines
// stay uncleared and the tray unfilled until the later steps.
std::optional<std::vector<Cell>> Game::PlaceShape(int slot, int row, int column) {
  if (over() || slot < 0 || slot >= Tray::kSlots) return std::nullopt;
  const Shape* shape = tray_.At(slot);
  if (!shape) return std::nullopt;
  auto cells = board_.Footprint(*shape, row, column);
  if (!cells) return std::nullopt;
  board_.Place(*shape, *cells);
  ++moves_;
  tray_.Take(slot);
  // Packing moves later shapes down a slot, so slot numbers from before this call may no longer
  // name the same shape.
  tray_.Reorder();
  return cells;
}

Drop Game::CheckBoardStatus(const std::vector<Cell>& placed) {
  Drop drop{.placed = placed};
  // Only lines that are still full: a rescue or an earlier check may have emptied some since the drop.
  drop.cleared = board_.CompletedLines(placed);
  board_.Clear(drop.cleared);
  const int cellCount = static_cast<int>(placed.size());
  // LineScore gives 0 without a line, so a plain drop is scored here instead: three cells earn 30
  // alone and 130 with one line.
  drop.points = drop.cleared.count() > 0 ? LineScore(drop.cleared.count(), cellCount) : 10 * cellCount;
  score_ += drop.points;
  return drop;
}

// The refill comes after the clearing. Bombs and the search for a possible move are not part of
// this call; UpdateBombs and CheckMoves do those.
std::optional<Drop> Game::Place(int slot, int row, int column) {
  const auto cells = PlaceShape(slot, row, column);
  if (!cells) return std::nullopt;
  Drop drop = CheckBoardStatus(*cells);
  drop.refilled = tray_.Fill();
  return drop;
}

std::optional<Cell> Game::UpdateBombs() {
  if (over() || !rules_.bombs) return std::nullopt;
  // Counting down comes before the new bomb is placed, so that one keeps its full 9 until the next
  // call.
  if (board_.CountDownBombs() > 0) End(GameOverReason::BOMB_COUNTER_ZERO);
  // The new bomb comes even then: a rescue finds it on the board.
  std::optional<Cell> bomb;
  if (BombDue(moves_)) bomb = board_.PlaceAtRandomPlace(random_);
  // A bomb may have taken the last place a shape had.
  CheckMoves();
  return bomb;
}

// False both when the game was already over and when this call ends it. An empty tray offers no
// shape and counts as out of moves, so it must be filled before this is called.
bool Game::CheckMoves() {
  if (over()) return false;
  std::vector<const Shape*> offered;
  for (int slot = 0; slot < Tray::kSlots; ++slot) {
    if (const Shape* shape = tray_.At(slot)) offered.push_back(shape);
  }
  if (board_.CanExistingBlocksPlaced(offered)) return true;
  End(GameOverReason::OUT_OF_MOVES);
  return false;
}

bool Game::RescueLeft() const {
  // A negative limit means no limit. With a limit of 1 the first rescue is allowed and the second
  // is not, and a limit of 0 allows none.
  return !(TotalRescueDone >= MaxAllowedRescuePerGame && MaxAllowedRescuePerGame >= 0);
}

bool Game::isFreeRescueAvailable() const {
  return TotalFreeRescueDone < MaxAllowedVideoWatchRescue || MaxAllowedVideoWatchRescue < 0;
}

// Free and other rescues are counted apart, so neither uses up the other's limit.
void Game::OnRescueDone(bool isFreeRescue) {
  if (isFreeRescue) {
    ++TotalFreeRescueDone;
  } else {
    ++TotalRescueDone;
  }
}

// Takes back the end of the game and undoes its cause, returning the lines it emptied. The list is
// empty when the game had not ended, and for any reason other than being out of moves. When time
// was the reason, only the reason is dropped here.
Lines Game::ExecuteRescue() {
  Lines lines;
  if (!reason_) return lines;
  const GameOverReason reason = *reason_;
  reason_.reset();
  if (reason == GameOverReason::OUT_OF_MOVES) {
    // The three rows and columns across the middle, full or not.
    const int column = static_cast<int>(board_.columns() / 2.0 - 1.5);
    const int row = static_cast<int>(board_.rows() * 0.5 - 1.5);
    for (int i = 0; i < 3; ++i) {
      // A board narrower than three columns would run past its edge: with two, columns 0 and 1 are
      // taken and 2 is skipped.
      if (column + i >= 0 && column + i < board_.columns()) lines.columns.push_back(column + i);
      if (row + i >= 0 && row + i < board_.rows()) lines.rows.push_back(row + i);
    }
    std::vector<Cell> cells;
    for (int row : lines.rows)
      std::ranges::copy(board_.GetEntireRowForRescue(row), std::back_inserter(cells));
    for (int column : lines.columns)
      std::ranges::copy(board_.GetEntireColumnForRescue(column), std::back_inserter(cells));
    for (const Cell& cell : cells) {
      board_.SetId(cell.row, cell.column, Board::kEmpty);
      board_.RemoveBomb(cell.row, cell.column);
    }
    // Six lines lie beyond the table of bases, so they pay 6 * 300 = 1800, with nothing for cells.
    score_ += LineScore(lines.count(), 0);
    tray_.Reorder();
    // Shapes still in the tray stay. Unless the mode keeps the tray filled, new ones come only if
    // it was empty.
    tray_.Fill();
  }
  if (rules_.bombs && reason == GameOverReason::BOMB_COUNTER_ZERO) {
    // A spent bomb comes back at 3, one about to go at 4, the others one lower.
    for (int r = 0; r < board_.rows(); ++r) {
      for (int c = 0; c < board_.columns(); ++c) {
        if (board_.IsBomb(r, c) && board_.Bomb(r, c) <= 1) board_.SetBomb(r, c, board_.Bomb(r, c) + 4);
      }
    }
    // Lowers the raised bombs too, which is why 4 is added above: 0 goes to 4 and then 3. A bomb
    // at 2, the lowest left alone, goes to 1 and not to zero.
    board_.CountDownBombs();
  }
  return lines;
}

// The first reason stands. A later one is refused with false, so a bomb that went off is not
// replaced by a lack of moves found in the same step.
bool Game::End(GameOverReason reason) {
  if (over()) return false;
  reason_ = reason;
  return true;
}

}  // namespace kk::blocks
