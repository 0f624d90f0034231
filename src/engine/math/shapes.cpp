/*
 * Moves boxes by a matrix, builds planes and meets them with rays.
 */
#include "engine/math/shapes.h"

namespace kk {

Bounds Transformed(const Bounds& bounds, const Mat4& matrix) {
  // With absolute values, each turned side adds to the new size instead of cancelling another.
  const Mat3 spread(glm::abs(Vec3(matrix[0])), glm::abs(Vec3(matrix[1])), glm::abs(Vec3(matrix[2])));
  return Bounds::FromCenter(Vec3(matrix * Vec4(bounds.center(), 1)), spread * bounds.size());
}

Plane Plane::Through(Vec3 point, Vec3 normal) {
  normal = Normalized(normal);
  return {normal, glm::dot(normal, point)};
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
  const float approach = glm::dot(normal, ray.direction);
  if (std::abs(approach) < 1e-7f) return std::nullopt;
  // From 5 above a floor, looking straight down, approach is -1 and the distance 5.
  const float distance = -SignedDistance(ray.origin) / approach;
  return distance >= 0 ? std::optional(distance) : std::nullopt;
}

}  // namespace kk
