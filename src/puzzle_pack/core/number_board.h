#pragma once

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "puzzle_pack/core/number_list.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/progress.h"

namespace kk::puzzle_pack {

/// What the pack's number games keep of a game: a grid of numbers with row 0 at the bottom, the queue of
/// numbers the player puts onto it, the score and its record, a pool of tile views, and the events that tell
/// the play screen of each change. The grid and the queue are saved on every change, in the pack's one
/// saved-game record, under the game's number. Each game adds its own rules, and its `Open`, which takes up
/// the saved game or starts a new one when the model is created; the open one is the game's `GetInstance`.
template <class Game, class Block, int Rows, int Cols>
class NumberBoard : public Component {
 public:
  static constexpr int CONSTANT_MAP_ROW = Rows, CONSTANT_MAP_COL = Cols;
  static constexpr int kCells = Rows * Cols;

  static inline Ref<Game> m_instance;
  static Ref<Game> GetInstance() { return m_instance; }

  static int GetIndex(int row, int col) { return row * Cols + col; }
  static int GetRow(int index) { return index / Cols; }
  static int GetCol(int index) { return index % Cols; }
  /// The neighbour's index, -1 off the board.
  static int GetLeftIdx(int index) { return GetCol(index) == 0 ? -1 : index - 1; }
  static int GetRightIdx(int index) { return GetCol(index) == Cols - 1 ? -1 : index + 1; }
  static int GetUpIdx(int index) { return GetRow(index) == Rows - 1 ? -1 : index + Cols; }
  static int GetDownIdx(int index) { return GetRow(index) == 0 ? -1 : index - Cols; }

  const std::array<int, kCells>& Map() const { return map; }
  const std::array<int, Constant::CONSTANT_MAX_BLOOD>& BloodList() const { return bloodList; }
  int Score() const { return m_score; }
  void SetScore(int score) { m_score = score; }
  int MaxScore() const { return m_maxScore; }
  bool IsPlaying() const { return isPlaying; }
  void SetPlaying(bool playing) { isPlaying = playing; }
  int CurPropId() const { return m_curPropId; }
  void SetCurPropId(int id) { m_curPropId = id; }
  int FinishCount() const { return m_finishCount; }
  void SetFinishCount(int count) { m_finishCount = count; }
  /// Whether the board was taken up from a saved game when the model opened.
  bool Resumed() const { return resumed_; }

  int GetNumber(int index) const { return map[static_cast<std::size_t>(index)]; }
  int GetNumber(int row, int col) const { return GetNumber(GetIndex(row, col)); }
  void setNumber(int index, int value) { map[static_cast<std::size_t>(index)] = value; }
  void setNumber(int row, int col, int value) { setNumber(GetIndex(row, col), value); }
  /// Never stores a value below 0.
  void AddNumber(int index, int value) { setNumber(index, std::max(0, GetNumber(index) + value)); }
  void AddNumber(int row, int col, int value) { AddNumber(GetIndex(row, col), value); }
  /// At least 1.
  int GetMapMaxNumber() const { return std::max(1, *std::ranges::max_element(map)); }
  void InitBlood() { bloodList.fill(0); }

  void SaveGame() {
    GM& gm = GM::GetInstance();
    gm.SaveGame(JoinNumbers(map.data(), map.size()), JoinNumbers(bloodList.data(), bloodList.size()),
                GM::kKeepPos, GM::kKeepPos);
    gm.SaveScore(gameId_, m_score);
  }

  /// Ten points a unit; a new record is kept, and feeds the record achievement.
  void AddScore(int points) {
    m_score += 10 * points;
    if (m_score <= m_maxScore) return;
    m_maxScore = m_score;
    AchiveData::GetInstance().Add(Constant::CONSATNT_ACHIVE_TYPE_5, m_maxScore, false);
    GM::GetInstance().SaveScoreRecord(gameId_, m_maxScore);
  }

  /// The board to the log, the top row last.
  void PrintMap(const std::string& tag = {}) const {
    if (!tag.empty()) Log("{}:------------------------", tag);
    for (int row = 0; row < Rows; ++row) {
      std::string line;
      for (int col = 0; col < Cols; ++col) line += fmt::format("{}, ", GetNumber(row, col));
      Log("{}", line);
    }
    Log("------------------------");
  }

  /// A tile view from the pool, or a new one when the pool is empty, showing `number` at its cell.
  Block& CreateBlock(int number, int index, Node& parent) {
    Ref<Block> block;
    while (!m_blockPool.empty() && !block) {
      block = m_blockPool.front();
      m_blockPool.pop_front();
    }
    if (!block) block = NewBlock(parent);
    block->node().SetActive(true);
    block->node().SetParent(parent, Keep::LocalPose);
    block->Init(number, index);
    return *block;
  }

