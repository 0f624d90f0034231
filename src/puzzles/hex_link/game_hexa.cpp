/*
 * Runs the hexagonal number board: layout, touch, merging, refilling, undo, tutorial and the end
 * of the game. `dots` holds the dots by column and row, row 0 lowest, and is the truth about the
 * board, while the nodes glide after it. Each frame, Step counts down holdTouchTim, reads touch
 * and moves the pieces. A touch builds linkLines, one line per linked dot, and its release merges
 * them into the last dot, after which FillDots closes the gaps and extends the hold. When the hold
 * runs out, CheckEnd looks for a remaining move and otherwise schedules GameFinish.
 */
#include "puzzles/hex_link/game_hexa.h"

#include <algorithm>
#include <cmath>

#include "engine/core/timing.h"
#include "engine/input/input.h"
#include "engine/ui/query.h"
#include "puzzles/hex_link/ads_bridge.h"
#include "puzzles/hex_link/audio_system.h"
#include "puzzles/hex_link/game_panel.h"
#include "puzzles/hex_link/hexa_root.h"
#include "puzzles/hex_link/storage.h"
#include "shell/gates.h"

namespace kk::hex_link {
namespace {

constexpr int kMaxRows = 6;

// Under the default rounding mode halves go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 give
// 2.
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

// Copies the shown pieces into a list first, so callers can clear them while walking it. It also
// finds dots that have left the grid but are still merging, shrinking or flying out.
template <class T>
std::vector<Ref<T>> ActiveChildren(Node& parent) {
  std::vector<Ref<T>> found;
  for (Node& child : parent.children())
    if (child.activeSelf())
      if (const Ref<T> piece = child.Get<T>()) found.push_back(piece);
  return found;
}

}  // namespace

void GameHexa::OnCreate() {
  main = this;
  touchBase->RegistTouchFunc(
      [this](int index, TouchBaseType type, Vec3 point) { OnTouched(index, type, point); });
}

// Columns with an odd index sit half a cell higher than the others. Rows beyond the top are valid
// here, and FillDots uses them as starting places for new dots.
Vec2 GameHexa::CellCenter(int x, int y) const {
  const Vec2 zero = x % 2 == 0 ? zeroOddPos : zeroEvenPos;
  return zero + Vec2(x * cellWidth, y * cellHeight);
}

Vec2 GameHexa::ToBoard(Vec2 screenPoint) const {
  // A point that cannot be converted lands far outside the board, where CellAt finds no cell.
  return ui::ScreenToLocal(*dotsParent, screenPoint).value_or(Vec2(1e6f, 1e6f));
}

Vec2 GameHexa::ScreenPointOf(Cell cell) const {
  const Ref<Dot>& dot = dots[cell.x][cell.y];
  return ui::LocalToScreen(*dotsParent, dot ? Vec2(dot->node().localPosition()) : CellCenter(cell.x, cell.y));
}

// Finds the column first, since the column decides where its rows start. With a cell height of 100
// the columns are 86.6 apart: a point 90 right of and 130 above zeroOddPos falls in column 1,
// whose rows start 50 higher, so 0.8 rounds to row 1. An empty cell gives no result, so callers
// may dereference the dot of the cell they get.
std::optional<Cell> GameHexa::CellAt(Vec2 p) const {
  if (cellWidth <= 0) return std::nullopt;
  const int x = RoundHalfEven((p.x - zeroOddPos.x) / cellWidth);
  if (x < 0 || x >= cellSizeX) return std::nullopt;
  const Vec2 zero = x % 2 == 1 ? zeroEvenPos : zeroOddPos;
  const int y = RoundHalfEven((p.y - zero.y) / cellHeight);
  if (y < 0 || y >= cellSizeY || !dots[x][y]) return std::nullopt;
  return Cell{x, y};
}

// Tells whether the grid holds this very dot. A dot on its way into a merge carries the target's
// mPos, but that slot holds the target, so it is not in place.
bool GameHexa::InPlace(const Dot& dot) const {
  // A dot pushed off the top by an undo is shown, on its way out, with a row past the board's.
  const IVec2 at = dot.mPos;
  return at.x >= 0 && at.y >= 0 && at.x < cellSizeX && at.y < cellSizeY && dots[at.x][at.y].get() == &dot;
}

Grid GameHexa::Levels() const {
  Grid grid(cellSizeX, cellSizeY);
  for (int x = 0; x < cellSizeX; ++x)
    for (int y = 0; y < cellSizeY; ++y)
      if (dots[x][y]) grid.at({x, y}) = dots[x][y]->numberLevel;
  return grid;
}

// Needs both checks: grid dots resting exactly on their centres, and no shown dot outside the
// grid, such as one still merging or shrinking.
bool GameHexa::Settled() const {
  for (const auto& column : dots)
    for (const Ref<Dot>& dot : column)
      if (dot && Vec2(dot->node().localPosition()) != CellCenter(dot->mPos.x, dot->mPos.y)) return false;
  return std::ranges::none_of(ActiveChildren<Dot>(*dotsParent),
                              [this](const Ref<Dot>& dot) { return !InPlace(*dot); });
}

void GameHexa::GameInit() {
  recheckOnResume_ = false;
  // A game that was about to end, or a tutorial step about to be laid out, belongs to the old game.
  Cancel(&GameHexa::GameFinish);
  Cancel(&GameHexa::GuideFill);
  guideWaiting_ = false;
  GameClear(false);
  holdTouchTim = 0;
  touchTime = 0;
  nowMaxLv = 3;
  status = PLAYSTATUS::RUN;

  // With a canvas 1280 high, an offset of 20 and cells of 200, 880 / 200 gives 4 rows; cells of
  // 130 would give 6.
  cellSizeY =
      std::min(kMaxRows, static_cast<int>(std::floor((canvasSize.y - 360 - 2 * offset.y) / cellHeight)));
  // Half the height times the square root of 3. A height of 100 gives columns 86.6 apart, and with
  // the half-cell shift of 50 a diagonal neighbour is also 100 away.
  cellWidth = cellHeight * 0.5f * 1.732f;
  cellSizeX = static_cast<int>(std::floor((canvasSize.x * 0.96f - 2 * offset.x) / cellWidth));
  // The extra half row makes room for the raised columns.
  const Vec2 size(cellWidth * cellSizeX + 2 * offset.x, cellHeight * (cellSizeY + 0.5f) + 2 * offset.y);
  ui::Box::Of(node()).SetSize(size);
  zeroOddPos = offset + Vec2(cellWidth / 2 - size.x / 2, cellHeight / 2 - size.y / 2);
  zeroEvenPos = {zeroOddPos.x, offset.y + cellHeight - size.y / 2};
  // Later games find the grid already allocated and emptied by GameClear, so the sockets are laid
  // once.
  if (dots.empty()) {
    dots.assign(cellSizeX, std::vector<Ref<Dot>>(cellSizeY));
    for (int x = 0; x < cellSizeX; ++x)
      for (int y = 0; y < cellSizeY; ++y)
        ui::AddImage(*cellsParent, "Socket", "hex_link/socket")
            .Size(cellHeight * 1.02f, cellHeight * 1.02f)
            .At(CellCenter(x, y))
            .Touchable(false);
  }

  tipStatus = TIPSTATUS::NONE;
  ClearTipStatus();
  ClearUndo();
  isGuide = GameUser::Instance().guideStep < 4;
  if (isGuide) {
    GuideFill();
    gamePanel->ShowTipBar(false);
  } else {
    AudioSystem::playEffect(Res::SFX_PAGE_FLIP_MORE);
    gamePanel->ShowTipBar(true);
    FillDots(true);
  }
  // A step of no time places the pieces and the guide hand at once instead of on the next frame.
  Step(0);
}

void GameHexa::GameClear(bool isRemove) {
  guideDot.clear();
  for (auto& column : dots) {
    for (Ref<Dot>& dot : column) {
      if (dot) dot->Clear(isRemove);
      dot = {};
    }
  }
  // The grid's dots are hidden by now, so this finds the ones still in flight outside it.
  for (const Ref<Dot>& flying : ActiveChildren<Dot>(*dotsParent)) flying->Clear(isRemove);
  ClearLine(isRemove, -1);
}

// Stops the tweens of the shown dots, so an animation that must survive has to start after this
// call.
void GameHexa::ClearTipStatus() {
  tipStatus = TIPSTATUS::NONE;
  for (const Ref<Dot>& dot : ActiveChildren<Dot>(*dotsParent)) dot->StopTip();
  Base::ShowPowerBar();
}

void GameHexa::ClearUndo() {
  undoDotList.reset();
  undoDotTarget.reset();
  undoScore = 0;
}

// Takes a dot from the pool, or builds one, and sends it from `startPos` to its cell. The caller
// must store it in `dots`. Activation comes before UpdatePos, because OnEnable clears the movement
// fields.
Dot& GameHexa::NewDot(int numberLevel, int x, int y, Vec2 startPos) {
  Ref<Dot> dot;
  while (!dot && !cacheDots.empty()) {
    dot = cacheDots.front();
    cacheDots.pop_front();
  }
  if (!dot) dot = AddDot(*dotsParent, *this, cellWidth);
  dot->mPos = {x, y};
  dot->node().SetActive(true);
  dot->node().SetLocalScale(1);
  dot->UpdateNumLevel(numberLevel);
  dot->node().SetLocalPosition(startPos);
  dot->UpdatePos(0, {}, false);
  return *dot;
}

Line& GameHexa::NewLine(Dot& dot) {
  Ref<Line> line;
  while (!line && !cacheLines.empty()) {
    line = cacheLines.front();
    cacheLines.pop_front();
  }
  if (!line) line = AddLine(*linesParent, *this, cellWidth * 0.3f);
  line->UpdateNumLevel(dot.numberLevel);
  line->linkDots = {dot};
  line->targetPos = Vec2(dot.node().localPosition());
  line->node().SetActive(true);
  // Places the line at once, so a pooled one does not show where it last lay.
  line->InvokeUpdate(0);
  linkLines.push_back(line);
  return *line;
}

void GameHexa::RecycleDot(Dot& dot) {
  // A dot cleared twice must not enter the pool twice, or two cells would be given the same dot.
  if (std::ranges::find(cacheDots, Ref<Dot>(dot)) == cacheDots.end()) cacheDots.push_back(dot);
}

void GameHexa::RecycleLine(Line& line) {
  if (std::ranges::find(cacheLines, Ref<Line>(line)) == cacheLines.end()) cacheLines.push_back(line);
}

// Removes lines from the newest end, at most `maxNum` of them; a negative value removes them all.
void GameHexa::ClearLine(bool isRemove, int maxNum) {
  for (int removed = 0; !linkLines.empty() && (maxNum < 0 || removed < maxNum); ++removed) {
    if (linkLines.back()) linkLines.back()->Clear(isRemove);
    linkLines.pop_back();
  }
}

// Drops the dots of each column into the gaps below, then adds new ones from above. With 6 rows
// and rows 1 and 2 empty, the dots of rows 3, 4 and 5 move to 1, 2 and 3, and new dots for rows 4
// and 5 start at the heights of rows 7 and 8.
void GameHexa::FillDots(bool firstFill) {
  if (!isGuide) gamePanel->ShowTipBar(true);
  const GameUser& user = GameUser::Instance();
  // A saved board that does not fit this one, or holds levels that cannot be, is not restored.
  Grid saved(cellSizeX, cellSizeY);
  const bool restore = firstFill && !user.lastGames.empty() && saved.Restore(user.lastGames);
  if (firstFill && !user.lastGames.empty() && !restore)
    LogWarning("The saved hex board ({} cells) does not fit; starting a fresh one", user.lastGames.size());
  const int range =
      RefillLevels(nowMaxLv, cellSizeX, cellSizeY, BrennicAdsInstance::Instance().adData.gameExtraLevel);
  int mostMoved = 0;
  for (int x = 0; x < cellSizeX; ++x) {
    int order = 0, born = 0;
    for (int y = 0; y < cellSizeY; ++y) {
      if (dots[x][y]) continue;
      Ref<Dot> moved;
      for (int above = y + 1; above < cellSizeY && !moved; ++above) {
        if (!dots[x][above]) continue;
        moved = dots[x][above];
        dots[x][above] = {};
      }
      if (!moved) {
        int level = rng::Range(0, range);
        if (restore) {
          level = saved.at({x, y});
          // Restored levels count as already reached, so making them again is not celebrated as
          // new.
          nowMaxLv = std::max(nowMaxLv, level);
        }
        moved = NewDot(level, x, y, CellCenter(x, cellSizeY + ++born));
      }
      dots[x][y] = moved;
      moved->mPos = {x, y};
      moved->UpdatePos(0.1f * order++, {}, false);
    }
    mostMoved = std::max(mostMoved, order);
  }
  // Covers the staggered starts of the busiest column: five moving dots add 0.62 s. It adds to a
  // hold still running, and its expiry triggers CheckEnd.
  holdTouchTim += 0.1f * mostMoved + 0.12f;
}

void GameHexa::GuideDotClear() {
  for (const Ref<Dot>& dot : guideDot) {
    if (!dot) continue;
    // The slot is emptied only if it still holds this dot; otherwise another dot would be lost
    // from the grid.
    if (InPlace(*dot)) dots[dot->mPos.x][dot->mPos.y] = {};
    dot->Clear(false);
  }
  guideDot.clear();
}

// Lays out the tutorial step given by guideStep. The order of `plan` matters, since guideDot keeps
// it and the guide hand traces it.
void GameHexa::GuideFill() {
  guideWaiting_ = false;
  GuideDotClear();
  const int X = cellSizeX, h = X / 2, r = cellSizeY / 2;
  std::vector<std::pair<Cell, int>> plan;
  switch (GameUser::Instance().guideStep) {
    case 0: {
      const int column = X % 2 == 0 ? h - 1 : h;
      plan = {{{column, r + 1}, 0}, {{column, r}, 0}};
      break;
    }
    case 1: plan = {{{h - 1, r}, 0}, {{h, r}, 0}, {{h + 1, r}, 1}}; break;
    case 2: {
      const int first = X > 5 ? 1 : 0;
      for (int i = 0; i < 4; ++i) plan.push_back({{first + i, r}, 0});
      break;
    }
    default: {
      const int levels[] = {0, 0, 0, 1, 2};
      for (int i = 0; i < 5; ++i) plan.push_back({{X - 5 + i, r}, levels[i]});
      break;
    }
  }
  for (const auto& [cell, level] : plan) {
    // Cells off a narrow board are skipped: with 4 columns the last layout would begin at column
    // -1.
    if (!Grid(cellSizeX, cellSizeY).Contains(cell)) continue;
    Dot& dot = NewDot(level, cell.x, cell.y, CellCenter(cell.x, cell.y));
    dot.PlayBornScale(0);
    dots[cell.x][cell.y] = dot;
    guideDot.push_back(dot);
  }
  guideMvTime = 0;
  needGuideHand = true;
}

void GameHexa::OnTouched(int, TouchBaseType touchType, Vec3 screenPoint) {
  if (inputHeld()) return;
  const Vec2 point = ToBoard(Vec2(screenPoint));
  switch (touchType) {
    case TouchBaseType::TouchBegan: StartTouch(point); break;
    case TouchBaseType::TouchMove: HoldTouch(point); break;
    case TouchBaseType::TouchFinished: EndTouch(point); break;
  }
}

void GameHexa::StartTouch(Vec2 point) {
  // Real time, so that a changed game speed does not alter what EndTouch accepts as a tap.
  touchTime = timing::Now(Clock::Real);
  gamePanel->emptyTouchTime = 0;
  if (tipStatus == TIPSTATUS::REMOVE) return;
  ClearLine(false, -1);
  const auto cell = CellAt(point);
  if (!cell) return;
  Dot& dot = *dots[cell->x][cell->y];
  needGuideHand = false;
  dot.PlayWave(0);
  Line& line = NewLine(dot);
  line.targetPos = point;
  nowLinkLv = maxLinkLv = dot.numberLevel;
  AudioSystem::playEffect(fmt::format("{}1", Res::SFX_DOT_HEAD));
}

// Going back to an earlier dot of the chain shortens it, and reaching a linkable neighbour extends
// it. Otherwise just the free end follows the finger.
void GameHexa::HoldTouch(Vec2 point) {
  if (tipStatus == TIPSTATUS::REMOVE || linkLines.empty()) return;
  const auto cell = CellAt(point);
  if (cell) {
    const Ref<Dot> dot = dots[cell->x][cell->y];
    const Vec2 gap = point - Vec2(dot->node().localPosition());
    // The finger must be within about 0.447 of a cell width of the dot, the root of 0.2, so
    // passing near a cell's corner does not link it.
    if (glm::dot(gap, gap) <= 0.2f * cellWidth * cellWidth) {
      const auto onChain = std::ranges::find_if(
          linkLines, [&](const Ref<Line>& line) { return line->linkDots.front() == dot; });
      const Ref<Dot> last = linkLines.back()->linkDots.front();
      if (onChain != linkLines.end() && dot != last) {
        const int k = static_cast<int>(onChain - linkLines.begin());
        // Keeps the lines up to and including k: in a chain of 5, going back to index 1 removes 5
        // - 1 - 1 = 3 and leaves 2.
        ClearLine(false, static_cast<int>(linkLines.size()) - k - 1);
        Line& line = *linkLines.back();
        // The line now last loses its end dot and becomes the free one again.
        line.linkDots.resize(1);
        nowLinkLv = line.numberLevel;
        maxLinkLv = linkLines.size() >= 2 ? nowLinkLv + 1 : nowLinkLv;
        // The sound number wraps after 14: 13 lines play number 14, and 14 lines play number 1.
        AudioSystem::playEffect(fmt::format("{}{}", Res::SFX_DOT_HEAD, linkLines.size() % 14 + 1));
      } else if (dot != last && onChain == linkLines.end() &&
                 MayLink(dot->numberLevel, nowLinkLv, maxLinkLv) &&
                 Grid::AreNeighbours(last->cell(), dot->cell())) {
        dot->PlayWave(0);
        // The old line is closed before NewLine appends another, as back() would then be the new
        // one.
        linkLines.back()->linkDots.push_back(dot);
        NewLine(*dot);
        nowLinkLv = dot->numberLevel;
        maxLinkLv = dot->numberLevel + 1;
        AudioSystem::playEffect(fmt::format("{}{}", Res::SFX_DOT_HEAD, linkLines.size() % 14 + 1));
      }
    }
  }
  linkLines.back()->targetPos = point;
}

void GameHexa::EndTouch(Vec2 point) {
  if (tipStatus == TIPSTATUS::REMOVE) {
    const auto cell = CellAt(point);
    // A press longer than 0.2 s, or a release over no dot, removes nothing and leaves the mode on.
    if (timing::Now(Clock::Real) - touchTime > 0.2 || !cell) return;
    Dot& dot = *dots[cell->x][cell->y];
    AudioSystem::playEffect(Res::SFX_BTN);
    Cancel(&GameHexa::GameFinish);
    // A list without a target marks a removal, which TipUndo restores differently from a merge.
    undoDotTarget.reset();
    undoDotList = std::vector<SimpleDot>{{dot.numberLevel, dot.mPos}};
    undoScore = 0;
    holdTouchTim = 0.2f;
    // Must come before PlayGoneScale, whose shrinking it would stop, leaving the dot out of the
    // pool.
    ClearTipStatus();
    dots[cell->x][cell->y] = {};
    dot.PlayGoneScale(0);
    FillDots(false);
    RewardScriptableObject::SetTipRemoveCount(RewardScriptableObject::tipRemoveCount() - 1);
    gamePanel->UpdateTipStatus1();
    return;
  }
  // There is one line per linked dot, so two lines are the shortest chain that merges.
  if (linkLines.size() >= 2) {
    MergeChain();
  } else {
    needGuideHand = true;
  }
  ClearLine(false, -1);
}

// Joins the chain into its last dot, whose level follows from the sum of all the numbers. The
// other dots leave the grid at once but stay visible while they glide into it.
void GameHexa::MergeChain() {
  holdTouchTim += 0.1f;
  // The last line is the free one; the chain's dots are the starts of the lines.
  std::vector<Ref<Dot>> chain;
  for (const Ref<Line>& line : linkLines) chain.push_back(line->linkDots.front());
  Dot& target = *chain.back();
  if (!isGuide) {
    undoDotTarget = SimpleDot{target.numberLevel, target.mPos};
    undoDotList = std::vector<SimpleDot>{};
  }
  AudioSystem::playEffect(Res::SFX_PAGE_FLIP);
  std::int64_t sum = target.number;
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    Dot& dot = *chain[i];
    // Recorded before mPos is overwritten with the target's cell.
    if (!isGuide) undoDotList->push_back({dot.numberLevel, dot.mPos});
    dots[dot.mPos.x][dot.mPos.y] = {};
    // The target stays in guideDot, so the next tutorial step clears it away.
    std::erase(guideDot, chain[i]);
    dot.mPos = target.mPos;
    dot.UpdatePos(0, target.node(), false);
    sum += dot.number;
  }
  const int level = std::min(MergedLevel(sum), kTopLevel);
  target.UpdateNumLevel(level);
  target.PlayWave(0);
  if (mergeSparkles) mergeSparkles->PlayAt(target.node().position());
  if (level > nowMaxLv) {
    nowMaxLv = level;
    target.PlayTipScale(0, false, 1.5f);
    AudioSystem::playEffect(Res::SFX_NEW_LEVEL);
    if (nowMaxLv >= BrennicAdsInstance::Instance().adData.gameAdLevel) gamePanel->DelayNgs(0.36f);
  }
  if (isGuide) {
    GameUser& user = GameUser::Instance();
    if (++user.guideStep > 3) {
      needGuideHand = false;
      isGuide = false;
      gamePanel->UpdateGuideHand(false, {0, 0});
      // The lesson's last number stays and falls into the first real board.
      user.Save();
      AudioSystem::playEffect(Res::SFX_PAGE_FLIP_MORE);
      gamePanel->ShowTipBar(true);
    } else {
      // No other chain until the next step is laid out.
      guideWaiting_ = true;
      After(1s, &GameHexa::GuideFill);
      // Tutorial merges before the last one neither score nor refill the board.
      return;
    }
  }
  gamePanel->AddScore(sum);
  // Kept negative, so TipUndo can simply add it.
  undoScore = -sum;
  FillDots(false);
  if (tipStatus == TIPSTATUS::LIGHT) ClearTipStatus();
}

