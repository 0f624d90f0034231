#pragma once

#include <functional>
#include <string>
#include <vector>

#include "puzzle_pack/core/number_board.h"

namespace kk::puzzle_pack {

class G2Block;

/// Game 2 of the pack: numbers hang from the top of a 7 x 5 board and the launcher shoots one more up a
/// column. The shot sticks under the column's stack; equal numbers touching it collapse into it and double
/// it, the columns close up toward the top and any new equal groups collapse by themselves. The model owns
/// the numbers, applies the rules, saves every change and tells its view through the events below. Row 0 is
/// the bottom line, row 6 the top.
class G2BoardGenerator final : public NumberBoard<G2BoardGenerator, G2Block, 7, 5> {
 public:
  static constexpr float CONSTANT_CELL_WIDTH = 110, CONSTANT_CELL_HEIGHT = 110;
  /// This game's number in the pack's saved-game record.
  static constexpr int kGameId = 2;
  /// The launcher slot that holds the next shot.
  static constexpr int kShotSlot = 2;
  static constexpr char kGuideKey[] = "LocalData_guide_game02";

  G2BoardGenerator() : NumberBoard(kGameId) {}

  /// The centre of a cell in the board panel, which spans 550 x 770 around its origin.
  static Vec3 CellPosition(int index);

  bool IsStart() const { return m_isStart; }
  void SetStart(bool start) { m_isStart = start; }
  bool IsPuase() const { return m_isPuase; }
  void SetPuase(bool pause) { m_isPuase = pause; }
  bool IsGameOver() const { return m_isGameOver; }
  void SetGameOver(bool over) { m_isGameOver = over; }
  bool IsFinishGuide() const { return m_isFinishGuide; }
  int CoinIndex() const { return m_coinIndex; }
  void SetCoinIndex(int index) { m_coinIndex = index; }

  /// Puts the launcher number under the column's stack: its row, or -1 when the column is full.
  int AddBock(int col);
  int GetBlood() const { return bloodList[kShotSlot]; }
  /// Draws the next shot into its slot; the slot.
  int AddLife();
  /// Empties the launcher and draws the next shot.
  void FillLife();
  int GetNewBloodNumber();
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

  void StartNewGame();
  void FinishGuide();

  /// Unused by the game; kept for working on boards by hand.
  void RandomNewGameNumber(int row, int col);
  void InitMap() { map.fill(0); }

  Event<> DoNullDelete;
  Event<> DoVedioRefresh;
  std::function<void(const std::vector<Ref<Node>>&)> OnClickReturnHandle;
  std::function<void()> OnRandomCoinHandle;

  /// Opens the game: the saved one if it is this game's and readable, else a new board.
  void Open();
  G2Block& NewBlock(Node& parent) override;

 private:
  void BeginEmptyBoard();
  void Merge(const std::vector<int>& group, int index);
  int RandomBlood();

  bool m_isStart = false, m_isPuase = false, m_isGameOver = false;
  bool m_isFinishGuide = false;
  int m_coinIndex = -1;
};

}  // namespace kk::puzzle_pack
