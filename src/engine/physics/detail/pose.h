#pragma once

#include "engine/math/vector.h"

namespace kk::physics {

/// A place and a turn, without scale: all that a rigid body knows of its node.
struct Pose {
  Vec3 position{0};
  Quat rotation = kNoRotation;

  Vec3 ToWorld(Vec3 point) const { return position + rotation * point; }
  Vec3 ToLocal(Vec3 point) const { return glm::conjugate(rotation) * (point - position); }
  /// Re-expresses a world matrix relative to this pose.
  Mat4 ToLocal(const Mat4& matrix) const;

  bool operator==(const Pose&) const = default;
};

/// A matrix taken apart. No axis of `scale` is zero, so flattened things can still be hit.
struct ScaledPose {
  Pose pose;
  Vec3 scale{1};
};

/// Shear is dropped, and a mirror ends up in one axis of the scale.
ScaledPose Decompose(const Mat4& matrix);

/// True when two matrices differ by no more than the rounding of a trip through world space.
bool NearlyEqual(const Mat4& a, const Mat4& b);

}  // namespace kk::physics