void GameHexa::TipLight() {
  tipStatus = TIPSTATUS::LIGHT;
  const Grid grid = Levels();
  for (int x = 0; x < cellSizeX; ++x) {
    for (int y = 0; y < cellSizeY; ++y) {
      const int level = grid.at({x, y});
      // Empty cells have a negative level and no dot to animate.
      if (level < 0) continue;
      const auto near = grid.Neighbours({x, y});
      if (std::ranges::any_of(near, [&](Cell c) { return grid.at(c) == level; }))
        dots[x][y]->PlayTipScale(0, true, 1.12f);
    }
  }
}

void GameHexa::TipRemove() {
  tipStatus = TIPSTATUS::REMOVE;
  for (const Ref<Dot>& dot : ActiveChildren<Dot>(*dotsParent))
    if (InPlace(*dot)) dot->PlayWarningShake();
}

// Makes room by pushing the dots from the record's row up by one, top first so that each slot is
// free. With 6 rows and a record in row 2, the dots of rows 2, 3 and 4 go to 3, 4 and 5, while the
// one in row 5 leaves the grid and is recycled when it arrives above the board.
void GameHexa::RestoreColumn(int x, const SimpleDot& record, float delay, bool fromMerge) {
  const int y = record.mPos.y;
  for (int row = cellSizeY - 1; row >= y; --row) {
    const Ref<Dot> dot = dots[x][row];
    if (!dot) continue;
    dots[x][row] = {};
    dot->mPos = {x, row + 1};
    const bool leaves = row + 1 >= cellSizeY;
    if (leaves) dot->mPos = {x, cellSizeY + 1};
    dot->UpdatePos(delay, {}, leaves);
    if (!leaves) dots[x][row + 1] = dot;
  }
  // After a merge the dot slides back out of the target's cell; after a removal it grows in its
  // own.
  const Vec2 start = fromMerge && undoDotTarget ? CellCenter(undoDotTarget->mPos.x, undoDotTarget->mPos.y)
                                                : CellCenter(x, y);
  Dot& born = NewDot(record.numberLevel, x, y, start);
  dots[x][y] = born;
  born.UpdatePos(delay, {}, false);
  if (fromMerge) {
    born.LowSiblingIndex();
  } else {
    born.PlayBornScale(delay);
  }
}

