#include "puzzle_pack/game01/board_model.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/progress.h"
#include "puzzle_pack/game01/tiles.h"

namespace kk::puzzle_pack {
namespace {

constexpr int kRows = Game1DataLoader::CONSTANT_MAP_ROW, kCols = Game1DataLoader::CONSTANT_MAP_COL;
constexpr int kSlots = Constant::CONSTANT_MAX_BLOOD;

// Records of the pack's goals that a merge or a prop feeds.
constexpr int kTaskCellsMerged = 100101, kTaskHighest = 100103;

void PlayEffect(const char* id) {
  if (const auto audio = AudioManagerConnect::GetInstance()) audio->PlayEffect(id);
}

/// "Set" a record: only ever raised to the value.
void RaiseTask(int id, int value) {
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

int Game1DataLoader::GetLeftIdx(int index) { return GetCol(index) == 0 ? -1 : index - 1; }
int Game1DataLoader::GetRightIdx(int index) { return GetCol(index) == kCols - 1 ? -1 : index + 1; }
int Game1DataLoader::GetUpIdx(int index) { return GetRow(index) == kRows - 1 ? -1 : index + kCols; }
int Game1DataLoader::GetDownIdx(int index) { return GetRow(index) == 0 ? -1 : index - kCols; }

void Game1DataLoader::OnCreate() {
  m_instance = *this;
  Open();
}

void Game1DataLoader::OnDestroy() {
  if (m_instance.get() == this) m_instance = {};
}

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
    if (gm.GetSavedGameID() != 0)
      LogWarning("Game 1 starts a new board: the saved game is not one it can take up");
    map.fill(0);
    m_score = 0;
    gm.SaveScore(kGameId, 0);
    InitNewGame();
    FillLife(true);
  }
  SaveGame();
  gm.SetSavedGameID(kGameId);
}

bool Game1DataLoader::LoadSavedMap(const std::string& text) {
  const auto values = ParseNumbers(text);
  if (!values || values->size() != kCells) return false;
  if (std::ranges::any_of(*values, [](int value) { return value < 0; })) return false;
  std::ranges::copy(*values, map.begin());
  return true;
}

bool Game1DataLoader::LoadLocalLife(const std::string& text) {
  const auto values = ParseNumbers(text);
  if (!values || values->size() > kSlots) return false;
  bloodList.fill(0);
  std::ranges::copy(*values, bloodList.begin());
  return true;
}

void Game1DataLoader::InitNewGame() {
  if (store::GetInt(kGuideKey, 0) == 0) {
    map = kGuideMap;
    return;
  }
  rd = Rng(rng::Shared().Next());
  FillNewBoard();
}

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
  m_heartIndex = -1;
  m_maxScore = gm.GetScoreRecord(kGameId);
  map.fill(0);
  InitNewGame();
  FillLife(true);
  SaveGame();
  DoRefreshHandle();
}

void Game1DataLoader::AddNumber(int index, int value) {
  setNumber(index, std::max(0, GetNumber(index) + value));
}

int Game1DataLoader::GetMapMaxNumber() const { return std::max(1, *std::ranges::max_element(map)); }

std::vector<int> Game1DataLoader::GetDeletList(int index) const {
  std::vector<int> list;
  const auto visit = [&](const auto& self, int cell) -> void {
    list.push_back(cell);
    const int value = GetNumber(cell);
    for (const int next : {GetLeftIdx(cell), GetRightIdx(cell), GetDownIdx(cell), GetUpIdx(cell)}) {
      if (next < 0 || GetNumber(next) != value || std::ranges::find(list, next) != list.end()) continue;
      self(self, next);
    }
  };
  if (GetNumber(index) > 0)
    visit(visit, index);
  else
    list.push_back(index);
  return list;
}

void Game1DataLoader::Delete(int index) {
  if (GetNumber(index) <= 0) {
    Down();
    return;
  }
  const std::vector<int> group = GetDeletList(index);
  if (group.size() < 3) {
    SaveGame();
    return;
  }
  Delete(group, index);
}

