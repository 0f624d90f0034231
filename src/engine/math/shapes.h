#pragma once

#include <optional>

#include "engine/math/vector.h"

namespace kk {

/// An axis-aligned rectangle (Rect) or box (Bounds).
template <int N>
struct Extent {
  Vec<N> min{0};
  Vec<N> max{0};

  static Extent FromCenter(Vec<N> center, Vec<N> size) { return {center - size / 2.f, center + size / 2.f}; }

  Vec<N> center() const { return (min + max) / 2.f; }
  Vec<N> size() const { return max - min; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }

  /// The point at a fraction of each side: all 0 is `min`, all 1 is `max`.
  Vec<N> PointAt(Vec<N> fraction) const { return min + size() * fraction; }
  Vec<N> Nearest(Vec<N> point) const { return glm::max(min, glm::min(point, max)); }

  bool IsEmpty() const { return glm::any(glm::lessThanEqual(max, min)); }
  bool Contains(Vec<N> point) const {
    return glm::all(glm::lessThanEqual(min, point)) && glm::all(glm::lessThanEqual(point, max));
  }
  bool Overlaps(const Extent& other) const {
    return glm::all(glm::lessThanEqual(min, other.max)) && glm::all(glm::lessThanEqual(other.min, max));
  }

  Extent Expanded(float margin) const { return {min - margin, max + margin}; }
  Extent Including(Vec<N> point) const { return {glm::min(min, point), glm::max(max, point)}; }
  Extent Union(const Extent& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
  Extent Intersection(const Extent& other) const {
    return {glm::max(min, other.min), glm::min(max, other.max)};
  }

  bool operator==(const Extent&) const = default;
};

using Rect = Extent<2>;
using Bounds = Extent<3>;

/// The box around `bounds` once `matrix` has moved it.
Bounds Transformed(const Bounds& bounds, const Mat4& matrix);

struct Ray {
  Vec3 origin{0};
  Vec3 direction = kForward;  ///< Unit length.

  Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

/// The points p with dot(normal, p) == offset.
struct Plane {
  Vec3 normal = kUp;
  float offset = 0;

  static Plane Through(Vec3 point, Vec3 normal);

  /// Positive on the side that the normal points to.
  float SignedDistance(Vec3 point) const { return glm::dot(normal, point) - offset; }

  /// How far along the ray the plane lies; none if the ray runs beside it or away from it.
  std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace kk
