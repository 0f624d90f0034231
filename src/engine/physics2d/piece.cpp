/*
 * Builds the convex pieces that 2D colliders consist of. ConvexPieces makes the outline
 * anticlockwise, triangulates it, and then grows one triangle after another by letting Absorb
 * merge neighbours while IsConvex holds. Loops store indices into the polygon rather than points,
 * so that shared corners can be compared exactly.
 */
#include "engine/physics2d/piece.h"

#include <algorithm>

#include "engine/mesh/triangulate.h"

namespace kk::physics2d {
namespace {

using Loop = std::vector<uint32_t>;

bool IsConvex(const Loop& loop, const std::vector<Vec2>& points) {
  for (size_t i = 0; i < loop.size(); ++i) {
    const Vec2 corner = points[loop[(i + 1) % loop.size()]];
    const Vec2 in = corner - points[loop[i]];
    const Vec2 out = points[loop[(i + 2) % loop.size()]] - corner;
    // A negative cross product is a right turn, which an anticlockwise convex loop cannot have:
    // (1, 0) followed by (0, -1) gives -1. A straight corner gives 0 and passes.
    if (in.x * out.y < in.y * out.x) return false;
  }
  return true;
}

/// Adds `triangle` to `loop` if they share an edge and the result is still a valid piece.
bool Absorb(Loop& loop, const Loop& triangle, const std::vector<Vec2>& points) {
  if (loop.size() == Piece::kMaxPoints) return false;
  for (size_t i = 0; i < loop.size(); ++i) {
    for (size_t k = 0; k < 3; ++k) {
      // Neighbours that wind the same way run along their common edge in opposite directions. Loop
      // 0 1 2 and triangle 0 2 3 share the edge from 2 to 0, so 3 goes in after 2 and the loop
      // becomes 0 1 2 3.
      if (loop[i] != triangle[(k + 1) % 3] || loop[(i + 1) % loop.size()] != triangle[k]) continue;
      Loop grown = loop;
      grown.insert(grown.begin() + static_cast<ptrdiff_t>(i) + 1, triangle[(k + 2) % 3]);
      if (!IsConvex(grown, points)) return false;
      loop = std::move(grown);
      return true;
    }
  }
  return false;
}

}  // namespace

Rect Piece::bounds() const {
  Rect rect{points[0], points[0]};
  for (const Vec2& corner : corners()) rect = rect.Including(corner);
  return rect.Expanded(radius);
}

Piece BoxPiece(Vec2 size) {
  const Vec2 half = size / 2.f;
  return {{-half, {half.x, -half.y}, half, {-half.x, half.y}}, 4};
}

void AddCapsule(Vec2 from, Vec2 to, float radius, std::vector<Piece>& pieces) {
  pieces.push_back({{from}, 1, radius});
  // Equal ends have no direction to normalize; one circle is the whole shape.
  if (from == to) return;
  const Vec2 side = glm::normalize(Vec2(from.y - to.y, to.x - from.x)) * radius;
  // `side` points left of the way from `from` to `to`, which makes the box anticlockwise. From (0,
  // 0) to (2, 0) with radius 1 it is (0, 1), and the box starts at (0, -1).
  pieces.push_back({{from - side, to - side, to + side, from + side}, 4});
  pieces.push_back({{to}, 1, radius});
}

std::vector<Piece> ConvexPieces(std::vector<Vec2> polygon) {
  if (polygon.size() < 3) return {};
  if (outline::SignedArea(polygon) < 0) std::ranges::reverse(polygon);

  const std::vector<uint32_t> indices = mesh::Triangulate({polygon});
  std::vector<Loop> triangles;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    triangles.push_back({indices[i], indices[i + 1], indices[i + 2]});
  }

  std::vector<Piece> pieces;
  while (!triangles.empty()) {
    Loop loop = std::move(triangles.back());
    triangles.pop_back();
    // A triangle that shared no edge with the loop may share one once the loop has grown, so
    // passes repeat until one absorbs nothing.
    while (std::erase_if(triangles, [&](const Loop& t) { return Absorb(loop, t, polygon); }) > 0) {
    }
    Piece& piece = pieces.emplace_back();
    for (const uint32_t index : loop) piece.points[piece.count++] = polygon[index];
  }
  return pieces;
}

}  // namespace kk::physics2d
