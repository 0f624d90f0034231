/*
 * Turns the sizes of box, sphere, capsule and mesh colliders into solids and answers queries with
 * them. `Place` works out the solid for a matrix and keeps it in `solid_`; casts, nearest points
 * and overlaps read it from there, so they see the shape as last placed.
 */
#include "engine/physics3d/collider.h"

#include <algorithm>

#include "engine/physics/detail/look.h"
#include "engine/physics3d/simulation.h"

namespace kk {
namespace {

using physics::ScaledPose;
using physics3d::Solid;

constexpr float kSpriteDepth = 0.2f;
constexpr float kLeastExtent = 1e-4f;

float Largest(Vec3 v) { return std::max({v.x, v.y, v.z}); }

// Mirrored scales turn positive and flat sides keep a sliver: (-2, 0, 1) becomes (2, 0.0001, 1).
Vec3 Solidly(Vec3 extent) { return glm::max(glm::abs(extent), kLeastExtent); }

}  // namespace

bool Collider3D::Touches(const Solid& solid, const Bounds& solidBounds) const {
  // The cheap box test spares most distant pairs the exact one.
  return bounds().Overlaps(solidBounds) && Overlap(solid_, solid);
}

physics::Simulation& Collider3D::simulation() const { return Use<physics3d::Simulation>(); }

Bounds Collider3D::Place(const Mat4& matrix) const {
  solid_ = SolidAt(matrix);
  return BoundsOf(solid_);
}

bool Collider3D::Cast(const Ray& ray, float maxDistance, Hit& hit) const {
  const auto surface = CastRay(solid_, ray, maxDistance);
  if (!surface) return false;
  hit = {.normal = surface->normal,
         .distance = surface->distance,
         .triangle = surface->triangle,
         .uv = surface->uv};
  return true;
}

Vec3 Collider3D::Nearest(Vec3 point) const { return NearestPoint(solid_, point); }

bool Collider3D::Overlaps(const Collider& other) const {
  const Bounds& own = bounds();
  // The cast is unchecked: `other` must be a 3D collider.
  return static_cast<const Collider3D&>(other).Touches(solid_, own);
}

void BoxCollider3D::SetSize(Vec3 size) {
  size_ = size;
  Reshape();
}

void BoxCollider3D::FitTo(const Bounds& box) {
  size_ = box.size();
  if (size_.z == 0) size_.z = kSpriteDepth;
}

Solid BoxCollider3D::Scaled(const ScaledPose& at) const {
  return {Solid::Kind::Box, at.pose, Solidly(size_ * at.scale / 2.f)};
}

void SphereCollider3D::SetRadius(float radius) {
  radius_ = radius;
  Reshape();
}

void SphereCollider3D::FitTo(const Bounds& box) { radius_ = Largest(box.size()) / 2; }

Solid SphereCollider3D::Scaled(const ScaledPose& at) const {
  // Radius 0.5 at scale (1, -3, 2) gives 1.5 on all three axes.
  return {Solid::Kind::Sphere, at.pose, Vec3(Largest(Solidly(radius_ * at.scale)))};
}

void CapsuleCollider3D::SetSize(float radius, float height) {
  radius_ = radius;
  height_ = height;
  Reshape();
}

void CapsuleCollider3D::FitTo(const Bounds& box) {
  Vec3 size = box.size();
  height_ = Largest(size);
  // On a tie Y wins, then X. With the long side cleared, the larger of the others is the diameter:
  // a box of (1, 4, 2) gives height 4 along Y and radius 1.
  along_ = size.y == height_ ? Along::Y : size.x == height_ ? Along::X : Along::Z;
  size[static_cast<int>(along_)] = 0;
  radius_ = Largest(size) / 2;
}

Solid CapsuleCollider3D::Scaled(const ScaledPose& at) const {
  const int axis = static_cast<int>(along_);
  Vec3 girth = radius_ * at.scale;
  // Scale along the axis must lengthen the capsule, not thicken it. Radius 0.5 and height 2 along
  // Y at scale (1, 3, 2) give radius 1 and half height 3.
  girth[axis] = 0;
  const float radius = Largest(Solidly(girth));
  const float half = std::max(std::abs(height_ * at.scale[axis]) / 2, radius);
  Vec3 direction(0);
  direction[axis] = 1;
  // A capsule solid stands along its own Y, so it is first tipped onto the chosen axis and then
  // turned with the node.
  const Quat rotation = at.pose.rotation * FromToRotation(kUp, direction);
  return {Solid::Kind::Capsule, {at.pose.position, rotation}, {radius, half, radius}};
}

void MeshCollider3D::SetMesh(const MeshData& mesh) {
  mesh_ = physics3d::MakeCollisionMesh(mesh);
  Reshape();
}

void MeshCollider3D::SetConvex(bool convex) {
  convex_ = convex;
  Invalidate();
}

void MeshCollider3D::FitTo(const Bounds&) {
  offset = Vec3(0);  // The mesh lies about its own origin.
  if (const MeshData* mesh = physics::VisibleMesh(node())) SetMesh(*mesh);
}

Solid MeshCollider3D::Scaled(const ScaledPose& at) const {
  // A mesh without triangles leaves `mesh_` null, and the mesh kinds need one; a tiny ball takes
  // their place.
  if (!mesh_) return {Solid::Kind::Sphere, at.pose, Vec3(kLeastExtent)};
  return {convex_ ? Solid::Kind::Hull : Solid::Kind::Triangles, at.pose, at.scale, mesh_};
}

}  // namespace kk
