#include "engine/core/random.h"

namespace kk {

// SplitMix64. The standard distributions differ between libraries, and committed levels must not.
std::uint64_t Rng::Next() {
  std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
  bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
  bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
  return bits ^ (bits >> 31);
}

float Rng::Value() { return static_cast<float>(Next() >> 40) * 0x1p-24f; }

int Rng::Range(int from, int to) {
  const std::int64_t span = std::int64_t{to} - from;
  if (span == 0) return from;
  const auto steps = static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(std::abs(span)));
  return static_cast<int>(span > 0 ? from + steps : from - steps);
}

float Rng::Range(float from, float to) { return LerpUnclamped(from, to, Value()); }

Vec2 Rng::InsideCircle() {
  const float radius = std::sqrt(Value());
  return Direction(Range(0.f, 360.f)) * radius;
}

Vec3 Rng::InsideSphere() {
  const float radius = std::cbrt(Value());
  return OnSphere() * radius;
}

Vec3 Rng::OnSphere() {
  const float z = Range(-1.f, 1.f);
  return {Direction(Range(0.f, 360.f)) * std::sqrt(1 - z * z), z};
}

Rng& rng::Shared() {
  static Rng shared;  // lifetime: seeded by each run as the engine starts
  return shared;
}

}  // namespace kk
