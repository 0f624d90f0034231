/*
 * Runs the rules of a merge board on top of the shared number grid, along with its queue of lives
 * and a single optional heart. The steps are separate calls: a merge leaves gaps in the saved
 * board, Down closes and refills them, and AutoDelete then looks for one further group or lets the
 * heart act. A merge, a drop and the heart's action save the new numbers before firing their
 * event, so a listener finds the model already in its final state. In both the board and the
 * queue, 0 means empty.
 */
#include "puzzle_pack/game01/board_model.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/progress.h"
#include "puzzle_pack/game01/tiles.h"

namespace kk::puzzle_pack {
namespace {

constexpr int kRows = Game1DataLoader::CONSTANT_MAP_ROW, kCols = Game1DataLoader::CONSTANT_MAP_COL;

// Records of the pack's goals that a merge or a prop feeds.
constexpr int kTaskCellsMerged = 100101, kTaskHighest = 100103;

void PlayEffect(const char* id) {
  if (const auto audio = AudioManagerConnect::GetInstance()) audio->PlayEffect(id);
}

/// "Set" a record: only ever raised to the value.
void RaiseTask(int id, int value) {
  // An id without a record is ignored.
  auto& tasks = TaskData::GetInstance();
  if (const LocalData* record = tasks.Get(id); record && record->value < value) tasks.Add(id, value, false);
}

}  // namespace

const std::array<int, Game1DataLoader::kCells> Game1DataLoader::kGuideMap = {
    4, 1, 1, 5, 5,  // row 0, the bottom
    1, 3, 2, 4, 2,  //
    3, 2, 1, 2, 1,  //
    3, 2, 1, 2, 3,  //
    5, 4, 5, 3, 2,  // row 4, the top
};

void Game1DataLoader::Open() {
  GM& gm = GM::GetInstance();
  m_score = gm.GetScore(kGameId);
  m_maxScore = gm.GetScoreRecord(kGameId);
  map.fill(0);
  // Only this game's own save is taken up: another game's board, or a text that is not 25 numbers and a
  // queue of at most five, starts a new game instead.
  resumed_ = gm.GetSavedGameID() == kGameId && LoadSavedMap(gm.GetSavedGameMap()) &&
             LoadLocalLife(gm.GetSavedLife());
  if (resumed_) {
    // A merge is saved before its drop: close the gaps it left before the board is shown.
    if (std::ranges::find(map, 0) != map.end()) Down();
  } else {
    // An id of 0 means no game is saved, so the warning is kept for a save that is being dropped.
    if (gm.GetSavedGameID() != 0)
      LogWarning("Game 1 starts a new board: the saved game is not one it can take up");
    map.fill(0);
    m_score = 0;
    gm.SaveScore(kGameId, 0);
    InitNewGame();
    FillLife(true);
  }
  SaveGame();
  // Marks the save as this game's, which the next Open requires before it resumes.
  gm.SetSavedGameID(kGameId);
}

void Game1DataLoader::InitNewGame() {
  if (store::GetInt(kGuideKey, 0) == 0) {
    map = kGuideMap;
    // Returns before the generator is seeded, so later refills of the guide board draw from rd as
    // it stands.
    return;
  }
  rd = Rng(rng::Shared().Next());
  FillNewBoard();
}

// Fills cells in index order and redraws any number that would complete a group of three. Cells
// still at 0 never join a group, so only the neighbours to the left and below count; they rule out
// at most two values, and the redraw therefore ends. The finished board has no group ready to
// merge.
void Game1DataLoader::FillNewBoard() {
  map.fill(0);
  for (int index = 0; index < kCells; ++index) {
    do {
      setNumber(index, rd.Range(1, 6));
    } while (GetDeletList(index).size() > 2);
  }
}

void Game1DataLoader::StartNewGame() {
  GM& gm = GM::GetInstance();
  gm.SetSavedGameID(kGameId);
  m_score = 0;
  // A heart left from the old board would stop OnRandomHeart from placing another.
  m_heartIndex = -1;
  m_maxScore = gm.GetScoreRecord(kGameId);
  map.fill(0);
  InitNewGame();
  FillLife(true);
  SaveGame();
  DoRefreshHandle();
}

std::vector<int> Game1DataLoader::GetDeletList(int index) const {
  if (GetNumber(index) > 0) return EqualNeighbours(index);
  return {index};
}

void Game1DataLoader::Delete(int index) {
  if (GetNumber(index) <= 0) {
    Down();
    return;
  }
  const std::vector<int> group = GetDeletList(index);
  if (group.size() < 3) {
    // Nothing merges, but the number the cell now holds still has to be saved.
    SaveGame();
    return;
  }
  Delete(group, index);
}

void Game1DataLoader::Delete(const std::vector<int>& group, int index) {
  isPlaying = true;
  // Raised before the loop, so the records below see the merged number, while the other cells
  // still hold the old one. Merging three 4s makes this cell 5 and passes 4 to the score and the
  // experience twice, once for each cell that is emptied.
  AddNumber(index, 1);
  auto& achives = AchiveData::GetInstance();
  auto& tasks = TaskData::GetInstance();
  GM& gm = GM::GetInstance();
  for (const int cell : group) {
    const int value = GetNumber(cell);
    if (cell == index) {
      RaiseTask(kTaskHighest, value);
      const LocalData* record = achives.Get(Constant::CONSATNT_ACHIVE_TYPE_3);
      if (record && record->value < value) {
        achives.Add(Constant::CONSATNT_ACHIVE_TYPE_3, value, false);
        // Reached only when the number beats the achievement record, so a second 6 is not
        // announced again.
        if (value >= 6) DoCompMaxNumber(value);
      }
      continue;
    }
    AddScore(value);
    gm.AddExp(value);
    achives.Add(Constant::CONSATNT_ACHIVE_TYPE_2, 1, true);
    tasks.Add(kTaskCellsMerged, 1, true);
    setNumber(cell, 0);
  }
  OnRandomHeart(index);
  SaveGame();
  DoDeleteHandle(group, index);
}

// Numbers only fall within their own column. If a column has two gaps, CloseColumn returns row 3,
// and rows 3 and 4 get new numbers. Groups formed by the refill are left standing; AutoDelete
// finds them.
void Game1DataLoader::Down() {
  std::vector<sDropData> moves;
  std::vector<int> filled;
  for (int col = 0; col < kCols; ++col) {
    for (int row = CloseColumn(col, false, moves); row < kRows; ++row) {
      const int cell = GetIndex(row, col);
      setNumber(cell, rd.Range(1, 6));
      filled.push_back(cell);
    }
  }
  SaveGame();
  DoDropHandle(moves, filled);
}

void Game1DataLoader::AutoDelete() {
  for (int index = kCells - 1; index >= 0; --index) {
    const std::vector<int> group = GetDeletList(index);
    if (GetNumber(index) > 0 && group.size() >= 3) {
      // One merge per call: the gaps must be closed by Down before the next search.
      Delete(group, index);
      return;
    }
  }
  UseHeart();
}

void Game1DataLoader::OnRandomHeart(int index) {
  if (m_heartIndex != -1) return;
  // Only a draw of 97 or more places the heart, and only while none is on the board.
  if (rd.Range(1, 100) < 97) return;
  m_heartIndex = index;
  if (OnRandomHeartHandle) OnRandomHeartHandle();
}

void Game1DataLoader::UseHeart() {
  if (m_heartIndex == -1) return;
  std::vector<SortMap> cells;
  for (int index = 0; index < kCells; ++index) cells.push_back({index, GetNumber(index)});
  std::ranges::sort(cells, CommonClass::CompareSortMap);
  // Among equal smallest numbers the choice is unspecified, as this sort does not keep their
  // order. The heart's own position plays no part.
  const int cell = cells.front().idx;
  AddNumber(cell, 1);
  SaveGame();
  if (OnUseHeartHandle) OnUseHeartHandle(cell);
}

std::vector<int> Game1DataLoader::Use(int index) {
  std::vector<int> cleared;
  const int prop = m_curPropId;
  if (prop < 1 || prop > 3) return cleared;
  // An invalid prop has returned by now, so it costs nothing. Props 1 to 3 use prices 0 to 2 of
  // the table.
  GM::GetInstance().ConsumeGEM(Constant::COMMON_CONFIG_PROP[static_cast<std::size_t>(prop - 1)]);
  if (prop == 3) {
    const int value = GetNumber(index);
    for (int col = 0; col < kCols; ++col)
      for (int row = 0; row < kRows; ++row)
        if (GetNumber(row, col) == value) cleared.push_back(GetIndex(row, col));
    PlayEffect("sound_eff_item_star");
  } else if (prop == 2) {
    // Five cells of the row and four of the column make nine: the crossing is listed once, with
    // the row.
    const int row = GetRow(index), col = GetCol(index);
    for (int c = 0; c < kCols; ++c) cleared.push_back(GetIndex(row, c));
    for (int r = 0; r < kRows; ++r)
      if (r != row) cleared.push_back(GetIndex(r, col));
    PlayEffect("sound_eff_item_hammer");
  } else {
    cleared.push_back(index);
    PlayEffect("sound_eff_item_bomb");
  }
  // The gaps stay in the saved board until Down runs; Open closes them if the game is left before
  // that.
  for (const int cell : cleared) setNumber(cell, 0);
  AchiveData::GetInstance().Add(Constant::CONSATNT_ACHIVE_TYPE_4, 1, true);
  SaveGame();
  return cleared;
}

int Game1DataLoader::RandomBlood() { return DrawFrom(Configs::TLifes); }

// Redraws zeros, because a 0 in the queue would count as an empty slot. The table must therefore
// be able to yield another value.
int Game1DataLoader::GetNewBloodNumber() {
  int value = 0;
  while (value == 0) value = RandomBlood();
  return value;
}

void Game1DataLoader::FillLife(bool isNewGame) {
  InitBlood();
  for (int& slot : bloodList) slot = isNewGame ? 1 : GetNewBloodNumber();
  SaveGame();
}

int Game1DataLoader::AddLife() {
  const auto empty = std::ranges::find(bloodList, 0);
  if (empty == bloodList.end()) return -1;
  *empty = GetNewBloodNumber();
  SaveGame();
  return static_cast<int>(empty - bloodList.begin());
}

int Game1DataLoader::GetBlood() {
  if (IsGameOver()) return 0;
  const int value = bloodList[0];
  // Shifting leaves the last slot with its old value, so it is cleared by hand: 2, -1, 3, 1, 4
  // returns 2 and leaves -1, 3, 1, 4, 0.
  std::shift_left(bloodList.begin(), bloodList.end(), 1);
  bloodList.back() = 0;
  SaveGame();
  return value;
}

bool Game1DataLoader::IsGameOver() const {
  return std::ranges::all_of(bloodList, [](int slot) { return slot == 0; });
}

G1Block& Game1DataLoader::NewBlock(Node& parent) { return MakeG1Block(parent); }

}  // namespace kk::puzzle_pack
