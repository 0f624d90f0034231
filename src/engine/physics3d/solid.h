#pragma once

#include <memory>
#include <optional>

#include "engine/math/shapes.h"
#include "engine/physics/detail/pose.h"

namespace kk {
struct MeshData;
}

namespace kk::physics3d {

class CollisionMesh;

/// Takes a copy of the mesh as it is now. Null if it has no triangles.
std::shared_ptr<CollisionMesh> MakeCollisionMesh(const MeshData& mesh);

/// The shape of a 3D collider with its scale worked in.
struct Solid {
  enum class Kind { Box, Sphere, Capsule, Hull, Triangles };

  Kind kind = Kind::Box;
  physics::Pose pose;
  /// A box's half extents; a sphere's radius three times; a capsule's radius, half height and
  /// radius; a mesh's scale.
  Vec3 extent{0};
  std::shared_ptr<CollisionMesh> mesh = nullptr;
};

struct SurfacePoint {
  float distance = 0;
  Vec3 normal{0};
  int triangle = -1;
  Vec2 uv{0};
};

Bounds BoundsOf(const Solid& solid);
bool Overlap(const Solid& a, const Solid& b);
/// A point inside is its own nearest. A mesh counts as its hull.
Vec3 NearestPoint(const Solid& solid, Vec3 point);
/// A ray that starts inside a box, sphere or capsule misses it. A mesh is hit on its triangles.
std::optional<SurfacePoint> CastRay(const Solid& solid, const Ray& ray, float length);

}  // namespace kk::physics3d
