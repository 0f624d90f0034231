#pragma once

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
  Event<> ActionDownEvent, ActionMoveEvent, ActionUpEvent;

 protected:
  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override { ActionUpEvent(); }

  void TakeHold() { offset_ = node().position() - PointerInWorld(); }
  Vec3 HeldPosition() const { return PointerInWorld() + offset_; }

 private:
  Vec3 PointerInWorld() const;

  Vec3 offset_{0};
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
  void OnDrag() override;
};

/// Takes its 2D body out of the simulation while it is held.
class Drag4 final : public OffsetDrag {
  void OnPress() override;
  void OnRelease() override;
};

/// Gives the stone garden its gravity.
class DragTheStone final : public Component {
  void OnStart() override;
};

}  // namespace kk::shell
