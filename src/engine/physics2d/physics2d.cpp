/*
 * Answers point, circle, box and ray queries on the 2D world. The overlap queries each describe
 * their shape as one Piece, and Touching keeps the colliders that meet it. Raycast goes through
 * the pieces of the selected colliders one by one and keeps the nearest entry.
 */
#include "engine/physics2d/physics2d.h"

#include <algorithm>

#include "engine/physics/detail/look.h"
#include "engine/physics2d/simulation.h"

namespace kk::physics2d {
namespace {

/// Box2D's rays need an end.
constexpr float kLongestRay = 1e5f;

std::vector<Ref<Collider2D>> Touching(const Piece& piece, LayerMask layers) {
  return Use<Simulation>().Select<Collider2D>(layers, [&](const Collider2D& c) { return c.Touches(piece); });
}

/// Box2D's rays ignore an edge's thickness.
std::vector<Piece> Thickened(const std::vector<Piece>& pieces) {
  std::vector<Piece> thick;
  for (const Piece& piece : pieces) {
    // A thick edge becomes two circles and a box, so that a ray stops at its outer face. An edge
    // of radius 0 stays a bare line.
    if (piece.count == 2 && piece.radius > 0) {
      AddCapsule(piece.points[0], piece.points[1], piece.radius, thick);
    } else {
      thick.push_back(piece);
    }
  }
  return thick;
}

}  // namespace

Vec2 gravity() { return Use<Simulation>().gravity(); }

void SetGravity(Vec2 gravity) { Use<Simulation>().SetGravity(Vec3(gravity, 0)); }

Ref<Collider2D> OverlapPoint(Vec2 point, LayerMask layers) {
  const auto found = Touching({{point}, 1}, layers);
  const auto hitOn = [](const Ref<Collider2D>& collider) {
    // There is no ray here, so the lowest z of the collider's bounds stands in for the distance
    // that IsInFront compares.
    return Hit{.node = collider->node(), .collider = collider, .distance = collider->bounds().min.z};
  };
  return found.empty() ? nullptr : *std::ranges::min_element(found, physics::IsInFront, hitOn);
}

std::vector<Ref<Collider2D>> OverlapCircle(Vec2 center, float radius, LayerMask layers) {
  return Touching({{center}, 1, std::abs(radius)}, layers);
}

std::vector<Ref<Collider2D>> OverlapBox(Vec2 center, Vec2 size, float degrees, LayerMask layers) {
  Piece box = BoxPiece(size);
  // The corner is turned while the box is still centred on the origin, and only then moved; the
  // other order would swing it around the world's origin.
  for (Vec2& corner : box.points) corner = center + Rotated(corner, degrees);
  return Touching(box, layers);
}

Hit Raycast(Vec2 origin, Vec2 direction, float maxDistance, LayerMask layers) {
  direction = Normalized(direction);
  Hit best;
  float length = std::min(maxDistance, kLongestRay);
  // CastRay wants a ray that starts outside, so a collider that holds the origin is dropped whole,
  // with all its pieces.
  const auto outside = [&](const Collider2D& collider) { return !collider.Touches({{origin}, 1}); };
  for (const Ref<Collider2D>& collider : Use<Simulation>().Select<Collider2D>(layers, outside)) {
    for (const Piece& piece : Thickened(collider->pieces())) {
      const auto crossing = CastRay(piece, origin, direction, length);
      if (!crossing) continue;
      // Each hit shortens the ray for the pieces still to come: after one at 4 on a ray of 10,
      // only the first 4 units are searched. The last hit is thus the nearest.
      length = crossing->distance;
      best = {collider->node(), collider, Vec3(origin + direction * length, 0), Vec3(crossing->normal, 0),
              length};
    }
  }
  return best;
}

}  // namespace kk::physics2d