// Restores rows from the bottom up, which reverses the fall. If a target from row 3 fell to row 1
// because rows 1 and 2 were merged, restoring those two lifts it back to row 3 before the loop
// gets there to reset its level.
void GameHexa::TipUndo() {
  if (!HasUndo()) return;
  Cancel(&GameHexa::GameFinish);
  const bool fromMerge = undoDotTarget.has_value();
  float delay = 0;
  for (int x = 0; x < cellSizeX; ++x) {
    bool restored = false;
    for (int y = 0; y < cellSizeY; ++y) {
      if (undoDotTarget && undoDotTarget->mPos == IVec2(x, y) && dots[x][y]) {
        dots[x][y]->UpdateNumLevel(undoDotTarget->numberLevel);
        restored = true;
        continue;
      }
      for (const SimpleDot& record : *undoDotList) {
        if (record.mPos != IVec2(x, y)) continue;
        RestoreColumn(x, record, delay, fromMerge);
        restored = true;
      }
    }
    if (restored) delay += 0.1f;
  }
  // Three restored columns start at 0, 0.1 and 0.2 s, so the hold lasts at least 0.6 s.
  holdTouchTim = std::max(holdTouchTim, delay + 0.3f);
  RewardScriptableObject::SetTipUndoCount(RewardScriptableObject::tipUndoCount() - 1);
  gamePanel->AddScore(undoScore);
  ClearUndo();
}

