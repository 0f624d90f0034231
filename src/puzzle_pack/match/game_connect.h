#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/core/template.h"
#include "engine/tween/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"

// The pack's number and symbol match: a 5 x 5 grid of numbered pieces fed from the top, and a queue of up to
// five symbols worth +1 to +3. A tapped piece takes the current symbol; three or more equal numbers in a
// line, or an L or T of them, clear, and each such match earns a symbol back. The game is lost with the last
// symbol.
namespace kk::puzzle_pack {

/// The kinds of piece. The game makes holes, numbered grid pieces and symbols; the last three are spare.
enum class NumType { EMPTY, NORMAL, SYBOM, ROW_CLEAR, COLUM_CLEAR, COUNT };

/// The pictures a piece shows: `ONE` to `TEN_TEN` the numbers 1 to 20, then the symbols +1 to +3. Grid pieces
/// are compared by this value.
enum class NmberDigit {
  ONE,
  TWO,
  THREE,
  FOUR,
  FIVE,
  SIX,
  SEVEN,
  EIGHT,
  NIGHT,
  TEN,
  TEN_ONE,
  TEN_TWO,
  TEN_THREE,
  TEN_FOUR,
  TEN_FIVE,
  TEN_SIX,
  TEN_SEVEN,
  TEN_EIGHT,
  TEN_NIGHT,
  TEN_TEN,
  ADD_ONE,
  ADD_TWO,
  ADD_THREE,
};

/// Grid pieces and symbols stand on a board whose unit is this many pixels; positions below are in units.
inline constexpr float kMatchUnit = 190;
/// Where the current symbol waits, at twice its size.
inline constexpr Vec2 kSymbolHome{1.1f, -2.2f};
inline constexpr int kGridSize = 5;
inline constexpr int kMaxSymbols = 5;

/// A piece's place on the board, in units.
Vec2 BoardPosition(const Node& piece);
void PlaceOnBoard(Node& piece, Vec2 units);

class GameConnect;
class NumberControl;
class NumberClear;
class NumberObj;

struct NumberSprite {
  NmberDigit number = NmberDigit::ONE;
  Sprite sprite;
};

/// The number picture of a piece, shown on its child "number".
class NumberControl final : public Component {
 public:
  std::vector<NumberSprite> numberSpriteArry;
  std::map<NmberDigit, Sprite> numberSpriteDict;
  Ref<ui::Image> sprite;
  NmberDigit number = NmberDigit::ONE;

  NmberDigit Number1() const { return number; }
  /// Shows the digit's picture where there is one; otherwise the old picture stays.
  void SetNumber(NmberDigit digit);
  /// 1 to 20 for the numbers, 1 to 3 for the symbols.
  int GetNumber() const;
  /// A number read through a kind of piece has no meaning yet: it fails, and nothing asks for it.
  [[noreturn]] int GetNumber(NumType kind) const;

 private:
  void OnCreate() override;
};

/// The removal of a piece.
class NumberClear : public Component {
 public:
  bool isClearing = false;
  /// The piece it removes.
  Ref<NumberObj> numberObj;
  bool IsClearing() const { return isClearing; }
  /// Marks the piece as going, and destroys it a tenth of a second later.
  virtual void Clear();
};

/// One piece of the grid, or a symbol.
class NumberObj final : public Component, public ui::PressListener {
 public:
  int x = 0;
  int y = 0;
  NumType type = NumType::EMPTY;
  /// A mark for the screen's own use; the rules read none.
  int tagNumber = 0;
  Ref<GameConnect> game;
  Ref<NumberControl> numberComponent;
  Ref<NumberClear> clearCompoent;

  int X() const { return x; }
  int Y() const { return y; }
  NumType Type() const { return type; }
  const Ref<NumberControl>& NumberComponent() const { return numberComponent; }
  const Ref<NumberClear>& ClearCompoent() const { return clearCompoent; }

  void Init(int column, int row, GameConnect& controller, NumType kind);
  bool CanSetNumber() const { return bool(numberComponent); }
  bool CanMove() const { return type != NumType::EMPTY; }
  bool CanClear() const { return bool(clearCompoent); }
  void ChangeNewType(NumType kind) { type = kind; }
  /// Glides to the cell in `time`; the cell is its own at once.
  void Move(int column, int row, float time);

 private:
  void OnCreate() override;
  void OnPointerDown(const ui::PointerEvent& event) override;
  void OnPointerUp(const ui::PointerEvent& event) override;
  Routine MoveCoroutine(Vec2 target, float time);

  RoutineHandle move_;
};

/// The game's controller, on its screen object with the grid "img_box" and the symbol area "img_nums", whose
/// slots "img_nums/item1" to "img_nums/item5" are where the symbols wait.
class GameConnect final : public Component {
 public:
  struct NumberPrefab {
    NumType type = NumType::EMPTY;
    Template prefab;
  };

  /// Seconds per refill step and per piece move.
  float filleTime = 0.12f;
  /// New pieces show a number from 1 to this.
  int RandMaxNum = 4;
  /// The range of numbers and the grid's shape, as the screen describes them; the rules use the constants.
  int MinNum = 1;
  int MaxNum = 20;
  int xColum = kGridSize;
  int yRow = kGridSize;
  std::vector<NumberPrefab> numberPrefabs;
  std::map<NumType, Template> prefabDict;
  /// Column x, row y, row 0 at the bottom.
  std::array<std::array<Ref<NumberObj>, kGridSize>, kGridSize> numberArry;
  /// The current symbol first.
  std::vector<Ref<NumberObj>> sybomList;
  Vec2 movingValue = kSymbolHome;
  Ref<NumberObj> currentChooseObj;
  /// A symbol is flying.
  bool actionControl = false;
  /// Matches since the last move.
  int clearTimes = 0;
  Ref<Node> imgBox;
  Ref<Node> imgNums;

  /// A symbol set off.
  Event<> thrown;
  /// A symbol landed on a piece, which now shows `number`.
  Event<NumberObj&> landed;
  /// A set of pieces cleared, around this board position.
  Event<Vec2> matched;
  /// The last symbol is spent and the grid has settled without earning one back.
  Event<> lost;

  static Vec2 GetNumPos(int column, int row) { return {column - 2.0f, row - 1.0f}; }

  /// None for a kind that the screen has no template for.
  Ref<NumberObj> CreateNewNumber(int column, int row, NumType kind);
  /// One refill step; whether anything fell.
  bool Fill();
  Routine FillAll();
  /// Starts the refill unless it runs already.
  void StartFillAll();
  /// Clears every match on the grid; whether any.
  bool ClearALLMatch();
  /// The pieces that clear with this one, or none.
  std::vector<Ref<NumberObj>> MatchNumber(NumberObj& piece, int column, int row) const;
  bool ClearNumber(int column, int row);
  /// A tap on the piece standing at this board position.
  void AddNumber(float worldX, float worldY);
  void moveSybomNumber(NumberObj& piece);
  void OnComplete1();

 private:
  void OnStart() override;
  void OnFrame() override;
  Ref<NumberObj> Instantiate(NumType kind, const Ref<Node>& parent, Vec2 at);
  Ref<NumberObj> AddSymbol(Vec2 at);
  /// Every symbol but the current one to its slot.
  void PlaceSymbols();
  Vec2 SlotPosition(int index) const;

  RoutineHandle fillAll_;
  Tween flight_;
};

}  // namespace kk::puzzle_pack
