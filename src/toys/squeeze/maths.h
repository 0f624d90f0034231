#pragma once

#include <algorithm>

#include "engine/math/vector.h"

// Small helpers that the body, its passes and its decals share.
namespace kk::Squeezer {

// The helpers of the passes are inlined even where the game's code is built with little optimisation.
#define KK_HOT inline __attribute__((always_inline))

KK_HOT float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

inline Vec3 Normalised(Vec3 v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : Vec3(0);
}

inline Vec3 Apply(const Mat4& matrix, Vec3 point) { return Vec3(matrix * Vec4(point, 1)); }

}  // namespace kk::Squeezer