// Rearranges the dots without changing their levels: sorted from highest to lowest, they are laid
// along SnakeOrder, so equal levels follow one another on that path. The undo records go first, as
// their cells no longer match.
void GameHexa::Revive() {
  ClearUndo();
  std::vector<Ref<Dot>> all;
  for (auto& column : dots)
    for (Ref<Dot>& dot : column)
      if (dot) all.push_back(std::exchange(dot, {}));
  std::ranges::stable_sort(all, std::greater<>(), [](const Ref<Dot>& dot) { return dot->numberLevel; });
  const auto order = SnakeOrder(cellSizeX, cellSizeY);
  for (size_t i = 0; i < all.size() && i < order.size(); ++i) {
    const Cell cell = order[i];
    dots[cell.x][cell.y] = all[i];
    all[i]->mPos = {cell.x, cell.y};
    all[i]->UpdatePos(0, {}, false);
  }
  status = PLAYSTATUS::RUN;
  holdTouchTim = 0.2f;
}

void GameHexa::CheckEnd(bool) {
  const Grid grid = Levels();
  if (grid.HasMove()) return;
  int k = 0;
  for (const Cell cell : SnakeOrder(cellSizeX, cellSizeY)) {
    if (const Ref<Dot>& dot = dots[cell.x][cell.y]) dot->PlayTipScale(0.02f * k++, false, 1.5f);
  }
  // Waits for the ripple of pulses: 42 dots give 0.36 + 0.84 = 1.2 s. An undo or a removal in that
  // time cancels the finish.
  After(Seconds(0.36f + 0.02f * k), &GameHexa::GameFinish);
}

