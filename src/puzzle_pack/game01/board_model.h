#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "puzzle_pack/core/number_list.h"
#include "puzzle_pack/core/player_state.h"

namespace kk::puzzle_pack {

class G1Block;

/// Game 1 of the pack: a 5 x 5 board that is always full of numbers, and a queue of up to five signed lives.
/// A life is added to a cell; three or more equal neighbours then merge into that cell, which grows by one,
/// while the columns close up and fill from the top. The model owns the numbers, applies the rules, saves
/// every change and tells its view through the events below. Row 0 is the bottom row.
class Game1DataLoader final : public Component {
 public:
  static constexpr int CONSTANT_MAP_ROW = 5, CONSTANT_MAP_COL = 5;
  static constexpr float CONSTANT_CELL_WIDTH = 120, CONSTANT_CELL_HEIGHT = 120;
  static constexpr int kCells = CONSTANT_MAP_ROW * CONSTANT_MAP_COL;
  /// This game's number in the pack's saved-game record.
  static constexpr int kGameId = 1;
  /// The guide of the first move points into this board; it is used until the guide is done.
  static constexpr char kGuideKey[] = "LocalData_guide_game0102";
  static const std::array<int, kCells> kGuideMap;

  /// One cell and its number, for the heart's pick of the smallest.
  struct SortMap {
    int idx = 0, number = 0;
  };
  struct CommonClass {
    /// By number, smallest first.
    static bool CompareSortMap(const SortMap& a, const SortMap& b) { return a.number < b.number; }
  };

  static inline Ref<Game1DataLoader> m_instance;
  static Ref<Game1DataLoader> GetInstance() { return m_instance; }

  static int GetIndex(int row, int col) { return row * CONSTANT_MAP_COL + col; }
  static int GetRow(int index) { return index / CONSTANT_MAP_COL; }
  static int GetCol(int index) { return index % CONSTANT_MAP_COL; }
  /// The neighbour's index, -1 off the board.
  static int GetLeftIdx(int index);
  static int GetRightIdx(int index);
  static int GetUpIdx(int index);
  static int GetDownIdx(int index);

  const std::array<int, kCells>& Map() const { return map; }
  const std::array<int, Constant::CONSTANT_MAX_BLOOD>& BloodList() const { return bloodList; }
  int Score() const { return m_score; }
  void SetScore(int score) { m_score = score; }
  int MaxScore() const { return m_maxScore; }
  bool IsPlaying() const { return isPlaying; }
  void SetPlaying(bool playing) { isPlaying = playing; }
  int CurPropId() const { return m_curPropId; }
  void SetCurPropId(int id) { m_curPropId = id; }
  int HeartIndex() const { return m_heartIndex; }
  void SetHeartIndex(int index) { m_heartIndex = index; }
  int FinishCount() const { return m_finishCount; }
  void SetFinishCount(int count) { m_finishCount = count; }
  /// Whether the board was taken up from a saved game when the model opened.
  bool Resumed() const { return resumed_; }

  int GetNumber(int index) const { return map[static_cast<std::size_t>(index)]; }
  int GetNumber(int row, int col) const { return GetNumber(GetIndex(row, col)); }
  void setNumber(int index, int value) { map[static_cast<std::size_t>(index)] = value; }
  void setNumber(int row, int col, int value) { setNumber(GetIndex(row, col), value); }
  /// Never stores a value below 0.
  void AddNumber(int index, int value);
  void AddNumber(int row, int col, int value) { AddNumber(GetIndex(row, col), value); }
  /// At least 1.
  int GetMapMaxNumber() const;

  /// The cell's group of equal orthogonal neighbours, depth first (left, right, down, up), the cell first.
  std::vector<int> GetDeletList(int index) const;
  /// After a life was applied to the cell: a drop if it reached 0, a merge if its group has three cells.
  void Delete(int index);
  /// Merges the group into the cell `index`.
  void Delete(const std::vector<int>& group, int index);
  /// Closes each column's gaps downward and fills the empty cells from the top.
  void Down();
  /// The first group of three found from the top right merges by itself; with none the heart acts.
  void AutoDelete();
  void OnRandomHeart(int index);
  void UseHeart();
  /// Charges and applies the selected prop to the cell; the cleared cells in visiting order.
  std::vector<int> Use(int index);

  int GetBlood();
  /// The slot the new life went to, or -1 when the queue is full.
  int AddLife();
  void FillLife(bool isNewGame);
  int RandomBlood();
  int GetNewBloodNumber();
  bool IsGameOver() const;
  void InitBlood();
  /// The saved queue, field by field, at most five; false when it is not a list of numbers.
  bool LoadLocalLife(const std::string& text);

  void StartNewGame();
  void InitNewGame();
  void SaveGame();
  void AddScore(int number);
  void PrintMap() const;

  /// A number tile from the pool, or a new one when the pool is empty, showing `number` at its cell.
  G1Block& CreateBlock(int number, int index, Node& parent);
  void FreeBlock(Node& obj);

  // Told to the play screen.
  Event<> DoRefreshHandle;
  Event<const std::vector<int>&, int> DoDeleteHandle;
  Event<const std::vector<sDropData>&, const std::vector<int>&> DoDropHandle;
  Event<int> DoCompMaxNumber;
  Event<G1Block&> DoClickBlock;
  Event<> DoFillLife;
  std::function<void()> OnRandomHeartHandle;
  std::function<void(int)> OnUseHeartHandle;
  std::function<void()> OnClickReturnHandle;

  /// Opens the game: the saved one if it is this game's and readable, else a new board.
  void Open();

 private:
  void OnCreate() override;
  void OnDestroy() override;
  bool LoadSavedMap(const std::string& text);
  void FillNewBoard();

  std::array<int, kCells> map{};
  std::array<int, Constant::CONSTANT_MAX_BLOOD> bloodList{};
  int m_score = 0, m_maxScore = 0;
  bool isPlaying = false;
  int m_curPropId = 0;
  int m_heartIndex = -1;
  int m_finishCount = 0;
  bool resumed_ = false;
  Rng rd{rng::Shared().Next()};
  std::deque<Ref<G1Block>> m_blockPool;
};

}  // namespace kk::puzzle_pack
