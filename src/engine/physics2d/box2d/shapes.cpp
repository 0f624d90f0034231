/*
 * Turns pieces, which are a few points with a radius, into Box2D shapes, and measures gaps and ray
 * crossings between them. The number of points chooses a circle, an edge or a polygon, and
 * anything too small or flat is thickened to a size that Box2D takes. Queries use the identity
 * transform, so pieces, points and rays must share one coordinate system.
 */
#include "engine/physics2d/box2d/shapes.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

namespace kk::physics2d {
namespace {

/// Box2D welds points that are closer than about this, and asserts if too few are left.
constexpr float kThinnest = 2 * b2_linearSlop;

const b2Transform kIdentity({0, 0}, b2Rot(0));

using Corners = std::array<b2Vec2, Piece::kMaxPoints>;

Corners CornersOf(const Piece& piece) {
  Corners corners{};
  std::ranges::transform(piece.corners(), corners.begin(), ToB2);
  return corners;
}

std::pair<Vec2, Vec2> FarthestPair(const Piece& piece) {
  // If all points coincide, both ends stay the first point, and PolygonOf gets a length and an
  // angle of 0.
  std::pair ends{piece.points[0], piece.points[0]};
  for (const Vec2& a : piece.corners()) {
    for (const Vec2& b : piece.corners()) {
      if (glm::distance(a, b) > glm::distance(ends.first, ends.second)) ends = {a, b};
    }
  }
  return ends;
}

b2PolygonShape PolygonOf(const Piece& piece) {
  const auto [from, to] = FarthestPair(piece);
  const float angle = std::atan2(to.y - from.y, to.x - from.x);
  const Vec2 across(-std::sin(angle), std::cos(angle));
  float width = 0;
  for (const Vec2& corner : piece.corners()) {
    // Measures how far the corners stray from the line through the farthest pair; a row of points
    // on one line gives 0.
    width = std::max(width, std::abs(glm::dot(corner - from, across)));
  }

  // Far from the origin, floats are too coarse for anything that thin.
  const float thinnest = std::max(kThinnest, 1e-5f * (glm::length(from) + glm::length(to)));
  b2PolygonShape polygon;
  // With both ends 1000 from the origin, the least width is 1e-5 * 2000 = 0.02.
  if (width >= thinnest) {
    polygon.Set(CornersOf(piece).data(), piece.count);
  } else {
    // A box along the longest extent replaces the sliver. Its length has the same minimum, so even
    // coincident points get an area.
    const float length = std::max(glm::distance(from, to), thinnest);
    polygon.SetAsBox(length / 2, thinnest / 2, ToB2((from + to) / 2.f), angle);
  }
  return polygon;
}

}  // namespace

AnyShape ShapeOf(const Piece& piece) {
  if (piece.count > 2) return PolygonOf(piece);
  if (piece.count == 2 && glm::distance(piece.points[0], piece.points[1]) >= kThinnest) {
    b2EdgeShape edge;
    edge.SetTwoSided(ToB2(piece.points[0]), ToB2(piece.points[1]));
    edge.m_radius = std::max(piece.radius, edge.m_radius);
    return edge;
  }
  // Takes single points, and pairs too close for an edge, of which only the first point is kept.
  b2CircleShape circle;
  circle.m_p = ToB2(piece.points[0]);
  circle.m_radius = std::max(piece.radius, kThinnest / 2);
  return circle;
}

Gap GapBetween(const Piece& a, const Piece& b) {
  const Corners cornersA = CornersOf(a);
  const Corners cornersB = CornersOf(b);
  b2DistanceInput input;
  input.proxyA.Set(cornersA.data(), a.count, a.radius);
  input.proxyB.Set(cornersB.data(), b.count, b.radius);
  input.transformA = input.transformB = kIdentity;
  // Measures between the rounded outlines rather than the bare points.
  input.useRadii = true;
  // The cache must start empty, or Box2D would read a simplex from an earlier query out of it.
  b2SimplexCache cache{};
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);

  constexpr float kTouching = 1e-4f;
  // Tiny gaps become exactly 0, because the colliders test for touching with `== 0`.
  return {output.distance < kTouching ? 0 : output.distance, FromB2(output.pointA)};
}

std::optional<Crossing> CastRay(const Piece& piece, Vec2 origin, Vec2 direction, float length) {
  // The fraction counts lengths of `direction`, so it is a distance only if `direction` has length
  // 1.
  const b2RayCastInput input{ToB2(origin), ToB2(origin + direction), length};
  b2RayCastOutput output;
  if (!Base(ShapeOf(piece)).RayCast(&output, input, kIdentity, 0)) return std::nullopt;
  return Crossing{output.fraction, FromB2(output.normal)};
}

}  // namespace kk::physics2d
