#include "engine/physics/detail/pose.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kk::physics {
namespace {

constexpr float kLeastScale = 1e-4f;
constexpr float kMatrixTolerance = 5e-4f;

/// The part of `v` at right angles to the unit vector `axis`, normalised; any such direction if
/// there is none.
Vec3 Across(Vec3 v, Vec3 axis) {
  v -= axis * glm::dot(v, axis);
  if (glm::length(v) < kLeastScale) {
    v = glm::cross(axis, std::abs(axis.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0));
  }
  return glm::normalize(v);
}

}  // namespace

Mat4 Pose::ToLocal(const Mat4& matrix) const {
  const Mat3 back = glm::mat3_cast(glm::conjugate(rotation));
  Mat4 local(back * Mat3(matrix));
  local[3] = Vec4(back * (Vec3(matrix[3]) - position), 1);
  return local;
}

ScaledPose Decompose(const Mat4& matrix) {
  const Mat3 columns(matrix);
  const Vec3 lengths(glm::length(columns[0]), glm::length(columns[1]), glm::length(columns[2]));
  // The two longest columns fix the rotation, so that a flattened axis has no say in it.
  std::array order{0, 1, 2};
  std::ranges::sort(order,
                    [&](int a, int b) { return lengths[a] != lengths[b] ? lengths[a] > lengths[b] : a < b; });
  const auto [first, second, third] = order;

  Mat3 axes(1);
  if (lengths[first] >= kLeastScale) {
    axes[first] = columns[first] / lengths[first];
    axes[second] = Across(columns[second], axes[first]);
    axes[third] = glm::cross(axes[(third + 1) % 3], axes[(third + 2) % 3]);
  }

  ScaledPose result{{Vec3(matrix[3]), glm::normalize(glm::quat_cast(axes))}};
  for (int i = 0; i < 3; ++i) {
    const float scale = glm::dot(columns[i], axes[i]);
    result.scale[i] = std::abs(scale) < kLeastScale ? kLeastScale : scale;
  }
  return result;
}

bool NearlyEqual(const Mat4& a, const Mat4& b) {
  const auto squared = [](const Vec4& v) { return glm::dot(v, v); };
  // The axes are compared by their size: on a canvas, a scale of 0.01 is an ordinary one.
  const float size = squared(a[0]) + squared(a[1]);
  const float change = squared(a[0] - b[0]) + squared(a[1] - b[1]) + squared(a[2] - b[2]);
  constexpr float kLimit = kMatrixTolerance * kMatrixTolerance;
  return change <= kLimit * size && squared(a[3] - b[3]) <= kLimit;
}

}  // namespace kk::physics