void Game1DataLoader::Delete(const std::vector<int>& group, int index) {
  isPlaying = true;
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

void Game1DataLoader::Down() {
  std::vector<sDropData> moves;
  std::vector<int> filled;
  for (int col = 0; col < kCols; ++col) {
    int next = 0;
    for (int row = 0; row < kRows; ++row) {
      const int from = GetIndex(row, col);
      if (GetNumber(from) == 0) continue;
      if (row != next) {
        const int to = GetIndex(next, col);
        setNumber(to, GetNumber(from));
        setNumber(from, 0);
        moves.push_back({from, to});
      }
      ++next;
    }
    for (int row = next; row < kRows; ++row) {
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
      Delete(group, index);
      return;
    }
  }
  UseHeart();
}

void Game1DataLoader::OnRandomHeart(int index) {
  if (m_heartIndex != -1) return;
  if (rd.Range(1, 100) < 97) return;
  m_heartIndex = index;
  if (OnRandomHeartHandle) OnRandomHeartHandle();
}

void Game1DataLoader::UseHeart() {
  if (m_heartIndex == -1) return;
  std::vector<SortMap> cells;
  for (int index = 0; index < kCells; ++index) cells.push_back({index, GetNumber(index)});
  std::ranges::sort(cells, CommonClass::CompareSortMap);
  const int cell = cells.front().idx;
  AddNumber(cell, 1);
  SaveGame();
  if (OnUseHeartHandle) OnUseHeartHandle(cell);
}

std::vector<int> Game1DataLoader::Use(int index) {
  std::vector<int> cleared;
  const int prop = m_curPropId;
  if (prop < 1 || prop > 3) return cleared;
  GM::GetInstance().ConsumeGEM(Constant::COMMON_CONFIG_PROP[static_cast<std::size_t>(prop - 1)]);
  if (prop == 3) {
    const int value = GetNumber(index);
    for (int col = 0; col < kCols; ++col)
      for (int row = 0; row < kRows; ++row)
        if (GetNumber(row, col) == value) cleared.push_back(GetIndex(row, col));
    PlayEffect("sound_eff_item_star");
  } else if (prop == 2) {
    const int row = GetRow(index), col = GetCol(index);
    for (int c = 0; c < kCols; ++c) cleared.push_back(GetIndex(row, c));
    for (int r = 0; r < kRows; ++r)
      if (r != row) cleared.push_back(GetIndex(r, col));
    PlayEffect("sound_eff_item_hammer");
  } else {
    cleared.push_back(index);
    PlayEffect("sound_eff_item_bomb");
  }
  for (const int cell : cleared) setNumber(cell, 0);
  AchiveData::GetInstance().Add(Constant::CONSATNT_ACHIVE_TYPE_4, 1, true);
  SaveGame();
  return cleared;
}

int Game1DataLoader::RandomBlood() {
  int total = 0;
  std::vector<int> sums;
  for (const TLife& row : Configs::TLifes.rows()) sums.push_back(total += row.Percent);
  const int draw = rd.Range(1, std::max(1, total) + 1);
  const auto& rows = Configs::TLifes.rows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (sums[i] >= draw) return rows[i].Number;
  return draw;
}

int Game1DataLoader::GetNewBloodNumber() {
  int value = 0;
  while (value == 0) value = RandomBlood();
  return value;
}

void Game1DataLoader::InitBlood() { bloodList.fill(0); }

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
  std::shift_left(bloodList.begin(), bloodList.end(), 1);
  bloodList.back() = 0;
  SaveGame();
  return value;
}

bool Game1DataLoader::IsGameOver() const {
  return std::ranges::all_of(bloodList, [](int slot) { return slot == 0; });
}

void Game1DataLoader::AddScore(int number) {
  m_score += 10 * number;
  if (m_score <= m_maxScore) return;
  m_maxScore = m_score;
  AchiveData::GetInstance().Add(Constant::CONSATNT_ACHIVE_TYPE_5, m_maxScore, false);
  GM::GetInstance().SaveScoreRecord(kGameId, m_maxScore);
}

void Game1DataLoader::SaveGame() {
  GM& gm = GM::GetInstance();
  gm.SaveGame(JoinNumbers(map.data(), map.size()), JoinNumbers(bloodList.data(), bloodList.size()),
              GM::kKeepPos, GM::kKeepPos);
  gm.SaveScore(kGameId, m_score);
}

void Game1DataLoader::PrintMap() const {
  for (int row = 0; row < kRows; ++row) {
    std::string line;
    for (int col = 0; col < kCols; ++col) line += fmt::format("{}, ", GetNumber(row, col));
    Log("{}", line);
  }
  Log("------------------------");
}

G1Block& Game1DataLoader::CreateBlock(int number, int index, Node& parent) {
  Ref<G1Block> block;
  while (!m_blockPool.empty() && !block) {
    block = m_blockPool.front();
    m_blockPool.pop_front();
  }
  if (!block) block = MakeG1Block(parent);
  block->node().SetActive(true);
  block->node().SetParent(parent, Keep::LocalPose);
  block->Init(number, index);
  return *block;
}

void Game1DataLoader::FreeBlock(Node& obj) {
  const Ref<G1Block> block = obj.Get<G1Block>();
  obj.SetActive(false);
  tween::Kill(obj);
  if (!block) return;
  block->RemoveClick();
  block->StopFade();
  if (std::ranges::find(m_blockPool, block) == m_blockPool.end()) m_blockPool.push_back(block);
}

}  // namespace kk::puzzle_pack
