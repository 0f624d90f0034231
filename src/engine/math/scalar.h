#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kk {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTau = 2 * kPi;

constexpr float Radians(float degrees) { return degrees * (kPi / 180); }
constexpr float Degrees(float radians) { return radians * (180 / kPi); }

/// Unlike std::clamp, reversed bounds are safe: the low one wins.
constexpr float Clamp(float value, float low, float high) { return std::max(low, std::min(value, high)); }
constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }

/// 1 for zero and above, otherwise -1.
constexpr float Sign(float value) { return value >= 0 ? 1.f : -1.f; }

constexpr float LerpUnclamped(float from, float to, float t) { return from + (to - from) * t; }
constexpr float Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

/// Where `value` lies between `from` (0) and `to` (1), clamped.
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// Like Lerp, easing in and out.
constexpr float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

constexpr float MoveTowards(float current, float target, float maxStep) {
  const float gap = target - current;
  return gap * Sign(gap) <= maxStep ? target : current + Sign(gap) * maxStep;
}

/// `a + b`, held at the limits of an int instead of wrapping: for counts that come from the store or a save,
/// which may hold anything.
constexpr int AddSaturated(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

/// Halves go to the even neighbour.
inline int RoundToInt(float value) { return static_cast<int>(std::lrint(value)); }
inline int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
inline int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }

/// Wraps `value` into [0, length).
float Repeat(float value, float length);

/// Runs from 0 to `length` and back as `value` grows.
float PingPong(float value, float length);

/// The shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);

}  // namespace kk
