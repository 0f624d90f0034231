#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/piece.h"

namespace kk {

/// A shape in the x-y plane. Sizes are in the node's own space; given none, it fits the node's
/// sprite. Depth plays no part in 2D contacts.
///
///   fruit.With<CircleCollider2D>().bounce = 0.2f;
///   zone.With<BoxCollider2D>(Vec2(8, 0.5f)).trigger = true;
class Collider2D : public Collider {
 public:
  /// The body on this node or the nearest above it.
  Ref<Body2D> body() const { return node().GetInParents<Body2D>(); }

  /// Appends the shape as it lies once `matrix` has moved it.
  virtual void AddPieces(const Mat4& matrix, std::vector<physics2d::Piece>& pieces) const = 0;
  /// The shape in world space.
  const std::vector<physics2d::Piece>& pieces() const;
  bool Touches(const physics2d::Piece& piece) const;

 protected:
  using Collider::Collider;

 private:
  physics::Simulation& simulation() const final;
  Bounds Place(const Mat4& matrix) const final;
  bool Cast(const Ray& ray, float maxDistance, Hit& hit) const final;
  Vec3 Nearest(Vec3 point) const final;
  bool Overlaps(const Collider& other) const final;

  mutable std::vector<physics2d::Piece> pieces_;
};

/// Stays round: it grows with the larger of its node's x and y scales.
class CircleCollider2D final : public Collider2D {
 public:
  CircleCollider2D() : Collider2D(false) {}
  explicit CircleCollider2D(float radius) : Collider2D(true), radius_(radius) {}

  float radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  void FitTo(const Bounds& box) override;
  void AddPieces(const Mat4& matrix, std::vector<physics2d::Piece>& pieces) const override;

  float radius_ = 0.5f;
};

/// A 2D collider that is described by the rectangle it fills.
class SizedCollider2D : public Collider2D {
 public:
  SizedCollider2D() : Collider2D(false) {}
  explicit SizedCollider2D(Vec2 size) : Collider2D(true), size_(size) {}

  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

 private:
  void FitTo(const Bounds& box) override { size_ = box.size(); }

  Vec2 size_{1};
};

class BoxCollider2D final : public SizedCollider2D {
 public:
  using SizedCollider2D::SizedCollider2D;

 private:
  void AddPieces(const Mat4& matrix, std::vector<physics2d::Piece>& pieces) const override;
};

/// A box whose two short sides are half circles.
class CapsuleCollider2D final : public SizedCollider2D {
 public:
  using SizedCollider2D::SizedCollider2D;

 private:
  void AddPieces(const Mat4& matrix, std::vector<physics2d::Piece>& pieces) const override;
};

/// A filled polygon, concave or not, with its points in either direction. Given none, it wraps what
/// is opaque in the node's sprite.
class PolygonCollider2D final : public Collider2D {
 public:
  PolygonCollider2D() : Collider2D(false) {}
  explicit PolygonCollider2D(std::vector<Vec2> points);

  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 private:
  void FitTo(const Bounds& box) override;
  void AddPieces(const Mat4& matrix, std::vector<physics2d::Piece>& pieces) const override;

  std::vector<Vec2> points_;
  std::vector<physics2d::Piece> convex_;
};

/// A line through the points that stops things from both sides: a glass, a bowl, the screen's rim.
/// Repeat the first point to close it. Two edge colliders never collide with each other.
class EdgeCollider2D final : public Collider2D {
 public:
  explicit EdgeCollider2D(std::vector<Vec2> points, float thickness = 0)
      : Collider2D(true), points_(std::move(points)), thickness_(thickness) {}

  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 private:
  void FitTo(const Bounds& box) override;
  void AddPieces(const Mat4& matrix, std::vector<physics2d::Piece>& pieces) const override;

  std::vector<Vec2> points_;
  float thickness_;
};

}  // namespace kk
