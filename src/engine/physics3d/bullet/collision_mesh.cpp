/*
 * Turns solids and meshes into Bullet shapes and casts rays against meshes. A CollisionMesh builds
 * its triangle tree and its hull on first use and keeps them for later calls. Rays and triangle
 * solids go through the tree, other mesh solids through the hull. Bullet refers to the vertex and
 * index arrays by pointer, so they must stay in place as long as the tree is used.
 */
#include "engine/physics3d/bullet/collision_mesh.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/mesh/mesh_data.h"
#include "engine/physics3d/bullet/convert.h"

namespace kk::physics3d {
namespace {

/// A hull's margin lies outside it, so Bullet's usual 0.04 would make things hover.
constexpr float kHullMargin = 0.005f;

struct FirstTriangle final : btTriangleRaycastCallback {
  using btTriangleRaycastCallback::btTriangleRaycastCallback;

  // Returning the fraction shortens the ray, so only a nearer triangle is reported afterwards and
  // the last hit kept is the first along the ray.
  btScalar reportHit(const btVector3& normal, btScalar fraction, int, int triangle) override {
    hit = SurfacePoint{fraction, FromBt(normal), triangle};
    return fraction;
  }

  std::optional<SurfacePoint> hit;
};

}  // namespace

// Needs at least one vertex, as it takes the address of the first; MakeCollisionMesh turns away
// meshes without triangles.
CollisionMesh::CollisionMesh(const MeshData& mesh)
    : positions_(mesh.vertices),
      uvs_(mesh.uvs),
      indices_(mesh.Triangles()),
      bounds_(mesh.bounds()),
      triangles_(static_cast<int>(indices_.size() / 3), reinterpret_cast<int*>(indices_.data()),
                 3 * sizeof(int), static_cast<int>(positions_.size()), &positions_[0].x, sizeof(Vec3)) {}

btBvhTriangleMeshShape& CollisionMesh::Tree() {
  if (!tree_) tree_ = std::make_unique<btBvhTriangleMeshShape>(&triangles_, true);
  return *tree_;
}

const std::vector<Vec3>& CollisionMesh::Hull() {
  if (!hull_.empty()) return hull_;
  btConvexHullShape cloud(&positions_[0].x, static_cast<int>(positions_.size()), sizeof(Vec3));
  // A margin would push the sampled points outwards and make the hull larger than the mesh.
  cloud.setMargin(0);
  btShapeHull reduced(&cloud);
  // If no hull can be built, all the vertices serve instead. `hull_` stays empty, so the next call
  // tries again.
  if (!reduced.buildHull(0)) return positions_;
  for (int i = 0; i < reduced.numVertices(); ++i) {
    hull_.push_back(FromBt(reduced.getVertexPointer()[i]));
  }
  return hull_;
}

std::optional<SurfacePoint> CollisionMesh::Cast(Vec3 from, Vec3 to) {
  FirstTriangle first(ToBt(from), ToBt(to));
  Tree().performRaycast(&first, ToBt(from), ToBt(to));
  // `distance` is a fraction of the way here, not a length: 0.25 is a quarter of the way from
  // `from` to `to`.
  if (first.hit) first.hit->uv = UvAt(first.hit->triangle, glm::mix(from, to, first.hit->distance));
  return first.hit;
}

Vec2 CollisionMesh::UvAt(int triangle, Vec3 point) const {
  if (uvs_.size() != positions_.size()) return Vec2(0);
  const uint32_t* corner = &indices_[3 * static_cast<size_t>(triangle)];
  Vec2 sum(0);
  float area = 0;
  for (int i = 0; i < 3; ++i) {
    const Vec3 next = positions_[corner[(i + 1) % 3]] - point;
    const Vec3 last = positions_[corner[(i + 2) % 3]] - point;
    // A corner's weight is twice the area of the triangle between the point and the other two
    // corners. At corner 0 the other weights vanish and its uv comes out unchanged; midway between
    // 0 and 1 each counts half.
    const float weight = glm::length(glm::cross(next, last));
    sum += uvs_[corner[i]] * weight;
    area += weight;
  }
  // A triangle without area has no weights to divide by, so its first corner decides.
  return area > 0 ? sum / area : uvs_[corner[0]];
}

std::shared_ptr<CollisionMesh> MakeCollisionMesh(const MeshData& mesh) {
  return mesh.TriangleCount() == 0 ? nullptr : std::make_shared<CollisionMesh>(mesh);
}

std::unique_ptr<btConvexShape> MakeConvexShape(const Solid& solid) {
  const Vec3 extent = solid.extent;
  if (solid.kind == Solid::Kind::Box) return std::make_unique<btBoxShape>(ToBt(extent));
  if (solid.kind == Solid::Kind::Sphere) return std::make_unique<btSphereShape>(extent.x);
  if (solid.kind == Solid::Kind::Capsule) {
    // Bullet's height leaves out the round ends: radius 0.5 and half height 1 give 1 between the
    // centres, 2 in all.
    return std::make_unique<btCapsuleShape>(extent.x, 2 * (extent.y - extent.x));
  }
  auto hull = std::make_unique<btConvexHullShape>();
  hull->setMargin(kHullMargin);
  // For a mesh the extent is a scale. `false` puts off the bounds, which recalcLocalAabb then
  // works out once for all points.
  for (const Vec3& point : solid.mesh->Hull()) hull->addPoint(ToBt(point * extent), false);
  hull->recalcLocalAabb();
  return hull;
}

std::unique_ptr<btCollisionShape> MakeShape(const Solid& solid) {
  if (solid.kind != Solid::Kind::Triangles) return MakeConvexShape(solid);
  // The scaled shape only points to the mesh's tree, so solids of different scale can share it,
  // but the mesh must outlive the shape.
  return std::make_unique<btScaledBvhTriangleMeshShape>(&solid.mesh->Tree(), ToBt(solid.extent));
}

}  // namespace kk::physics3d
