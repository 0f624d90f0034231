#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/shapes.h"

namespace kk::physics2d {

/// A convex bit of a 2D collider, grown by `radius`: one point is a circle, two an edge, and more
/// a polygon.
struct Piece {
  static constexpr int kMaxPoints = 8;

  std::array<Vec2, kMaxPoints> points{};
  int count = 0;
  float radius = 0;

  std::span<const Vec2> corners() const { return {points.data(), static_cast<size_t>(count)}; }
  Rect bounds() const;
};

/// Centred on the origin.
Piece BoxPiece(Vec2 size);

/// Appends two circles and the box between them.
void AddCapsule(Vec2 from, Vec2 to, float radius, std::vector<Piece>& pieces);

/// Cuts any simple polygon into few convex pieces.
std::vector<Piece> ConvexPieces(std::vector<Vec2> polygon);

struct Gap {
  /// 0 when the pieces overlap.
  float distance = 0;
  /// The point of the first piece that is nearest to the second.
  Vec2 nearest{0};
};
Gap GapBetween(const Piece& a, const Piece& b);

struct Crossing {
  float distance = 0;
  Vec2 normal{0};
};
/// Where a ray from outside enters the piece. `direction` has length 1.
std::optional<Crossing> CastRay(const Piece& piece, Vec2 origin, Vec2 direction, float length);

}  // namespace kk::physics2d
