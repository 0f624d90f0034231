/*
 * Runs a number-matching grid: pieces fall into a square of cells, equal neighbours clear, and a
 * tap sends the front symbol of a queue to add its value to a piece. A refill routine steps the
 * grid every filleTime and looks for matches only on a step where nothing moved. A match can put a
 * new symbol at the back of the queue, so matches pay for further taps; the game ends once the
 * queue is empty and the grid is still. The rules read numberArry, which changes at once, while
 * the nodes catch up by animation and serve to find and aim at the tapped piece.
 */
#include "puzzle_pack/match/game_connect.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/box.h"

namespace kk::puzzle_pack {
namespace {

constexpr float kPressedScale = 0.9f;
constexpr Seconds kFlight = 0.3s;
constexpr Seconds kRemoval = 0.1s;

// An empty cell or a piece without a number equals nothing, so either one ends a run.
bool SameValue(const Ref<NumberObj>& piece, NmberDigit value) {
  return piece && piece->CanSetNumber() && piece->NumberComponent()->Number1() == value;
}

}  // namespace

// Converts to board units, the inverse of PlaceOnBoard; a node without a box reads as the origin.
Vec2 BoardPosition(const Node& piece) {
  const Ref<ui::Box> box = piece.Get<ui::Box>();
  return box ? box->anchoredPosition() / kMatchUnit : Vec2(0);
}

void PlaceOnBoard(Node& piece, Vec2 units) {
  if (const Ref<ui::Box> box = piece.Get<ui::Box>()) box->SetAnchoredPosition(units * kMatchUnit);
}

// A piece's number

void NumberControl::OnCreate() {
  if (const Ref<Node> child = node().Find("number")) sprite = child->Get<ui::Image>();
  // If a number is listed twice, its first sprite is kept.
  for (const NumberSprite& entry : numberSpriteArry) numberSpriteDict.try_emplace(entry.number, entry.sprite);
}

// The number is stored even when no sprite is found for it; the picture then stays as it was.
void NumberControl::SetNumber(NmberDigit digit) {
  number = digit;
  if (const auto found = numberSpriteDict.find(digit); found != numberSpriteDict.end() && sprite)
    sprite->SetSprite(found->second);
}

// Turns the stored digit into the amount to add. Plain digits count from 0, so a stored 4 is worth
// 5; ADD_ONE to ADD_THREE are worth 1 to 3, and anything beyond them 0.
int NumberControl::GetNumber() const {
  const int value = static_cast<int>(number);
  if (value <= static_cast<int>(NmberDigit::TEN_TEN)) return value + 1;
  if (value <= static_cast<int>(NmberDigit::ADD_THREE))
    return value - static_cast<int>(NmberDigit::ADD_ONE) + 1;
  return 0;
}

int NumberControl::GetNumber(NumType /*kind*/) const { throw std::logic_error("not implemented"); }

// The flag goes up at once while the node lives on for kRemoval, so ClearNumber and OnComplete1
// can tell a vanishing piece from a usable one.
void NumberClear::Clear() {
  isClearing = true;
  // It shrinks away in the time it has.
  tween::Scale(node(), 0.2f, kRemoval);
  node().Destroy(kRemoval);
}

// A piece

void NumberObj::OnCreate() {
  numberComponent = node().Get<NumberControl>();
  clearCompoent = node().Get<NumberClear>();
  if (clearCompoent) clearCompoent->numberObj = *this;
}

void NumberObj::Init(int column, int row, GameConnect& controller, NumType kind) {
  x = column;
  y = row;
  game = controller;
  type = kind;
}

// The cell changes immediately and only the picture takes time, so the grid rules need not wait
// for the animation. Stopping the earlier move keeps two routines from pulling the node to
// different places.
void NumberObj::Move(int column, int row, float time) {
  move_.Stop();
  x = column;
  y = row;
  move_ = Start(&NumberObj::MoveCoroutine, GameConnect::GetNumPos(column, row), time);
}

Routine NumberObj::MoveCoroutine(Vec2 target, float time) {
  // Also keeps the division by time below away from zero.
  if (time <= 0) {
    PlaceOnBoard(node(), target);
    co_return;
  }
  const double begun = timing::Now();
  for (;;) {
    const float f = std::clamp(static_cast<float>(timing::Now() - begun) / time, 0.0f, 1.0f);
    // Each frame covers the fraction f of the distance still left, not of the whole path. With
    // frames at f = 0.25, 0.5 and 1, a distance of 1 shrinks to 0.75, then 0.375, then 0.
    const Vec2 at = BoardPosition(node());
    // At the end it stands on the target itself, not a rounding away, so that a tap finds it there.
    PlaceOnBoard(node(), f >= 1 ? target : at + (target - at) * f);
    if (f >= 1) co_return;
    co_await NextFrame();
  }
}

void NumberObj::OnPointerDown(const ui::PointerEvent& /*event*/) { node().SetLocalScale(kPressedScale); }

void NumberObj::OnPointerUp(const ui::PointerEvent& /*event*/) {
  node().SetLocalScale(1);
  if (game) {
    const Vec2 at = BoardPosition(node());
    game->AddNumber(at.x, at.y);
  }
}

// The controller

void GameConnect::OnStart() {
  // The prefabs must be listed before any piece is made, since Instantiate looks them up here.
  for (const NumberPrefab& entry : numberPrefabs) prefabDict.try_emplace(entry.type, entry.prefab);
  for (const NumType kind : {NumType::EMPTY, NumType::NORMAL, NumType::SYBOM})
    if (!prefabDict.contains(kind)) LogWarning("The match has no piece of kind {}", static_cast<int>(kind));
  // The grid starts as holes only; the numbered pieces enter through the top row as Fill runs.
  for (int column = 0; column < kGridSize; ++column)
    for (int row = 0; row < kGridSize; ++row) CreateNewNumber(column, row, NumType::EMPTY);
  for (int i = 0; i < kMaxSymbols; ++i) {
    const Ref<NumberObj> symbol = AddSymbol(SlotPosition(i));
    // Double size marks the current symbol, the one the next tap sends.
    if (symbol && i == 0) symbol->node().SetLocalScale(2);
    Log("symbol {} at {:.2f}, {:.2f}", i, SlotPosition(i).x, SlotPosition(i).y);
  }
  StartFillAll();
}

Vec2 GameConnect::SlotPosition(int index) const {
  const Ref<Node> slot = node().Find(fmt::format("img_nums/item{}", index + 1));
  return slot ? BoardPosition(*slot) : kSymbolHome;
}

Ref<NumberObj> GameConnect::Instantiate(NumType kind, const Ref<Node>& parent, Vec2 at) {
  const auto found = prefabDict.find(kind);
  if (found == prefabDict.end() || !found->second) return {};
  Node& made = Spawn(found->second, parent);
  PlaceOnBoard(made, at);
  return made.Ensure<NumberObj>();
}

Ref<NumberObj> GameConnect::AddSymbol(Vec2 at) {
  const Ref<NumberObj> symbol = Instantiate(NumType::SYBOM, imgNums, at);
  if (!symbol) return {};
  symbol->Init(0, 0, *this, NumType::SYBOM);
  sybomList.push_back(symbol);
  if (symbol->CanSetNumber())
    symbol->NumberComponent()->SetNumber(static_cast<NmberDigit>(
        rng::Range(static_cast<int>(NmberDigit::ADD_ONE), static_cast<int>(NmberDigit::ADD_THREE) + 1)));
  return symbol;
}

void GameConnect::PlaceSymbols() {
  // Index 0 is left out: it is the current symbol, which may be in flight.
  for (size_t i = 1; i < sybomList.size(); ++i)
    if (sybomList[i]) PlaceOnBoard(sybomList[i]->node(), SlotPosition(static_cast<int>(i)));
}

Ref<NumberObj> GameConnect::CreateNewNumber(int column, int row, NumType kind) {
  const Ref<NumberObj> piece = Instantiate(kind, imgBox, GetNumPos(column, row));
  if (!piece) return {};
  // The cell's former piece is not destroyed here; when ClearNumber calls, that piece is already
  // removing itself.
  numberArry[column][row] = piece;
  piece->Init(column, row, *this, kind);
  if (piece->CanSetNumber())
    piece->NumberComponent()->SetNumber(static_cast<NmberDigit>(rng::Range(0, RandMaxNum)));
  return piece;
}

bool GameConnect::Fill() {
  bool moved = false;
  // Going up from the row above the floor moves each piece at most one cell per call, yet lets a
  // whole stack follow. With a hole in row 0, the piece of row 1 drops and leaves its hole in row
  // 1, which the piece of row 2 then takes.
  for (int row = 1; row < kGridSize; ++row) {
    for (int column = 0; column < kGridSize; ++column) {
      Ref<NumberObj>& above = numberArry[column][row];
      Ref<NumberObj>& below = numberArry[column][row - 1];
      if (!above || !below || above->Type() == NumType::EMPTY || below->Type() != NumType::EMPTY) continue;
      above->Move(column, row - 1, filleTime);
      // The hole moves up to the piece's former cell, but its own node stays where it was.
      std::swap(above, below);
      moved = true;
    }
  }
  for (int column = 0; column < kGridSize; ++column) {
    Ref<NumberObj>& top = numberArry[column][kGridSize - 1];
    if (top && top->Type() != NumType::EMPTY) continue;
    const Ref<NumberObj> piece =
        Instantiate(NumType::NORMAL, imgBox, {column - 2.0f, static_cast<float>(kGridSize - 1)});
    // Without a new piece the old hole stays and nothing counts as moved, so the refill does not
    // take this for progress.
    if (!piece) continue;
    if (top) top->node().Destroy();
    top = piece;
    // The new piece starts one row above the grid and is moved into the top row at once.
    piece->Init(column, kGridSize, *this, NumType::NORMAL);
    piece->Move(column, kGridSize - 1, filleTime);
    if (piece->CanSetNumber())
      piece->NumberComponent()->SetNumber(static_cast<NmberDigit>(rng::Range(0, RandMaxNum)));
    moved = true;
  }
  return moved;
}

Routine GameConnect::FillAll() {
  co_await Wait(Seconds(filleTime));
  // The order of the tests matters: matches are sought only when Fill moved nothing, and the queue
  // is checked only when no match was found. While symbols remain, the routine keeps polling a
  // still grid, so a number changed by a landing is noticed on a later step.
  for (;;) {
    // The last symbol may have made a match that earns one back: the game is over only when the grid has
    // settled with none left.
    if (!Fill() && !ClearALLMatch() && sybomList.empty()) {
      lost();
      co_return;
    }
    co_await Wait(Seconds(filleTime));
  }
}

void GameConnect::StartFillAll() {
  // Each finished move asks for a refill; a second copy would step the grid twice as fast.
  if (fillAll_.running()) return;
  fillAll_ = Start(&GameConnect::FillAll);
}

bool GameConnect::ClearALLMatch() {
  bool cleared = false;
  for (int column = 0; column < kGridSize; ++column) {
    for (int row = 0; row < kGridSize; ++row) {
      // A copy, not a reference: clearing the match puts a hole in this cell while the piece is
      // still in use.
      const Ref<NumberObj> piece = numberArry[column][row];
      if (!piece || !piece->CanClear()) continue;
      const std::vector<Ref<NumberObj>> match = MatchNumber(*piece, column, row);
      if (match.empty()) continue;
      for (const Ref<NumberObj>& member : match)
        if (member) ClearNumber(member->X(), member->Y());
      cleared = true;
      ++clearTimes;
      matched(GetNumPos(column, row));
      // A match earns one symbol at most, and none while the queue is full.
      if (sybomList.size() <= kMaxSymbols - 1) {
        const Ref<NumberObj> symbol = AddSymbol(kSymbolHome);
        // Earned with none left, it is the current one at once.
        if (symbol && sybomList.size() == 1) symbol->node().SetLocalScale(2);
        PlaceSymbols();
      }
    }
  }
  return cleared;
}

// Returns the piece and its equal neighbours, or nothing when there are fewer than two. Row and
// column count together: one equal piece to the left and one below make 1 + 1 = 2, so that corner
// of three matches.
std::vector<Ref<NumberObj>> GameConnect::MatchNumber(NumberObj& piece, int column, int row) const {
  if (piece.Type() != NumType::NORMAL || !piece.CanSetNumber()) return {};
  const NmberDigit value = piece.NumberComponent()->Number1();
  // The equal pieces beside a cell along its row, left then right.
  const auto rowRun = [&](int atColumn, int atRow) {
    std::vector<Ref<NumberObj>> run;
    for (int i = atColumn - 1; i >= 0 && SameValue(numberArry[i][atRow], value); --i)
      run.push_back(numberArry[i][atRow]);
    for (int i = atColumn + 1; i < kGridSize && SameValue(numberArry[i][atRow], value); ++i)
      run.push_back(numberArry[i][atRow]);
    return run;
  };
  const std::vector<Ref<NumberObj>> across = rowRun(column, row);
  std::vector<Ref<NumberObj>> upright;
  for (int i = row - 1; i >= 0 && SameValue(numberArry[column][i], value); --i)
    upright.push_back(numberArry[column][i]);
  for (int i = row + 1; i < kGridSize && SameValue(numberArry[column][i], value); ++i)
    upright.push_back(numberArry[column][i]);
  if (across.size() + upright.size() < 2) return {};

  // The runs leave out their starting cell, so the piece itself is added here once.
  std::vector<Ref<NumberObj>> match{Ref<NumberObj>(piece)};
  match.insert(match.end(), across.begin(), across.end());
  match.insert(match.end(), upright.begin(), upright.end());
  if (across.empty() && upright.size() >= 2) {
    // A column of three or more also takes the row through the first of it that has two equal neighbours.
    for (const Ref<NumberObj>& member : upright) {
      const std::vector<Ref<NumberObj>> beside = rowRun(column, member->Y());
      if (beside.size() < 2) continue;
      match.insert(match.end(), beside.begin(), beside.end());
      break;
    }
  }
  return match;
}

// A hole takes the cell at once, so later matches in the same scan cannot count the piece again
// and the next Fill can drop pieces into it.
bool GameConnect::ClearNumber(int column, int row) {
  const Ref<NumberObj> piece = numberArry[column][row];
  if (!piece || !piece->CanClear() || piece->ClearCompoent()->IsClearing()) return false;
  piece->ClearCompoent()->Clear();
  CreateNewNumber(column, row, NumType::EMPTY);
  return true;
}

void GameConnect::AddNumber(float worldX, float worldY) {
  if (sybomList.empty()) {
    Log("游戏已经失败！！！");
    return;
  }
  // One symbol flies at a time: a second tap would send the next one, or none, after it.
  if (actionControl) return;
  // A hole keeps the place it was made in while pieces fall through it: a numbered piece there is the one
  // tapped.
  Ref<NumberObj> found;
  // Exact comparison works because OnPointerUp passes the position read from the tapped node
  // itself. The first numbered piece at that spot wins over any hole.
  for (const auto& column : numberArry)
    for (const Ref<NumberObj>& piece : column)
      if (piece && BoardPosition(piece->node()) == Vec2(worldX, worldY) &&
          (!found || found->Type() != NumType::NORMAL))
        found = piece;
  if (!found) return;
  found->node().MoveToFirst();
  currentChooseObj = found;
  moveSybomNumber(*found);
}

// Only movingValue is animated; OnFrame carries it to the symbol's node. It is reset before the
// flight, or the symbol would first show at the last flight's end. The target is read once, so a
// piece that falls meanwhile still receives the symbol, though the flight ends at its old place.
void GameConnect::moveSybomNumber(NumberObj& piece) {
  if (sybomList.empty()) return;
  actionControl = true;
  movingValue = kSymbolHome;
  const Vec2 to = BoardPosition(piece.node());
  thrown();
  flight_ = tween::Value(*this, 0, 1, kFlight, [this, to](float t) {
              movingValue = kSymbolHome + (to - kSymbolHome) * t;
            }).OnComplete(*this, &GameConnect::OnComplete1);
}

void GameConnect::OnFrame() {
  if (actionControl && !sybomList.empty() && sybomList.front())
    PlaceOnBoard(sybomList.front()->node(), movingValue);
}

void GameConnect::OnComplete1() {
  const Ref<NumberObj> piece = currentChooseObj;
  // Symbols earned during the flight join at the back, so the front is still the one that flew.
  const Ref<NumberObj> symbol = sybomList.empty() ? Ref<NumberObj>() : sybomList.front();
  // The receiving piece may have cleared in flight, or a hole taken its place: the symbol goes home unspent.
  if (!symbol || !piece || piece->Type() != NumType::NORMAL || !piece->CanSetNumber() ||
      (piece->CanClear() && piece->ClearCompoent()->IsClearing())) {
    actionControl = false;
    if (symbol) PlaceOnBoard(symbol->node(), kSymbolHome);
    return;
  }
  const int n = symbol->NumberComponent()->GetNumber() + piece->NumberComponent()->GetNumber();
  Log("{}", n);
  // The sum is capped at 20 and stored one lower, matching GetNumber: 9 + 3 = 12 is stored as 11,
  // and 19 + 3 = 22 becomes 20, stored as 19.
  piece->NumberComponent()->SetNumber(static_cast<NmberDigit>(std::min(n, 20) - 1));
  symbol->node().Destroy();
  sybomList.erase(sybomList.begin());
  // Released before landed is called, with the spent symbol already out of the queue, so listeners
  // find the controller ready for another tap.
  actionControl = false;
  landed(*piece);
  if (sybomList.empty()) {
    Log("游戏失败！！！！");
    // The refill runs on to clear what this last symbol may have matched; it ends the game once the grid has
    // settled.
    StartFillAll();
    return;
  }
  // Restarts the count of matches for this landing.
  clearTimes = 0;
  if (const Ref<NumberObj>& next = sybomList.front()) {
    PlaceOnBoard(next->node(), kSymbolHome);
    next->node().SetLocalScale(2);
  }
  PlaceSymbols();
  StartFillAll();
}

}  // namespace kk::puzzle_pack
