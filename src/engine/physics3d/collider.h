#pragma once

#include "engine/physics/collider.h"
#include "engine/physics3d/body.h"
#include "engine/physics3d/solid.h"

namespace kk {

/// A shape in space. Sizes are in the node's own space; given none, it fits the node's mesh or
/// sprite.
///
///   bubble.Tagged("Player").With<SphereCollider3D>();
///   slot.With<BoxCollider3D>(Vec3(1, 0.3f, 0.5f)).trigger = true;
class Collider3D : public Collider {
 public:
  /// The body on this node or the nearest above it.
  Ref<Body3D> body() const { return node().GetInParents<Body3D>(); }

  /// The shape as it lies once `matrix` has moved it.
  physics3d::Solid SolidAt(const Mat4& matrix) const { return Scaled(physics::Decompose(matrix)); }
  bool Touches(const physics3d::Solid& solid, const Bounds& solidBounds) const;

 protected:
  using Collider::Collider;

 private:
  virtual physics3d::Solid Scaled(const physics::ScaledPose& at) const = 0;

  physics::Simulation& simulation() const final;
  Bounds Place(const Mat4& matrix) const final;
  bool Cast(const Ray& ray, float maxDistance, Hit& hit) const final;
  Vec3 Nearest(Vec3 point) const final;
  bool Overlaps(const Collider& other) const final;

  mutable physics3d::Solid solid_;
};

/// Fitted to a sprite, it is 0.2 deep.
class BoxCollider3D final : public Collider3D {
 public:
  BoxCollider3D() : Collider3D(false) {}
  explicit BoxCollider3D(Vec3 size) : Collider3D(true), size_(size) {}

  Vec3 size() const { return size_; }
  void SetSize(Vec3 size);

 private:
  void FitTo(const Bounds& box) override;
  physics3d::Solid Scaled(const physics::ScaledPose& at) const override;

  Vec3 size_{1};
};

/// Stays round: it grows with the largest of its node's scales.
class SphereCollider3D final : public Collider3D {
 public:
  SphereCollider3D() : Collider3D(false) {}
  explicit SphereCollider3D(float radius) : Collider3D(true), radius_(radius) {}

  float radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  void FitTo(const Bounds& box) override;
  physics3d::Solid Scaled(const physics::ScaledPose& at) const override;

  float radius_ = 0.5f;
};

class CapsuleCollider3D final : public Collider3D {
 public:
  enum class Along { X, Y, Z };

  CapsuleCollider3D() : Collider3D(false) {}
  /// `height` includes both caps.
  CapsuleCollider3D(float radius, float height, Along along = Along::Y)
      : Collider3D(true), radius_(radius), height_(height), along_(along) {}

  float radius() const { return radius_; }
  float height() const { return height_; }
  void SetSize(float radius, float height);

 private:
  void FitTo(const Bounds& box) override;
  physics3d::Solid Scaled(const physics::ScaledPose& at) const override;

  float radius_ = 0.5f;
  float height_ = 2;
  Along along_ = Along::Y;
};

/// A copy of a mesh, by default of the one its node shows; call `Fit` or `SetMesh` after changing
/// that. Rays hit its triangles and report which, with the texture coordinate. For contacts it is a
/// hollow shell, such as a bowl, unless it is convex or on a dynamic body: then its hull counts.
class MeshCollider3D final : public Collider3D {
 public:
  MeshCollider3D() : Collider3D(false) {}
  explicit MeshCollider3D(const MeshData& mesh)
      : Collider3D(true), mesh_(physics3d::MakeCollisionMesh(mesh)) {}

  void SetMesh(const MeshData& mesh);
  bool convex() const { return convex_; }
  void SetConvex(bool convex);

 private:
  void FitTo(const Bounds& box) override;
  physics3d::Solid Scaled(const physics::ScaledPose& at) const override;

  std::shared_ptr<physics3d::CollisionMesh> mesh_;
  bool convex_ = false;
};

}  // namespace kk
