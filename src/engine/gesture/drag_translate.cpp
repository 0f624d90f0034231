/*
 * Collects finger movement as a debt in world space and pays it off by moving the node, at once or
 * gradually with a lag. Position limits on the same node are applied straight after each move and
 * again late in the frame.
 */
#include "engine/gesture/drag_translate.h"

#include "engine/gesture/fingers.h"
#include "engine/gesture/selectable.h"
#include "engine/render/camera.h"

namespace kk {
namespace {

constexpr float kArrived = 1e-4f;

}  // namespace

void DragTranslate::OnFrame() {
  const Ref<Selectable> selectable = node().Get<Selectable>();
  // A game that takes the node out of the player's hand has its own plans for it.
  if (selectable && !selectable->selected()) return OnDisable();

  const Touch* touch = selectable ? selectable->touch() : gesture::FindTouch(std::nullopt);
  if (touch && touch->delta != Vec2(0)) {
    const Vec3 normal = planeNormal.value_or(Camera::Main()->node().forward());
    const auto from = gesture::PointOnPlane(touch->position - touch->delta, node().position(), normal);
    const auto to = gesture::PointOnPlane(touch->position, node().position(), normal);
    if (from && to) owed_ += (*to - *from) * sensitivity;
  }
  if (glm::length(owed_) < kArrived) return;

  // Pays off a share that depends on the time passed, so the trailing does not depend on the step
  // length. With a lag of 0.1s, a frame of 1/60s pays about 15% of what is owed; with game time
  // stopped it pays nothing and the debt waits.
  const Vec3 move = lag > 0 ? owed_ * (1 - std::exp(-timing::Delta() / lag)) : owed_;
  owed_ -= move;
  node().Translate(move, Space::World);
  if (const Ref<PositionLimits> limits = node().Get<PositionLimits>(); limits && limits->enabled())
    limits->Apply();
}

void PositionLimits::Apply() {
  const Vec3 clamped = Bounds{lower, upper}.Nearest(node().localPosition());
  // A position already within the box is not set again.
  if (clamped != node().localPosition()) node().SetLocalPosition(clamped);
}

PositionLimits& PositionLimits::Limit(int axis, float low, float high) {
  lower[axis] = low;
  upper[axis] = high;
  return *this;
}

}  // namespace kk
