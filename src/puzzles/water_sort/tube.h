#pragma once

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
  Ref<SpriteRenderer> renderer;
  /// The height of one unit, in the tube's units.
  float unitSize = 0.5f;
  float width = 0.8f;

  int GroupId() const { return groupId_; }
  /// Throws for an id outside the colour table.
  void SetGroupId(int id);
  float Value() const { return value_; }
  void SetValue(float value);
  float Size() const { return value_ * unitSize; }

 private:
  int groupId_ = 0;
  float value_ = 0;
};

enum class Hint { Put = 0, Drop = 1 };

/// A glass tube: a stack of bands, bottom first, that holds four units. It lifts when chosen, and pours
/// into another tube by flying beside it and tilting.
class Holder final : public Component {
 public:
  int maxValue = kCapacity;
  /// Where bands go; its origin is the inside of the tube's bottom. It is kept inside the glass.
  Ref<Node> content;
  Ref<Node> leftLip;
  Ref<Node> rightLip;
  /// Beside and above the target, where the pouring tube waits before it tilts.
  Vec2 transferNearOffset{1.1f, 1.6f};
  /// A world-aligned stream, shown while pouring.
  Ref<SpriteRenderer> liquidLine;
  Ref<Node> hintObject;
  Ref<Node> putObject;
  Ref<Node> dropObject;
  float unitSize = 0.5f;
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
  int MAXValue() const { return maxValue; }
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

  void SetFront(bool front);
  void StartPending();
  void ClearPending();
  void EnableHint();
  void HideHint();

  /// Lays the bands level in the world, each with its volume.
  void Restack();

  /// Flies beside `target`, tilts, pours, and comes back. `onTransferred` runs once the liquid has moved.
  Routine MoveAndTransferLiquid(Ref<Holder> target, std::function<void()> onTransferred);

 private:
  void OnFrame() override;
  void OnLateFrame() override;

  Routine MoveTo(Vec3 point, float speed);
  void Place(Vec3 point) { node().SetPosition(point); }

  std::vector<Ref<Liquid>> liquids_;
  Ref<SpriteRenderer> surface_;
  Quat restackedAt_ = kNoRotation;
  RoutineHandle move_;
};

}  // namespace kk::water_sort
