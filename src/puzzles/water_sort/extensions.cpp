/*
 * Finds the nearest point of a segment from the angles at its two ends: 90 degrees or more means
 * that end is nearest, and otherwise the point is projected onto the vector.
 */
#include "puzzles/water_sort/extensions.h"

namespace kk::water_sort {
namespace {

/// The angle between two vectors in degrees, or none when they are too short to have one.
std::optional<float> Angle(Vec3 a, Vec3 b) {
  const float lengths = glm::length(a) * glm::length(b);
  if (lengths < 1e-15f) return std::nullopt;
  // Rounding can push the quotient just past 1, where acos gives NaN.
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.f, 1.f)));
}

}  // namespace

Vec3 VectorExtensions::GetNearestPointToVector(Vec3 vec, Vec3 point, float* distance, bool* endNearest) {
  const auto report = [&](Vec3 nearest, float away, bool atEnd) {
    if (distance) *distance = away;
    if (endNearest) *endNearest = atEnd;
    return nearest;
  };
  if (glm::length(vec) <= 1e-5f) return report(Vec3(0), glm::length(point), true);
  const std::optional<float> atOrigin = Angle(vec, point);
  if (atOrigin && *atOrigin >= 90) return report(Vec3(0), glm::length(point), true);
  const std::optional<float> atEnd = Angle(-vec, point - vec);
  if (atEnd && *atEnd >= 90) return report(vec, glm::length(point - vec), true);
  const float theta = glm::radians(atOrigin.value_or(0));
  const float length = glm::length(point);
  // For vec (4, 0, 0) and point (3, 3, 0), theta is 45 degrees, the nearest point (3, 0, 0) and
  // the distance 3.
  return report(glm::normalize(vec) * length * std::cos(theta), length * std::sin(theta), false);
}

}  // namespace kk::water_sort
