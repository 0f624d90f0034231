/*
 * Applies game 2's rules to a grid of numbers in which 0 means an empty cell, and leaves the
 * drawing to its listeners. A shot enters through AddBock and is resolved by Delete. After a merge
 * the listener has to call Down and then AutoDelete as its animations end, and that loop runs
 * until no equal group is left. Merge and Down save the new numbers before they send their delete
 * and drop events, so the view catches up with a state that is already stored.
 */
#include "puzzle_pack/game02/board_model.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/progress.h"
#include "puzzle_pack/game02/block.h"

namespace kk::puzzle_pack {
namespace {

constexpr int kRows = G2BoardGenerator::CONSTANT_MAP_ROW, kCols = G2BoardGenerator::CONSTANT_MAP_COL;

// Records of the pack's goals that a merge feeds.
constexpr int kTaskCellsMerged = 100101, kTaskHighest = 100104;
// A merge that reaches this number or more, and is the highest yet, is announced.
constexpr int kAnnouncedNumber = 65;

/// The exponent of a power of two; the nearest below for any other positive number.
int Log2(int value) { return value > 0 ? std::bit_width(static_cast<unsigned>(value)) - 1 : 0; }

/// "Set" a record: only ever raised to the value. True when it rose.
bool Raise(int value, const LocalData* record, const std::function<void()>& set) {
  if (!record || record->value >= value) return false;
  set();
  return true;
}

}  // namespace

// Centres the grid on the panel's origin: row 0, column 0 gives (-220, -330) and row 6, column 4
// gives (220, 330).
Vec3 G2BoardGenerator::CellPosition(int index) {
  return {static_cast<float>(GetCol(index)) * CONSTANT_CELL_WIDTH + CONSTANT_CELL_WIDTH / 2 -
              kCols * CONSTANT_CELL_WIDTH / 2,
          static_cast<float>(GetRow(index)) * CONSTANT_CELL_HEIGHT + CONSTANT_CELL_HEIGHT / 2 -
              kRows * CONSTANT_CELL_HEIGHT / 2,
          0};
}

void G2BoardGenerator::Open() {
  GM& gm = GM::GetInstance();
  m_score = gm.GetScore(kGameId);
  m_maxScore = gm.GetScoreRecord(kGameId);
  m_isFinishGuide = store::GetInt(kGuideKey, 0) == 1;
  map.fill(0);
  // Only this game's own save is taken up, and only once the guide is done: colour connect keeps no map,
  // game 1's has 25 numbers, and a text that is not 35 numbers and a launcher of at most five starts a new
  // board instead.
  resumed_ = m_isFinishGuide && gm.GetSavedGameID() == kGameId && LoadSavedMap(gm.GetSavedGameMap()) &&
             LoadLocalLife(gm.GetSavedLife());
  if (!resumed_) {
    if (gm.GetSavedGameID() != 0 && m_isFinishGuide)
      LogWarning("Game 2 starts a new board: the saved game is not one it can take up");
    // A new board starts from nothing: a score kept for a board that is not taken up would belong to none.
    map.fill(0);
    m_score = 0;
    gm.SaveScore(kGameId, 0);
    BeginEmptyBoard();
    FillLife();
  }
  SaveGame();
  gm.SetSavedGameID(kGameId);
}

bool G2BoardGenerator::LoadLocalLife(const std::string& text) {
  // A launcher without its shot would fire nothing.
  return LoadSavedQueue(text) && GetBlood() > 0;
}

void G2BoardGenerator::BeginEmptyBoard() {
  rd = Rng(rng::Shared().Next());
  GM::GetInstance().SaveGame({}, {}, 0, 0);
}

// DoRefreshHandle comes last because its listener rebuilds the views from the map, launcher and
// guide flag set before it. m_isStart stays false, so the board does not sink until the first
// shot.
void G2BoardGenerator::StartNewGame() {
  GM& gm = GM::GetInstance();
  gm.SetSavedGameID(kGameId);
  m_isStart = m_isPuase = m_isGameOver = false;
  m_coinIndex = -1;
  m_isFinishGuide = store::GetInt(kGuideKey, 0) == 1;
  m_score = 0;
  m_maxScore = gm.GetScoreRecord(kGameId);
  map.fill(0);
  BeginEmptyBoard();
  FillLife();
  SaveGame();
  DoRefreshHandle();
}

void G2BoardGenerator::FinishGuide() {
  m_isFinishGuide = true;
  store::SetInt(kGuideKey, 1);
}

int G2BoardGenerator::AddBock(int col) {
  if (col < 0 || col >= kCols) return -1;
  // Columns are kept packed toward the top, so the first empty cell from row 6 down is the one
  // under the stack: with rows 6 and 5 taken it is row 4.
  for (int row = kRows - 1; row >= 0; --row) {
    if (GetNumber(row, col) != 0) continue;
    setNumber(row, col, GetBlood());
    return row;
  }
  return -1;
}

int G2BoardGenerator::RandomBlood() {
  if (!m_isFinishGuide) return 2;
  return DrawFrom(Configs::TLifes2);
}

int G2BoardGenerator::GetNewBloodNumber() {
  // Zero marks an empty slot, so a zero drawn from the table is thrown away and drawn again. The
  // table must offer some other number, or this loop would not end.
  int value = 0;
  while (value == 0) value = RandomBlood();
  return value;
}

void G2BoardGenerator::FillLife() {
  InitBlood();
  bloodList[kShotSlot] = GetNewBloodNumber();
}

int G2BoardGenerator::AddLife() {
  bloodList[kShotSlot] = GetNewBloodNumber();
  return kShotSlot;
}

std::vector<int> G2BoardGenerator::GetDeletList(int index) const {
  if (index < 0 || index >= kCells || GetNumber(index) == 0) return {};
  return EqualNeighbours(index);
}

// An empty cell goes straight to closing the columns. A number without an equal neighbour ends the
// turn through DoNullDelete, with no Down and so no draw for a coin.
void G2BoardGenerator::Delete(int index) {
  if (GetNumber(index) == 0) {
    Down();
    return;
  }
  const std::vector<int> group = GetDeletList(index);
  if (group.size() < 2) {
    SaveGame();
    DoNullDelete();
    return;
  }
  Merge(group, index);
}

void G2BoardGenerator::Merge(const std::vector<int>& group, int index) {
  isPlaying = true;
  // Two cells give one doubling, three or four give two, five give three. Three 4s thus become 4
  // << 2 = 16.
  const int doublings = static_cast<int>((group.size() + 1) / 2);
  setNumber(index, GetNumber(index) << doublings);
  auto& achives = AchiveData::GetInstance();
  auto& tasks = TaskData::GetInstance();
  GM& gm = GM::GetInstance();
  for (const int cell : group) {
    // The landing cell already holds the grown number here, while the others still hold the old
    // one, which sets their points: each 4 taken in adds 2 to the score and 4 to the experience.
    const int value = GetNumber(cell);
    if (cell == index) {
      Raise(value, tasks.Get(kTaskHighest), [&] { tasks.Add(kTaskHighest, value, false); });
      const bool highest = Raise(value, achives.Get(Constant::CONSATNT_ACHIVE_TYPE_6),
                                 [&] { achives.Add(Constant::CONSATNT_ACHIVE_TYPE_6, value, false); });
      if (highest && value >= kAnnouncedNumber) DoCompMaxNumber(value);
      continue;
    }
    const int points = Log2(value);
    Log("{}", points);
    AddScore(points);
    gm.AddExp(2 * points);
    achives.Add(Constant::CONSATNT_ACHIVE_TYPE_2, 1, true);
    tasks.Add(kTaskCellsMerged, 1, true);
    setNumber(cell, 0);
  }
  SaveGame();
  DoDeleteHandle(group, index);
}

void G2BoardGenerator::Down() {
  std::vector<sDropData> moves;
  for (int col = 0; col < kCols; ++col) CloseColumn(col, true, moves);
  SaveGame();
  // Sent even when nothing moved, since the view's drop handler is what goes on to AutoDelete.
  DoDropHandle(moves, {});
}

void G2BoardGenerator::AutoDelete() {
  // One group per call: Merge's event leads the view back here after the columns close, so a chain
  // resolves step by step and a coin is considered only when no group is left.
  for (int index = kCells - 1; index >= 0; --index) {
    const std::vector<int> group = GetDeletList(index);
    if (group.size() > 1) {
      Merge(group, index);
      return;
    }
  }
  RandomCoinPosition();
}

void G2BoardGenerator::RandomCoinPosition() {
  if (m_coinIndex >= 0) return;
  if (rd.Range(1, 100) < 70) return;
  std::vector<int> cells;
  for (int col = 0; col < kCols; ++col) {
    // The same top-down search as in AddBock, so each candidate is the cell where the next shot up
    // that column lands.
    for (int row = kRows - 1; row >= 0; --row) {
      if (GetNumber(row, col) != 0) continue;
      cells.push_back(GetIndex(row, col));
      break;
    }
  }
  Log("coin cells: {}", fmt::join(cells, ", "));
  if (cells.empty()) return;
  m_coinIndex = cells[static_cast<std::size_t>(rd.Range(0, static_cast<int>(cells.size())))];
  if (OnRandomCoinHandle) OnRandomCoinHandle();
}

// Closing the gaps is left to the caller. Prop 2 also lists cells that were empty already and
// stops at the top row, so from row 5 it covers rows 5 and 6. An unknown prop or an index off the
// board clears nothing.
std::vector<int> G2BoardGenerator::Use(int index, int propId) {
  std::vector<int> cleared;
  if (index < 0 || index >= kCells) return cleared;
  if (propId == 1) {
    cleared.push_back(index);
  } else if (propId == 2) {
    for (int row = GetRow(index); row <= std::min(GetRow(index) + 2, kRows - 1); ++row)
      for (int col = 0; col < kCols; ++col) cleared.push_back(GetIndex(row, col));
  } else if (propId == 3) {
    const int value = GetNumber(index);
    for (int col = 0; col < kCols; ++col)
      for (int row = 0; row < kRows; ++row)
        if (GetNumber(row, col) == value) cleared.push_back(GetIndex(row, col));
  }
  for (const int cell : cleared) setNumber(cell, 0);
  SaveGame();
  return cleared;
}

void G2BoardGenerator::RandomNewGameNumber(int row, int col) {
  do {
    setNumber(row, col, rd.Range(1, 6));
  } while (GetDeletList(GetIndex(row, col)).size() > 2);
}

G2Block& G2BoardGenerator::NewBlock(Node& parent) { return MakeG2Block(parent); }

}  // namespace kk::puzzle_pack
