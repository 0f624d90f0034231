#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "puzzle_pack/core/number_board.h"

namespace kk::puzzle_pack {

class G1Block;

/// Game 1 of the pack: a 5 x 5 board that is always full of numbers, and a queue of up to five signed lives.
/// A life is added to a cell; three or more equal neighbours then merge into that cell, which grows by one,
/// while the columns close up and fill from the top. The model owns the numbers, applies the rules, saves
/// every change and tells its view through the events below. Row 0 is the bottom row.
class Game1DataLoader final : public NumberBoard<Game1DataLoader, G1Block, 5, 5> {
 public:
  static constexpr float CONSTANT_CELL_WIDTH = 120, CONSTANT_CELL_HEIGHT = 120;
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

  Game1DataLoader() : NumberBoard(kGameId) {}

  int HeartIndex() const { return m_heartIndex; }
  void SetHeartIndex(int index) { m_heartIndex = index; }

  /// The cell's group of equal orthogonal neighbours, depth first (left, right, down, up), the cell first;
  /// the cell alone when it is empty.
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
  /// The saved queue, field by field, at most five; false when it is not a list of numbers.
  bool LoadLocalLife(const std::string& text) { return LoadSavedQueue(text); }

  void StartNewGame();
  void InitNewGame();

  Event<> DoFillLife;
  std::function<void()> OnRandomHeartHandle;
  std::function<void(int)> OnUseHeartHandle;
  std::function<void()> OnClickReturnHandle;

  /// Opens the game: the saved one if it is this game's and readable, else a new board.
  void Open();
  G1Block& NewBlock(Node& parent) override;

 private:
  void FillNewBoard();

  int m_heartIndex = -1;
};

}  // namespace kk::puzzle_pack