void GameHexa::GameFinish() {
  // Whatever happened since the end was found, the board is the judge.
  if (Levels().HasMove()) return;
  if (status != PLAYSTATUS::RUN) {
    // The end cannot be shown while the game is not running, so Resume has the board checked
    // again.
    recheckOnResume_ = true;
    return;
  }
  status = PLAYSTATUS::STOP;
  gamePanel->GameFinish();
}

void GameHexa::Resume() {
  status = PLAYSTATUS::RUN;
  // Step calls CheckEnd when a hold runs out, so a short one is set; a longer one is kept.
  if (std::exchange(recheckOnResume_, false)) holdTouchTim = std::max(holdTouchTim, 0.05f);
}

void GameHexa::OnFrame() { Step(timing::Delta()); }

void GameHexa::Step(float dt) {
  if (status == PLAYSTATUS::NONE) return;
  if (holdTouchTim > 0) {
    holdTouchTim -= dt;
    if (holdTouchTim <= 0) {
      // A negative rest would shorten the next hold that is added to it.
      holdTouchTim = 0;
      if (!isGuide && status == PLAYSTATUS::RUN) CheckEnd(false);
    }
  }
  // Touch goes before the pieces, so a line reaches the finger's new position in the same frame.
  touchBase->InvokeUpdate(dt);
  onInvokeScaleUpdate(dt);
  onInvokeUnscaleUpdate(timing::Delta(Clock::Real));
  UpdateGuideHand(dt);
}

