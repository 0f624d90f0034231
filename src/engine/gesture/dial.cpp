/*
 * Turns a finger's movement around the node's centre into an angle. Each frame OnFrame projects
 * the touch's previous and current positions onto the dial's plane and passes the turn between
 * them to SetAngle, which clamps, rotates and reports.
 */
#include "engine/gesture/dial.h"

#include "engine/gesture/fingers.h"
#include "engine/input/input.h"

namespace kk {

void Dial::SetAngle(float degrees) {
  degrees = Clamp(degrees, lowest, highest);
  if (degrees == angle_) return;
  angle_ = degrees;
  // Built from the rest pose each time, so rounding does not pile up in the rotation. Before
  // OnCreate there is no rest pose, and the angle is kept to be applied there.
  if (rest_) node().SetLocalRotation(*rest_ * AngleAxis(angle_, axis));
  onTurned(angle_);
}

void Dial::OnCreate() {
  rest_ = node().localRotation();
  node().SetLocalRotation(*rest_ * AngleAxis(angle_, axis));
}

void Dial::OnFrame() {
  for (const Touch& touch : input::Touches()) {
    if (!finger_ && gesture::IsOn(node(), touch.start)) finger_ = touch.id;
  }
  const Touch* touch = finger_ ? gesture::FindTouch(finger_) : nullptr;
  if (!touch || touch->lifted()) {
    finger_.reset();
    return;
  }

  const Vec3 center = node().position();
  const Vec3 normal = node().TransformDirection(Normalized(axis));
  const auto from = gesture::PointOnPlane(touch->position - touch->delta, center, normal);
  const auto to = gesture::PointOnPlane(touch->position, center, normal);
  // Movement past a limit is not remembered: with highest at 120, turning 30 further stays at 120,
  // and turning 10 back gives 110 at once.
  if (from && to && *from != *to) SetAngle(angle_ + SignedAngle(*from - center, *to - center, normal));
}

}  // namespace kk
