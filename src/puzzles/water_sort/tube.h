#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core.h"
#include "engine/render/sprite_renderer.h"
#include "puzzles/water_sort/levels.h"

namespace kk::water_sort {

class LevelManager;

/// One band of one colour in a tube. Its sprite grows upwards from the band's own position.
class Liquid final : public Component {
 public:
  Ref<SpriteRenderer> _renderer;
  /// The height of one unit, in the tube's units.
  float _unitSize = 0.5f;
  float width = 0.8f;

  int GroupId() const { return groupId_; }
  /// Throws for an id outside the colour table.
  void SetGroupId(int id);
  float Value() const { return value_; }
  void SetValue(float value);
  float Size() const { return value_ * _unitSize; }

 private:
  int groupId_ = 0;
  float value_ = 0;
};

enum class Hint { Put = 0, Drop = 1 };

/// A glass tube: a stack of bands, bottom first, that holds four units. It lifts when chosen, and pours
/// into another tube by flying beside it and tilting.
class Holder final : public Component {
 public:
  int _maxValue = kCapacity;
  /// Where bands go; its origin is the inside of the tube's bottom. It is kept inside the glass.
  Ref<Node> _content;
  Ref<Node> _leftSideDeliverPoint;
  Ref<Node> _rightSideDeliverPoint;
  /// Beside and above the target, where the pouring tube waits before it tilts.
  Vec2 _transferNearOffset{1.1f, 1.6f};
  /// A world-aligned stream, shown while pouring.
  Ref<SpriteRenderer> _liquidLine;
  Ref<Node> hintObject;
  Ref<Node> putObject;
  Ref<Node> dropObject;
  float _unitSize = 0.5f;
  /// The hollow that the liquid fills: its width, and its length from the inside of the bottom.
  float cavityWidth = 0.84f;
  float cavityLength = 2.52f;
  /// How far a band reaches across, so that it fills the hollow at any lean.
  float bandReach = 3.2f;

  Hint hint = Hint::Put;
  bool IsPending = false;
  bool Initialized = false;
  Vec2 PendingPoint{};
  Vec3 OriginalPoint{};

  const std::vector<Ref<Liquid>>& Liquids() const { return liquids_; }
  Ref<Liquid> TopLiquid() const { return liquids_.empty() ? Ref<Liquid>() : liquids_.back(); }
  int MAXValue() const { return _maxValue; }
  float CurrentTotal() const;
  /// Rounds halves to even, as a tube that is half-way through a pour.
  bool IsFull() const;
  /// Colour ids from the bottom up, one per unit.
  std::vector<int> Units() const;

  /// Fills a new tube with runs, or only takes its place again if it was filled before.
  void Init(const std::vector<LiquidData>& runs);
  /// Fills the tube from pairs of colour and amount.
  void Initailize(const std::vector<int>& colors, const std::vector<float>& amounts);
  void AddLiquid(int groupId, float value);
  /// The top of the stack, in world space.
  Vec2 GetTopPoint() const;

  /// Draws the tube over the others, as while it is lifted or pours.
  void SetIsFront(bool front);
  void StartPending();
  void ClearPending();
  void EnableHint();
  void HideHint();

  /// Lays the bands level in the world, each with its volume.
  void Restack();

  /// Flies beside `target`, tilts, pours, and comes back. `onLiquidTransferComplete` runs once the liquid
  /// has moved.
  Routine MoveAndTransferLiquid(Ref<Holder> target, std::function<void()> onLiquidTransferComplete);

  /// Moves in a straight line to `point` in 1 / `speed` seconds, in place of any move under way, then
  /// runs `onFinished`.
  RoutineHandle MoveTo(Vec3 point, float speed, std::function<void()> onFinished = {});
  void StopMoveIfAlready();
  /// A speed that covers `distance` at 5 units a second.
  static float GetSpeedForDistance(float distance) { return kLiftSpeed / std::max(distance, 0.001f); }

  /// Flies beside `target`, on the side it pours from, in at most a third of a second.
  Routine MoveNearToHolderForTransfer(Ref<Holder> target);
  /// Flies back to its place, and answers taps again.
  Routine ReturnToOriginalPoint();

 private:
  static constexpr float kLiftSpeed = 5;

  void OnFrame() override;
  void OnLateFrame() override;

  /// Whether a pour into `target` tips to the right, which it does towards a tube on the right, unless
  /// the tipped tube would then lean out of the picture.
  bool PoursToRight(const Holder& target) const;
  void SetTouchable(bool touchable);

  std::vector<Ref<Liquid>> liquids_;
  Ref<SpriteRenderer> surface_;
  Quat restackedAt_ = kNoRotation;
  RoutineHandle moveCoroutine_;
};

}  // namespace kk::water_sort