  /// Hides a tile view and keeps it for the next CreateBlock.
  void FreeBlock(Node& obj) {
    const Ref<Block> block = obj.Get<Block>();
    obj.SetActive(false);
    tween::Kill(obj);
    if (!block) return;
    block->RemoveClick();
    // A tile that fades as it goes must come back whole.
    if constexpr (requires { block->StopFade(); }) block->StopFade();
    if (std::ranges::find(m_blockPool, block) == m_blockPool.end()) m_blockPool.push_back(block);
  }

  /// A tile view of the game's own, outside the pool.
  virtual Block& NewBlock(Node& parent) = 0;

  // Told to the play screen.
  Event<> DoRefreshHandle;
  Event<const std::vector<int>&, int> DoDeleteHandle;
  Event<const std::vector<sDropData>&, const std::vector<int>&> DoDropHandle;
  Event<int> DoCompMaxNumber;
  Event<Block&> DoClickBlock;

 protected:
  /// `gameId` is the game's number in the saved-game record.
  explicit NumberBoard(int gameId) : gameId_(gameId) {}

  void OnCreate() override {
    Game& game = static_cast<Game&>(*this);
    m_instance = game;
    game.Open();
  }
  void OnDestroy() override {
    if (m_instance.get() == this) m_instance = {};
  }

  /// The cell's group of equal orthogonal neighbours, depth first (left, right, down, up), the cell first.
  std::vector<int> EqualNeighbours(int index) const {
    std::vector<int> list;
    const auto visit = [&](const auto& self, int cell) -> void {
      list.push_back(cell);
      const int value = GetNumber(cell);
      for (const int next : {GetLeftIdx(cell), GetRightIdx(cell), GetDownIdx(cell), GetUpIdx(cell)}) {
        if (next < 0 || GetNumber(next) != value || std::ranges::find(list, next) != list.end()) continue;
        self(self, next);
      }
    };
    visit(visit, index);
    return list;
  }

  /// Closes the column's gaps toward its bottom or its top, keeping the numbers' order, and records each
  /// move. The first row left empty from that end, or past the other end when none is.
  int CloseColumn(int col, bool towardTop, std::vector<sDropData>& moves) {
    const int step = towardTop ? -1 : 1;
    int next = towardTop ? Rows - 1 : 0;
    for (int row = next; row >= 0 && row < Rows; row += step) {
      const int from = GetIndex(row, col);
      if (GetNumber(from) == 0) continue;
      if (row != next) {
        const int to = GetIndex(next, col);
        setNumber(to, GetNumber(from));
        setNumber(from, 0);
        moves.push_back({from, to});
      }
      next += step;
    }
    return next;
  }

  /// The saved board, when it is as many numbers as cells and none below 0.
  bool LoadSavedMap(const std::string& text) {
    const auto values = ParseNumbers(text);
    if (!values || values->size() != kCells) return false;
    if (std::ranges::any_of(*values, [](int value) { return value < 0; })) return false;
    std::ranges::copy(*values, map.begin());
    return true;
  }

  /// The saved queue, field by field, at most one a slot; false when it is not a list of numbers.
  bool LoadSavedQueue(const std::string& text) {
    const auto values = ParseNumbers(text);
    if (!values || values->size() > bloodList.size()) return false;
    InitBlood();
    std::ranges::copy(*values, bloodList.begin());
    return true;
  }

  /// A number drawn from a table of `Number` and `Percent` rows, each as likely as its percent; 1 from an
  /// empty table.
  template <class Table>
  int DrawFrom(const Table& table) {
    int total = 0;
    std::vector<int> sums;
    for (const auto& row : table.rows()) sums.push_back(total += row.Percent);
    const int draw = rd.Range(1, std::max(1, total) + 1);
    const auto& rows = table.rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (sums[i] >= draw) return rows[i].Number;
    return 1;
  }

  std::array<int, kCells> map{};
  std::array<int, Constant::CONSTANT_MAX_BLOOD> bloodList{};
  int m_score = 0, m_maxScore = 0;
  bool isPlaying = false;
  int m_curPropId = 0;
  int m_finishCount = 0;
  bool resumed_ = false;
  Rng rd{rng::Shared().Next()};
  std::deque<Ref<Block>> m_blockPool;

 private:
  int gameId_;
};

}  // namespace kk::puzzle_pack
