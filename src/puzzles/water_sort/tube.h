#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core.h"
#include "engine/render/sprite_renderer.h"
#include "puzzles/water_sort/levels.h"

namespace kk::water_sort {

class LevelManager;

/// One band of one colour in a tube. Its sprite grows upwards from the band's own position; the lowest
/// band of a tube also draws the rounded, shaded bottom of the liquid.
class Liquid final : public Component {
 public:
  Ref<SpriteRenderer> _renderer;
  Ref<SpriteRenderer> _bottomRenderer;
  /// The height of the rounded bottom.
  float _bottomRendererSize = 0.25f;
  /// The height of one unit, in the tube's units.
  float _unitSize = 0.5f;
  /// The liquid's colours, by id; the band's template fills it.
  std::vector<Color> _groupColors;

  int GroupId() const { return _groupId; }
  /// Colours both sprites. Throws for an id outside `_groupColors`.
  void SetGroupId(int id);
  bool IsBottomLiquid() const { return _isBottomLiquid; }
  /// Draws the band again for its new place in the stack.
  void SetIsBottomLiquid(bool bottom);
  float Value() const { return _value; }
  void SetValue(float value);
  float Size() const { return _value * _unitSize; }

  /// Draws the band `height` high. Only an upright bottom band of more than 0.9 units shows the rounded
  /// bottom, below its main sprite; leaning, the liquid lies level and the glass's hollow shapes it.
  void Shape(float height, bool upright);

 private:
  int _groupId = 0;
  float _value = 0;
  bool _isBottomLiquid = false;
};

enum class Hint { Put = 0, Drop = 1 };

/// A glass tube: a stack of bands, bottom first, that holds four units. It lifts when chosen, and pours
/// into another tube by flying beside it and tilting.
class Holder final : public Component {
 public:
  int _maxValue = kCapacity;
  /// Makes one band.
  Template _liquidPrefab;
  /// Where bands go; its origin is the inside of the tube's bottom. It is kept inside the glass.
  Ref<Node> _content;
  Ref<Node> _leftSideDeliverPoint;
  Ref<Node> _rightSideDeliverPoint;
  /// Beside and above the target, where the pouring tube waits before it tilts.
  Vec2 _transferNearOffset{1.1f, 1.6f};
  /// A world-aligned stream, shown while pouring.
  Ref<SpriteRenderer> _liquidLine;
  /// The gap between stacked bands; none, where the liquid is one body.
  float dornwick_offSet = 0;
  Ref<Node> hintObject;
  Ref<Node> putObject;
  Ref<Node> dropObject;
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

  const std::vector<Ref<Liquid>>& Liquids() const { return _liquids; }
  Ref<Liquid> TopLiquid() const { return _liquids.empty() ? Ref<Liquid>() : _liquids.back(); }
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
  /// Where the next band goes, in world space. Each call on a tube that holds more than a unit counts
  /// one more gap of `dornwick_offSet`.
  Vec2 GetTopPoint();
  /// The surface of the liquid, in world space, where a stream poured in meets it.
  Vec2 SurfacePoint() const;

  bool IsFront() const { return _isFront; }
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

  std::vector<Ref<Liquid>> _liquids;
  RoutineHandle _moveCoroutine;
  bool _isFront = false;
  /// The gaps that `GetTopPoint` has counted; it only grows.
  float _count = 0;
  /// The tube this one is pouring into, until it is back in its place.
  Ref<Holder> pourTarget_;
  Ref<SpriteRenderer> surface_;
  Quat restackedAt_ = kNoRotation;
};

}  // namespace kk::water_sort
