#pragma once

#include <btBulletCollisionCommon.h>

#include <vector>

#include "engine/physics3d/solid.h"

namespace kk::physics3d {

/// A mesh made ready for collisions. Its tree and its hull are each built on first use.
class CollisionMesh {
 public:
  explicit CollisionMesh(const MeshData& mesh);

  const Bounds& bounds() const { return bounds_; }
  btBvhTriangleMeshShape& Tree();
  /// A few dozen points that wrap the mesh closely.
  const std::vector<Vec3>& Hull();

  /// The first triangle, from either side, on a segment in the mesh's own space. The distance is a
  /// share of the segment.
  std::optional<SurfacePoint> Cast(Vec3 from, Vec3 to);

 private:
  Vec2 UvAt(int triangle, Vec3 point) const;

  std::vector<Vec3> positions_;
  std::vector<Vec2> uvs_;
  std::vector<uint32_t> indices_;
  Bounds bounds_;
  btTriangleIndexVertexArray triangles_;
  std::unique_ptr<btBvhTriangleMeshShape> tree_;
  std::vector<Vec3> hull_;
};

/// The solid's shape about its own pose. It must not outlive the solid's mesh.
std::unique_ptr<btCollisionShape> MakeShape(const Solid& solid);
/// The same, with a mesh taken as its hull.
std::unique_ptr<btConvexShape> MakeConvexShape(const Solid& solid);

}  // namespace kk::physics3d
