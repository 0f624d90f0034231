#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/physics/pick.h"

/// Objects that a finger carries.
namespace kk::shell {

/// Carries its node with the pointer, keeping the offset at which it was taken.
class OffsetDrag : public Component, public PointerListener {
 public:
  /// Its z is the depth in front of the camera at which the pointer is placed.
  Vec3 screenPoint{0};
  /// From the pointer to the node, as it was taken.
  Vec3 offset{0};
  Event<> ActionDownEvent, ActionMoveEvent, ActionUpEvent;

 protected:
  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override;
  /// A drag cut short, by leaving the scene say, gives the cursor back.
  void OnDisable() override;

  void TakeHold() { offset = node().position() - PointerInWorld(); }
  Vec3 HeldPosition() const { return PointerInWorld() + offset; }

 private:
  Vec3 PointerInWorld() const;
};

/// Follows any touch anywhere on the screen; or, as a stone, a press on itself, within the stone garden.
class Drag final : public OffsetDrag {
 public:
  bool isStoneScene = false;

 private:
  void OnFrame() override;
  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override {}
};

/// Slides along a horizontal rail, with its first child.
class Drag3 final : public OffsetDrag {
 public:
  /// The name of the node, noted at each press.
  std::string Name;
  // Kept for the scenes that set them; the rail needs none of them.
  Vec3 DefPos{0};
  bool CHanges = false;
  float x = 0;

 private:
  void OnPress() override;
  void OnDrag() override;
};

/// Takes its 2D body out of the simulation while it is held.
class Drag4 final : public OffsetDrag {
  void OnPress() override;
  void OnRelease() override;
  /// Switched off while held, it lets the body go as a release does.
  void OnDisable() override;

  bool held_ = false;
};

/// Gives the stone garden its gravity.
class DragTheStone final : public Component {
  void OnStart() override;
};

/// A drag told by its node's name: a grip named "bubble1" is carried with the pointer, hands its press, drag
/// and release on to the object "handle" and answers its own moves; a node named "Cube" carries its parent;
/// any other moves nothing. How the grip hands them on and what a move sets going are the game's.
class DragRelay : public Component, public PointerListener {
 public:
  static constexpr char kGrip[] = "bubble1";
  static constexpr char kCube[] = "Cube";
  static constexpr char kHandle[] = "handle";

  /// Its z is the depth in front of the camera at which the pointer is placed.
  Vec3 screenPoint{0};
  /// From the pointer to the node, as it was taken.
  Vec3 offset{0};
  Event<> ActionDownEvent, ActionMoveEvent, ActionUpEvent;

 protected:
  enum class Phase { Press, Drag, Release };

  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override;

  /// Hands a phase of the grip's drag on to "handle".
  virtual void Relay(Phase phase) = 0;
  /// The grip has moved since the last frame of the drag.
  virtual void GripMoved() {}
  /// Puts the cube's parent where the pointer's `point` in the world takes it.
  virtual void CarryParent(Node& parent, Vec3 point) { parent.SetPosition(point + offset); }

  /// The pointer in the world, at the depth of `screenPoint`.
  Vec3 PointerPoint() const;
};

/// A marker that a fidget scene may carry; it does nothing of itself.
class DragBoundsForFidget final : public Component {};

}  // namespace kk::shell