void TouchBase::InvokeUpdate(float) {
  const bool blocked = HexaPuzzleUIManager::TouchesBlocked() || !shell::GatesOpen() || shell::PausedForAd() ||
                       shell::IsPointerOverUIObject();
  // Leaves touchStarted as it is: a finger lifted while blocked is reported as finished once the
  // block ends.
  if (blocked) return;
  if (input::PointerHeld() || input::PointerDown()) {
    // A pointer already held when the block ends has had no start reported, so its first event
    // counts as one.
    const bool began = input::PointerDown() || !touchStarted;
    touchStarted = true;
    TouchEvent(began ? TouchBaseType::TouchBegan : TouchBaseType::TouchMove,
               Vec3(input::PointerPosition(), 0));
  } else if (touchStarted) {
    touchStarted = false;
    TouchEvent(TouchBaseType::TouchFinished, Vec3(input::PointerPosition(), 0));
  }
}

Ref<Node> TouchBase::AddTouchPoint(Vec3 pos) {
  if (!touchPoint) return {};
  Node& marker = Spawn(touchPoint, node());
  marker.SetLocalPosition({pos.x, pos.y, -9});
  return marker;
}

// Leads the hand along the dots of the tutorial step, giving each of n dots a share of 1.6 / n
// seconds. With 4 dots a share is 0.4 s: at 0.5 s, i is 2 and f 0.25, a quarter of the way from
// the second dot to the third.
void GameHexa::UpdateGuideHand(float dt) {
  if (!isGuide) return;
  std::vector<Ref<Dot>> path;
  for (const Ref<Dot>& dot : guideDot)
    if (dot) path.push_back(dot);
  if (!needGuideHand || guideWaiting_ || path.size() < 2) {
    gamePanel->UpdateGuideHand(false, {0, 0});
    return;
  }
  float t = std::min(guideMvTime, 1.6f);
  const int n = static_cast<int>(path.size());
  const float s = 1.6f / n;
  const int i = std::max(static_cast<int>(std::ceil(t / s)), 1);
  if (i < n) {
    const float f = std::clamp(t / s - i + 1, 0.0f, 1.0f);
    const Vec2 from(path[i - 1]->node().localPosition()), to(path[i]->node().localPosition());
    gamePanel->UpdateGuideHand(true, from + (to - from) * f);
  } else {
    // The last share has no dot to lead to, so the hand starts over.
    t = 0;
  }
  guideMvTime = t + dt;
}

}  // namespace kk::hex_link
