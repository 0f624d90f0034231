#pragma once

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/scalar.h"

// Space is left-handed: x right, y up, z into the screen. Angles are in degrees.
namespace kk {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Quat kNoRotation{1, 0, 0, 0};

template <int N>
using Vec = glm::vec<N, float>;

inline Vec3 WithY(Vec3 v, float y) { return {v.x, y, v.z}; }
inline Vec3 WithZ(Vec2 v, float z) { return {v.x, v.y, z}; }

/// Unit length, or zero for a vector too short to have a direction.
template <int N>
Vec<N> Normalized(Vec<N> v) {
  const float length = glm::length(v);
  return length > 1e-12f ? v / length : Vec<N>(0);
}

template <int N>
Vec<N> LerpUnclamped(Vec<N> from, Vec<N> to, float t) {
  return from + (to - from) * t;
}

template <int N>
Vec<N> Lerp(Vec<N> from, Vec<N> to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}

template <int N>
Vec<N> MoveTowards(Vec<N> current, Vec<N> target, float maxStep) {
  return glm::distance(current, target) <= maxStep ? target
                                                   : current + Normalized(target - current) * maxStep;
}

/// The unit vector at an angle, anticlockwise from +x; and back, in [-180, 180].
Vec2 Direction(float degrees);
float AngleOf(Vec2 direction);
Vec2 Rotated(Vec2 v, float degrees);

/// The angle between two directions, in [0, 180].
float Angle(Vec3 from, Vec3 to);
/// Positive when `to` lies anticlockwise of `from`.
float SignedAngle(Vec2 from, Vec2 to);
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);

/// Turns about z, then x, then y.
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) { return Euler({x, y, z}); }
/// Each angle is in [0, 360).
Vec3 ToEuler(Quat rotation);

Quat AngleAxis(float degrees, Vec3 axis);
/// Points +z along `forward`.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Quat FromToRotation(Vec3 from, Vec3 to);
float Angle(Quat from, Quat to);
Quat Slerp(Quat from, Quat to, float t);

/// Scales, then turns, then moves.
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);

}  // namespace kk

template <int N, class T>
struct fmt::formatter<glm::vec<N, T>> : fmt::formatter<T> {
  auto format(const glm::vec<N, T>& v, format_context& context) const {
    for (int i = 0; i < N; ++i) {
      context.advance_to(fmt::format_to(context.out(), "{}", i == 0 ? "(" : ", "));
      context.advance_to(fmt::formatter<T>::format(v[i], context));
    }
    return fmt::format_to(context.out(), ")");
  }
};
