#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core.h"
#include "engine/particles/particle_system.h"
#include "puzzles/hex_link/dots.h"
#include "puzzles/hex_link/rules.h"

namespace kk::hex_link {

class GamePanel;

enum class PLAYSTATUS { NONE, RUN, STOP };
enum class TIPSTATUS { NONE, LIGHT, REMOVE };
enum class TouchBaseType { TouchBegan, TouchMove, TouchFinished };
enum class ArrowType { Null, Up, Right, Down, Left };

/// Turns the primary pointer into begin, move and finish events for the board. Frames over the interface,
/// or while the scene holds touches, are dropped whole, a release included: it comes on the next free frame.
/// A long tap and a swipe have callbacks of their own, which the board's poll never raises.
class TouchBase final : public Component {
 public:
  using OnTouched = std::function<void(int index, TouchBaseType touchType, Vec3 point)>;
  using OnLongTap = std::function<void(TouchBaseType touchType, Vec3 point)>;
  using OnGesture = std::function<void(TouchBaseType touchType, ArrowType arrowType, Vec3 point)>;

  /// A marker for a touch, shown by `AddTouchPoint`.
  Template touchPoint;
  bool touchStarted = false;
  Vec3 cachePoint{0}, additionLen{0};
  float additionTime = 0;

  void RegistTouchFunc(OnTouched onTouched) { onTouched_ = std::move(onTouched); }
  void RegistLongTapFunc(OnLongTap onLongTap) { onLongTap_ = std::move(onLongTap); }
  void RegistArrowTapFunc(OnGesture onGesture) { onGesture_ = std::move(onGesture); }
  void ActiveOnTouched(int index, TouchBaseType type, Vec3 point) {
    if (onTouched_) onTouched_(index, type, point);
  }
  void ActiveOnLongTap(TouchBaseType type, Vec3 point) {
    if (onLongTap_) onLongTap_(type, point);
  }
  void ActiveOnGesture(TouchBaseType type, ArrowType arrow, Vec3 point) {
    if (onGesture_) onGesture_(type, arrow, point);
  }
  void TouchEvent(TouchBaseType type, Vec3 point) { ActiveOnTouched(0, type, point); }
  /// Shows a touch marker at that point of the board, in front of the dots.
  Ref<Node> AddTouchPoint(Vec3 pos);
  /// The poll, called by the board's frame step.
  void InvokeUpdate(float timDelta);

 private:
  OnTouched onTouched_;
  OnLongTap onLongTap_;
  OnGesture onGesture_;
};

/// A dot's level and cell, for the undo record.
struct SimpleDot {
  int numberLevel = 0;
  IVec2 mPos{0, 0};
};

/// The board: its cells, the chain under the finger, the tips and the undo record.
class GameHexa final : public Component {
 public:
  static inline Ref<GameHexa> main;
  /// Every frame, with the scaled and the real time step: the shown dots and lines move by the scaled one.
  Event<float> onInvokeUnscaleUpdate, onInvokeScaleUpdate;

  Ref<Node> dotsParent, linesParent, cellsParent;
  Ref<TouchBase> touchBase;
  Ref<GamePanel> gamePanel;
  /// Where the tutorial's hand is drawn.
  Ref<Node> guideHand;
  /// Thrown up where a chain folds into its last dot.
  Ref<ParticleSystem> mergeSparkles;

  Vec2 offset{20, 20};
  float cellHeight = 148;
  int cellSizeX = 0, cellSizeY = 0;
  /// Of the screen area the board may take.
  Vec2 canvasSize{1080, 1920};

  PLAYSTATUS status = PLAYSTATUS::NONE;
  float holdTouchTim = 0;
  double touchTime = 0;
  float cellWidth = 0;
  Vec2 zeroOddPos{0, 0}, zeroEvenPos{0, 0};
  int nowMaxLv = 3;
  int nowLinkLv = -1, maxLinkLv = -1;
  std::vector<std::vector<Ref<Dot>>> dots;
  std::vector<Ref<Line>> linkLines;
  /// The pools of hidden pieces, first in first out.
  std::deque<Ref<Dot>> cacheDots;
  std::deque<Ref<Line>> cacheLines;
  std::vector<Ref<Dot>> guideDot;
  float guideMvTime = 0;
  bool needGuideHand = true;
  bool isGuide = true;
  TIPSTATUS tipStatus = TIPSTATUS::NONE;
  std::optional<std::vector<SimpleDot>> undoDotList;
  std::optional<SimpleDot> undoDotTarget;
  std::int64_t undoScore = 0;

  void GameInit();
  void GameClear(bool isRemove);
  void ClearTipStatus();
  void ClearUndo();
  bool HasUndo() const { return undoDotList && !undoDotList->empty(); }
  void FillDots(bool firstFill);
  void GuideFill();
  void GuideDotClear();
  Dot& NewDot(int numberLevel, int x, int y, Vec2 startPos);
  Line& NewLine(Dot& dot);
  void RecycleDot(Dot& dot);
  void RecycleLine(Line& line);
  void ClearLine(bool isRemove, int maxNum);

  void OnTouched(int index, TouchBaseType touchType, Vec3 screenPoint);
  void StartTouch(Vec2 point);
  void HoldTouch(Vec2 point);
  void EndTouch(Vec2 point);

  void TipLight();
  void TipRemove();
  void TipUndo();
  void Revive();
  void CheckEnd(bool isTip);
  void GameFinish();

  /// The centre of a cell in the board's space; rows past the top are above the board.
  Vec2 CellCenter(int x, int y) const;
  /// The cell at a point of the board's space, if it holds a dot.
  std::optional<Cell> CellAt(Vec2 point) const;
  /// The levels on the board, -1 where a cell is empty.
  Grid Levels() const;
  /// Where the dot of a cell shows, in screen pixels; for tests and the hand.
  Vec2 ScreenPointOf(Cell cell) const;
  /// Every dot rests in its cell.
  bool Settled() const;
  /// Whether the dot holds the cell that it names, rather than flying out or into another dot.
  bool InPlace(const Dot& dot) const;
  bool inputHeld() const { return holdTouchTim > 0 || guideWaiting_ || status != PLAYSTATUS::RUN; }

 private:
  void OnCreate() override;
  void OnFrame() override;
  void Step(float dt);
  void UpdateGuideHand(float dt);
  void MergeChain();
  void RestoreColumn(int x, const SimpleDot& record, float delay, bool fromMerge);
  Vec2 ToBoard(Vec2 screenPoint) const;

  /// Set between a tutorial step and the board of the next one.
  bool guideWaiting_ = false;
  bool recheckOnResume_ = false;

 public:
  /// A game whose end came while it was paused ends after the pause.
  void Resume();
};

}  // namespace kk::hex_link
