#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "puzzle_pack/core/player_state.h"

namespace kk::puzzle_pack {

class G2Block;

/// Game 2 of the pack: numbers hang from the top of a 7 x 5 board and the launcher shoots one more up a
/// column. The shot sticks under the column's stack; equal numbers touching it collapse into it and double
/// it, the columns close up toward the top and any new equal groups collapse by themselves. The model owns
/// the numbers, applies the rules, saves every change and tells its view through the events below. Row 0 is
/// the bottom line, row 6 the top.
class G2BoardGenerator final : public Component {
 public:
  static constexpr int CONSTANT_MAP_ROW = 7, CONSTANT_MAP_COL = 5;
  static constexpr float CONSTANT_CELL_WIDTH = 110, CONSTANT_CELL_HEIGHT = 110;
  static constexpr int kCells = CONSTANT_MAP_ROW * CONSTANT_MAP_COL;
  /// This game's number in the pack's saved-game record.
  static constexpr int kGameId = 2;
  /// The launcher slot that holds the next shot.
  static constexpr int kShotSlot = 2;
  static constexpr char kGuideKey[] = "LocalData_guide_game02";

  static inline Ref<G2BoardGenerator> m_instance;
  static Ref<G2BoardGenerator> GetInstance() { return m_instance; }

  static int GetIndex(int row, int col) { return row * CONSTANT_MAP_COL + col; }
  static int GetRow(int index) { return index / CONSTANT_MAP_COL; }
  static int GetCol(int index) { return index % CONSTANT_MAP_COL; }
  /// The neighbour's index, -1 off the board.
  static int GetLeftIdx(int index);
  static int GetRightIdx(int index);
  static int GetUpIdx(int index);
  static int GetDownIdx(int index);
  /// The centre of a cell in the board panel, which spans 550 x 770 around its origin.
  static Vec3 CellPosition(int index);

  const std::array<int, kCells>& Map() const { return map; }
  const std::array<int, Constant::CONSTANT_MAX_BLOOD>& BloodList() const { return bloodList; }
  int Score() const { return m_score; }
  void SetScore(int score) { m_score = score; }
  int MaxScore() const { return m_maxScore; }
  bool IsPlaying() const { return isPlaying; }
  void SetPlaying(bool playing) { isPlaying = playing; }
  bool IsStart() const { return m_isStart; }
  void SetStart(bool start) { m_isStart = start; }
  bool IsPuase() const { return m_isPuase; }
  void SetPuase(bool pause) { m_isPuase = pause; }
  bool IsGameOver() const { return m_isGameOver; }
  void SetGameOver(bool over) { m_isGameOver = over; }
  bool IsFinishGuide() const { return m_isFinishGuide; }
  int CoinIndex() const { return m_coinIndex; }
  void SetCoinIndex(int index) { m_coinIndex = index; }
  int FinishCount() const { return m_finishCount; }
  void SetFinishCount(int count) { m_finishCount = count; }
  int CurPropId() const { return m_curPropId; }
  void SetCurPropId(int id) { m_curPropId = id; }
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

  /// Puts the launcher number under the column's stack: its row, or -1 when the column is full.
  int AddBock(int col);
  int GetBlood() const { return bloodList[kShotSlot]; }
  /// Draws the next shot into its slot; the slot.
  int AddLife();
  /// Empties the launcher and draws the next shot.
  void FillLife();
  int GetNewBloodNumber();
  void InitBlood() { bloodList.fill(0); }
  /// The saved launcher, field by field, at most five; false when it is not a list of numbers.
  bool LoadLocalLife(const std::string& text);

  /// The cell's group of equal orthogonal neighbours, depth first (left, right, down, up), the cell first;
  /// empty for an empty cell.
  std::vector<int> GetDeletList(int index) const;
  /// Resolves a shot that landed on the cell.
  void Delete(int index);
  /// Closes each column's gaps toward the top.
  void Down();
  /// The first equal group from the top right collapses by itself; with none a coin may appear.
  void AutoDelete();
  void RandomCoinPosition();
  /// Empties cells by the prop: the cell, three rows from it up, or every cell of its number. The cleared
  /// cells.
  std::vector<int> Use(int index, int propId);

  void AddScore(int points);
  void StartNewGame();
  void FinishGuide();
  void SaveGame();

  /// Unused by the game; kept for working on boards by hand.
  void RandomNewGameNumber(int row, int col);
  void PrintMap(const std::string& tag) const;
  void InitMap() { map.fill(0); }

  /// A block view from the pool, or a new one, showing `number` at its cell under `parent`.
  G2Block& CreateBlock(int number, int index, Node& parent);
  void FreeBlock(Node& obj);

  // Told to the play screen.
  Event<> DoRefreshHandle;
  Event<const std::vector<int>&, int> DoDeleteHandle;
  Event<const std::vector<sDropData>&, const std::vector<int>&> DoDropHandle;
  Event<> DoNullDelete;
  Event<int> DoCompMaxNumber;
  Event<G2Block&> DoClickBlock;
  Event<> DoVedioRefresh;
  std::function<void(const std::vector<Ref<Node>>&)> OnClickReturnHandle;
  std::function<void()> OnRandomCoinHandle;

  /// Opens the game: the saved one if it is this game's and readable, else a new board.
  void Open();

 private:
  void OnCreate() override;
  void OnDestroy() override;
  bool LoadSavedMap(const std::string& text);
  void BeginEmptyBoard();
  void Merge(const std::vector<int>& group, int index);
  int RandomBlood();

  std::array<int, kCells> map{};
  std::array<int, Constant::CONSTANT_MAX_BLOOD> bloodList{};
  int m_score = 0, m_maxScore = 0;
  bool isPlaying = false, m_isStart = false, m_isPuase = false, m_isGameOver = false;
  bool m_isFinishGuide = false;
  int m_coinIndex = -1;
  int m_finishCount = 0;
  int m_curPropId = 0;
  bool resumed_ = false;
  Rng rd{rng::Shared().Next()};
  std::deque<Ref<G2Block>> m_blockPool;
};

}  // namespace kk::puzzle_pack
