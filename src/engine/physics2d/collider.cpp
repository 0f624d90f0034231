/*
 * Describes each 2D collider as convex pieces and answers touch, ray and nearest-point questions
 * from them. Place stores the pieces for the given matrix and derives the bounds; the queries then
 * compare bounds first and measure exact gaps after. The Box2D actor calls the same AddPieces with
 * matrices of its own, so an override must depend only on the matrix and the local shape. The
 * public setters change that local shape and then call Reshape.
 */
#include "engine/physics2d/collider.h"

#include <algorithm>

#include "engine/physics/detail/look.h"
#include "engine/physics2d/simulation.h"

namespace kk {
namespace {

using physics2d::Piece;

// The w of 1 applies the translation; dropping z projects the point onto the plane.
Vec2 Moved(const Mat4& matrix, Vec2 point) { return matrix * Vec4(point, 0, 1); }

// Leaves the radius as it is, so callers pass one that is already scaled.
Piece Moved(const Mat4& matrix, Piece piece) {
  for (int i = 0; i < piece.count; ++i) piece.points[i] = Moved(matrix, piece.points[i]);
  return piece;
}

// Measures the axes as seen in the plane, so a tilt shortens them: 60 degrees about y halves the x
// scale.
Vec2 ScaleOf(const Mat4& matrix) { return {glm::length(Vec2(matrix[0])), glm::length(Vec2(matrix[1]))}; }

float LargerScaleOf(const Mat4& matrix) { return std::max(ScaleOf(matrix).x, ScaleOf(matrix).y); }

std::vector<Vec2> CornersOf(Vec2 size) {
  const Piece box = physics2d::BoxPiece(size);
  return {box.corners().begin(), box.corners().end()};
}

}  // namespace

const std::vector<Piece>& Collider2D::pieces() const {
  Refresh();
  return pieces_;
}

bool Collider2D::Touches(const Piece& piece) const {
  const Rect reach = piece.bounds();
  if (!reach.Overlaps({bounds().min, bounds().max})) return false;
  return std::ranges::any_of(pieces_, [&](const Piece& own) {
    // The box test spares most distant pieces the costlier distance query.
    return reach.Overlaps(own.bounds()) && GapBetween(own, piece).distance == 0;
  });
}

physics::Simulation& Collider2D::simulation() const { return Use<physics2d::Simulation>(); }

Bounds Collider2D::Place(const Mat4& matrix) const {
  pieces_.clear();
  AddPieces(matrix, pieces_);
  const Vec3 center = matrix[3];
  // Starts from a real piece, so that the union takes in no unrelated point. Without pieces the
  // bounds shrink to the matrix's origin.
  Rect rect = pieces_.empty() ? Rect{center, center} : pieces_[0].bounds();
  for (const Piece& piece : pieces_) rect = rect.Union(piece.bounds());
  return {Vec3(rect.min, center.z), Vec3(rect.max, center.z)};
}

bool Collider2D::Cast(const Ray& ray, float maxDistance, Hit& hit) const {
  // A ray parallel to the plane has no single crossing, and the division below would fail.
  if (ray.direction.z == 0) return false;
  // The collider is flat, so either z bound will do. From z = 10 with a direction z of -0.5, the
  // plane at 0 is 20 away.
  hit.distance = (bounds().min.z - ray.origin.z) / ray.direction.z;
  // Faces back towards the side the ray came from.
  hit.normal = -Sign(ray.direction.z) * kForward;
  // `hit` has been written to by now even if the answer is false.
  return hit.distance >= 0 && hit.distance <= maxDistance && Touches({{ray.PointAt(hit.distance)}, 1});
}

Vec3 Collider2D::Nearest(Vec3 point) const {
  // Without any pieces, the point itself is the answer.
  physics2d::Gap least{kAnyDistance, point};
  for (const Piece& piece : pieces_) {
    const physics2d::Gap gap = GapBetween(piece, {{point}, 1});
    // A point on or inside a piece is its own nearest point.
    if (gap.distance == 0) return point;
    if (gap.distance < least.distance) least = gap;
  }
  return {least.nearest, point.z};
}

bool Collider2D::Overlaps(const Collider& other) const {
  // The cast needs `other` to be a 2D collider. Its pieces are refreshed by the getter.
  return std::ranges::any_of(static_cast<const Collider2D&>(other).pieces(),
                             [this](const Piece& piece) { return Touches(piece); });
}

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  Reshape();
}

void CircleCollider2D::FitTo(const Bounds& box) { radius_ = std::max(box.width(), box.height()) / 2; }

void CircleCollider2D::AddPieces(const Mat4& matrix, std::vector<Piece>& pieces) const {
  // Stays round under uneven scale by taking the larger one: radius 1 scaled by (2, 3) gives 3.
  pieces.push_back({{matrix[3]}, 1, std::abs(radius_) * LargerScaleOf(matrix)});
}

void SizedCollider2D::SetSize(Vec2 size) {
  size_ = size;
  Reshape();
}

void BoxCollider2D::AddPieces(const Mat4& matrix, std::vector<Piece>& pieces) const {
  pieces.push_back(Moved(matrix, physics2d::BoxPiece(size())));
}

void CapsuleCollider2D::AddPieces(const Mat4& matrix, std::vector<Piece>& pieces) const {
  const Vec2 half = glm::abs(size()) * ScaleOf(matrix) / 2.f;
  // The longer side after scaling is the capsule's axis, so uneven scale can swap it.
  const int along = half.x > half.y ? 0 : 1;
  const float radius = half[1 - along];
  const Vec2 center = matrix[3];
  // Reaches from the centre to the middle of a round end. An unscaled size of 2 by 6 has halves 1
  // and 3, so the radius is 1 and the arm 2.
  const Vec2 arm = Normalized(Vec2(matrix[along])) * (half[along] - radius);
  AddCapsule(center - arm, center + arm, radius, pieces);
}

PolygonCollider2D::PolygonCollider2D(std::vector<Vec2> points) : Collider2D(true) {
  SetPoints(std::move(points));
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  // The split is done once in local coordinates; later moves only transform its pieces.
  convex_ = physics2d::ConvexPieces(points_);
  Reshape();
}

void PolygonCollider2D::FitTo(const Bounds& box) {
  std::vector<Vec2> outline = physics::SpriteOutline(node());
  // Makes the outline relative to the centre of the box.
  for (Vec2& point : outline) point -= Vec2(box.center());
  // Fewer than three points enclose nothing, so the box's corners stand in.
  SetPoints(outline.size() < 3 ? CornersOf(box.size()) : std::move(outline));
}

void PolygonCollider2D::AddPieces(const Mat4& matrix, std::vector<Piece>& pieces) const {
  for (const Piece& piece : convex_) pieces.push_back(Moved(matrix, piece));
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  Reshape();
}

void EdgeCollider2D::FitTo(const Bounds& box) {
  points_ = CornersOf(box.size());
  // Repeats the first corner to close the loop. SetPoints does not, so a line given there stays
  // open.
  points_.push_back(points_.front());
}

void EdgeCollider2D::AddPieces(const Mat4& matrix, std::vector<Piece>& pieces) const {
  const float radius = thickness_ / 2 * LargerScaleOf(matrix);
  // Each neighbouring pair makes a segment: five points give four, and fewer than two give none.
  for (size_t i = 1; i < points_.size(); ++i) {
    pieces.push_back(Moved(matrix, Piece{{points_[i - 1], points_[i]}, 2, radius}));
  }
}

}  // namespace kk
