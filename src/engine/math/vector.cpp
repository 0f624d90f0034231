/*
 * Converts between degrees, directions, quaternions and matrices, going to radians only around the
 * trigonometry. Angles come from atan2 of a sine part and a cosine part, which stays accurate near
 * 0 and 180, where acos does not. Normalized gives zero for a vector without direction, and the
 * rotation builders test for that to pick a fallback.
 */
#include "engine/math/vector.h"

namespace kk {
namespace {

// Rounds off the float noise of a round trip, so that 90 reads back as 90, and 0 never as 359.99997.
float TidyDegrees(double radians) {
  const double degrees = glm::degrees(radians);
  const double whole = std::round(degrees);
  return Repeat(static_cast<float>(std::abs(degrees - whole) < 1e-4 ? whole : degrees), 360);
}

// Crossing v with an axis almost parallel to it would leave next to nothing, so a steep v takes
// kForward.
Vec3 AnyPerpendicular(Vec3 v) { return Normalized(glm::cross(std::abs(v.y) < 0.9f ? kUp : kForward, v)); }

}  // namespace

Vec2 Direction(float degrees) { return {std::cos(Radians(degrees)), std::sin(Radians(degrees))}; }

float AngleOf(Vec2 direction) { return Degrees(std::atan2(direction.y, direction.x)); }

Vec2 Rotated(Vec2 v, float degrees) {
  const Vec2 turn = Direction(degrees);
  return {v.x * turn.x - v.y * turn.y, v.x * turn.y + v.y * turn.x};
}

float Angle(Vec3 from, Vec3 to) {
  return Degrees(std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)));
}

// The dot and cross products both scale with the two lengths, so neither vector has to be a unit.
float SignedAngle(Vec2 from, Vec2 to) { return AngleOf({glm::dot(from, to), from.x * to.y - from.y * to.x}); }

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

Quat Euler(Vec3 degrees) {
  const Vec3 radians = glm::radians(degrees);
  return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) *
         glm::angleAxis(radians.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
  // m[2] is where +z ends up, and level is the length of its horizontal part. It is not negative,
  // so x stays within 90 degrees of level: Euler(100, 0, 0) reads back as (80, 180, 180).
  const double level = std::hypot(m[2].x, m[2].z);
  const float x = TidyDegrees(std::atan2(-m[2].y, level));
  // Pointing straight up or down, y and z turn about the same axis: give it all to y.
  if (level < 1e-5) return {x, TidyDegrees(std::atan2(-m[0].z, m[0].x)), 0};
  return {x, TidyDegrees(std::atan2(m[2].x, m[2].z)), TidyDegrees(std::atan2(m[0].y, m[1].y))};
}

Quat AngleAxis(float degrees, Vec3 axis) {
  axis = Normalized(axis);
  // FromToRotation relies on this: parallel vectors have a zero cross product and so give no
  // rotation.
  return axis == Vec3(0) ? kNoRotation : glm::angleAxis(Radians(degrees), axis);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  forward = Normalized(forward);
  if (forward == Vec3(0)) return kNoRotation;
  const Vec3 right = Normalized(glm::cross(up, forward));
  // Here up runs along forward and cannot settle the roll, so take the direct turn.
  if (right == Vec3(0)) return FromToRotation(kForward, forward);
  return glm::quat_cast(Mat3(right, glm::cross(forward, right), forward));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  const float angle = Angle(from, to);
  // Opposite vectors have no usable cross product, but a half turn about any perpendicular joins
  // them.
  return AngleAxis(angle, angle > 179.99f ? AnyPerpendicular(Normalized(from)) : glm::cross(from, to));
}

float Angle(Quat from, Quat to) {
  const Quat turn = glm::conjugate(from) * to;
  // A quaternion and its negative are the same rotation; abs picks the shorter way, so w = -1
  // gives 0 and not 360.
  return Degrees(2 * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

Quat Slerp(Quat from, Quat to, float t) { return glm::normalize(glm::slerp(from, to, Clamp01(t))); }

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
  const Mat3 basis = glm::mat3_cast(rotation);
  // Scaling the columns stretches along the object's own axes, before the turn.
  return {Vec4(basis[0] * scale.x, 0), Vec4(basis[1] * scale.y, 0), Vec4(basis[2] * scale.z, 0),
          Vec4(position, 1)};
}

}  // namespace kk
