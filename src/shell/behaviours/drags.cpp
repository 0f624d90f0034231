/*
 * Moves nodes with the pointer in two families, OffsetDrag and DragRelay. Both store the gap
 * between node and pointer at the press and add it back during the drag, so the node doesn't jump
 * to the finger. The classes derived from OffsetDrag wrap its handlers to limit the path or to
 * hold the physics body still. A press must come before a drag, since the drag relies on the
 * stored offset.
 */
#include "shell/behaviours/drags.h"

#include <utility>

#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"

namespace kk::shell {
namespace {

constexpr Rect kStoneGarden{{-3.7f, -8}, {3.7f, 6}};
constexpr Vec2 kStoneGravity{0, -9.1f};
constexpr Rect kRail{{-2.4f, -3.4f}, {2.4f, -3.4f}};

}  // namespace

Vec3 DragRelay::PointerPoint() const {
  const Ref<Camera> camera = Camera::Main();
  // With no main camera the node's own position stands in, so a press then stores an offset of
  // zero.
  return camera ? camera->ScreenToWorld(input::PointerPosition(), screenPoint.z) : node().position();
}

void DragRelay::OnPress() {
  offset = node().position() - PointerPoint();
  if (node().name() == kGrip) Relay(Phase::Press);
  ActionDownEvent();
}

void DragRelay::OnDrag() {
  const Vec3 point = PointerPoint();
  if (node().name() == kGrip) {
    Relay(Phase::Drag);
    // The flag is tested and cleared before the new position is set below, so this frame's move is
    // reported by the next drag call.
    if (node().changed()) {
      GripMoved();
      node().ClearChanged();
    }
    node().SetPosition(point + offset);
  } else if (node().name() == kCube) {
    if (const Ref<Node> parent = node().parent()) CarryParent(*parent, point);
  }
  ActionMoveEvent();
}

void DragRelay::OnRelease() {
  if (node().name() == kGrip) Relay(Phase::Release);
  ActionUpEvent();
}

Vec3 OffsetDrag::PointerInWorld() const {
  return Camera::Main()->ScreenToWorld(input::PointerPosition(), screenPoint.z);
}

void OffsetDrag::OnPress() {
  TakeHold();
  device::SetCursorVisible(false);
  ActionDownEvent();
}

void OffsetDrag::OnRelease() {
  device::SetCursorVisible(true);
  ActionUpEvent();
}

void OffsetDrag::OnDisable() { device::SetCursorVisible(true); }

void OffsetDrag::OnDrag() {
  node().SetPosition(HeldPosition());
  ActionMoveEvent();
}

// Outside the stone scene the touches call the base handlers by name. The overrides of the pointer
// callbacks do nothing there, so a touch on the node itself isn't handled twice.
void Drag::OnFrame() {
  if (isStoneScene) return;
  for (const Touch& touch : input::Touches()) {
    if (touch.phase == TouchPhase::Began) OffsetDrag::OnPress();
    if (touch.phase == TouchPhase::Moved) OffsetDrag::OnDrag();
    // A finger taken away, by a pause or a panel that opens over the game, lets go as a lifted one does.
    if (touch.lifted()) OffsetDrag::OnRelease();
  }
}

void Drag::OnPress() {
  if (isStoneScene) TakeHold();
}

void Drag::OnDrag() {
  // Holds the stone inside the garden: a target at x 5, y 0 ends at x 3.7, y 0. A stone's drag
  // raises no events and leaves the cursor alone.
  if (isStoneScene) node().SetPosition(kStoneGarden.Nearest(HeldPosition()));
}

void Drag3::OnPress() {
  Name = node().name();
  OffsetDrag::OnPress();
}

void Drag3::OnDrag() {
  OffsetDrag::OnDrag();
  // Both corners of the rail share y -3.4, so the nearest point fixes the height and limits x to
  // between -2.4 and 2.4. A node dragged to (3, 1) lands on (2.4, -3.4).
  const Vec3 onRail = WithZ(kRail.Nearest(node().position()), 0);
  node().SetPosition(onRail);
  node().child(0).SetPosition(onRail);
}

void Drag4::OnPress() {
  // Kinematic before the base handler runs, so forces don't pull the body away from the pointer
  // and listeners to ActionDownEvent already find it held.
  node().Get<Body2D>()->kinematic = held_ = true;
  OffsetDrag::OnPress();
}

void Drag4::OnRelease() {
  node().Get<Body2D>()->kinematic = held_ = false;
  OffsetDrag::OnRelease();
}

void Drag4::OnDisable() {
  // Touches the body only if a press is still open; one that the scene made kinematic and nobody
  // holds stays as it is.
  if (std::exchange(held_, false)) node().Get<Body2D>()->kinematic = false;
  OffsetDrag::OnDisable();
}

void DragTheStone::OnStart() { node().With<SceneGravity2D>(kStoneGravity); }

}  // namespace kk::shell
