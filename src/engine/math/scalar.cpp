#include "engine/math/scalar.h"

#include <glm/gtc/noise.hpp>

namespace kk {

bool Approximately(float a, float b) {
  return std::abs(a - b) <= 1e-6f * std::max({std::abs(a), std::abs(b), 1.f});
}

float Repeat(float value, float length) {
  if (length <= 0) return 0;
  const float wrapped = value - std::floor(value / length) * length;
  return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

float DeltaAngle(float from, float to) {
  const float turn = Repeat(to - from, 360);
  return turn > 180 ? turn - 360 : turn;
}

float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxStep) {
  const float turn = DeltaAngle(current, target);
  return std::abs(turn) <= maxStep ? target : current + Sign(turn) * maxStep;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // The exact solution for a critically damped spring, so any step is stable.
  const float stiffness = 2 / std::max(smoothTime, 1e-4f);
  const float decay = std::exp(-stiffness * deltaTime);
  const float gap = current - target;
  const float drift = (velocity + stiffness * gap) * deltaTime;
  const float newGap = (gap + drift) * decay;
  if (gap * newGap < 0) {
    velocity = 0;
    return target;
  }
  velocity = (velocity - stiffness * drift) * decay;
  return target + newGap;
}

float Noise(float x, float y) { return Clamp01(0.5f + 0.5f * glm::perlin(glm::vec2(x, y))); }

}  // namespace kk
