/*
 * Builds soft-body meshes by walking the surface of a whole-number box and letting a callback bend
 * each grid point into place. The walk numbers the vertices and the quads look those numbers up,
 * so sides that meet share the vertices of their common edge, even across submeshes. The
 * components do this in OnCreate, keep copies of the result, show the mesh and then add colliders.
 */
#include "toys/squishy/procedural_shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/physics3d/collider.h"

namespace kk::squishy {

GridShape BuildGridShape(glm::ivec3 size,
                         const std::function<void(glm::ivec3 grid, Vec3& position, Vec3& normal)>& place) {
  const int xs = size.x, ys = size.y, zs = size.z;
  GridShape shape;
  MeshData& mesh = shape.mesh;
  // A 2 by 2 by 2 box gives 24 - 4 + 2 * 3 = 26: three rings of 8, and one inner point each for
  // top and bottom.
  const size_t count = static_cast<size_t>(
      4 * (xs + ys + zs) - 4 + 2 * ((ys - 1) * (zs - 1) + (xs - 1) * (ys - 1) + (xs - 1) * (zs - 1)));
  mesh.vertices.reserve(count);
  mesh.normals.reserve(count);
  shape.cubeUV.reserve(count);
  // The vertex at each grid point of the surface; -1 inside.
  std::vector<int> at(static_cast<size_t>((xs + 1) * (ys + 1) * (zs + 1)), -1);
  const auto slot = [&](int x, int y, int z) -> int& {
    // x runs fastest, then z, then y: with 4 segments a side, (1, 2, 3) is at (2 * 5 + 3) * 5 + 1
    // = 66.
    return at[static_cast<size_t>((y * (zs + 1) + z) * (xs + 1) + x)];
  };
  const auto add = [&](int x, int y, int z) {
    Vec3 position, normal;
    place({x, y, z}, position, normal);
    slot(x, y, z) = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back(position);
    mesh.normals.push_back(normal);
    // A byte holds each coordinate, so a side of more than 255 segments would wrap.
    shape.cubeUV.push_back({static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(z), 0});
  };
  // The ring of one row, in order: along the front, up the right, back along the rear, down the left.
  std::vector<IVec2> ring;
  for (int x = 0; x <= xs; ++x) ring.push_back({x, 0});
  for (int z = 1; z <= zs; ++z) ring.push_back({xs, z});
  for (int x = xs - 1; x >= 0; --x) ring.push_back({x, zs});
  for (int z = zs - 1; z > 0; --z) ring.push_back({0, z});
  for (int y = 0; y <= ys; ++y) {
    for (const IVec2 p : ring) add(p.x, y, p.y);
  }
  // The first and last rings already made the rims, so only inner points are added; a second
  // vertex at a rim point would take over its slot.
  for (int y : {ys, 0}) {
    for (int z = 1; z < zs; ++z) {
      for (int x = 1; x < xs; ++x) add(x, y, z);
    }
  }

  mesh.submeshes.assign(3, {});
  // Corners a, b next along the row, c above a and d above b; (a, c, b) and (b, c, d) face outwards.
  const auto quad = [&](int group, int a, int b, int c, int d) {
    auto& list = mesh.submeshes[static_cast<size_t>(group)];
    for (const int i : {a, c, b, b, c, d}) list.push_back(static_cast<uint32_t>(i));
  };
  const int ringSize = static_cast<int>(ring.size());
  for (int y = 0; y < ys; ++y) {
    for (int q = 0; q < ringSize; ++q) {
      const IVec2 from = ring[static_cast<size_t>(q)], to = ring[static_cast<size_t>((q + 1) % ringSize)];
      // A step along x lies on a side across z; a step along z on a side across x.
      const int group = from.y == to.y ? 0 : 1;
      quad(group, slot(from.x, y, from.y), slot(to.x, y, to.y), slot(from.x, y + 1, from.y),
           slot(to.x, y + 1, to.y));
    }
  }
  for (int z = 0; z < zs; ++z) {
    for (int x = 0; x < xs; ++x) {
      quad(2, slot(x, ys, z), slot(x + 1, ys, z), slot(x, ys, z + 1), slot(x + 1, ys, z + 1));
      // The bottom passes b and c swapped, which reverses the winding so that it faces down.
      quad(2, slot(x, 0, z), slot(x, 0, z + 1), slot(x + 1, 0, z), slot(x + 1, 0, z + 1));
    }
  }
  return shape;
}

namespace {

/// Gives the node's renderer the mesh, adding a renderer if it has none.
void ShowOn(Node& node, const SharedMesh& mesh) {
  Ref<MeshRenderer> renderer = node.Get<MeshRenderer>();
  if (!renderer) renderer = node.With<MeshRenderer>();
  renderer->SetMesh(mesh);
}

}  // namespace

GridShape BuildCubeSphere(int gridSize, float radius) {
  const float n = static_cast<float>(gridSize);
  return BuildGridShape({gridSize, gridSize, gridSize}, [&](glm::ivec3 grid, Vec3& position, Vec3& normal) {
    // Grid 0 to gridSize becomes -1 to 1. On the cube's surface one coordinate is 1 or -1, which
    // makes the normal below unit length without normalising: corner (1, 1, 1) gives about 0.577
    // on each axis.
    const Vec3 v = Vec3(grid) * (2 / n) - Vec3(1);
    const Vec3 v2 = v * v;
    normal = {v.x * std::sqrt(1 - v2.y / 2 - v2.z / 2 + v2.y * v2.z / 3),
              v.y * std::sqrt(1 - v2.x / 2 - v2.z / 2 + v2.x * v2.z / 3),
              v.z * std::sqrt(1 - v2.x / 2 - v2.y / 2 + v2.x * v2.y / 3)};
    position = normal * radius;
  });
}

GridShape BuildRoundedCube(int xSize, int ySize, int zSize, int roundness) {
  const float r = static_cast<float>(roundness);
  const Vec3 size(static_cast<float>(xSize), static_cast<float>(ySize), static_cast<float>(zSize));
  return BuildGridShape({xSize, ySize, zSize}, [&](glm::ivec3 grid, Vec3& position, Vec3& normal) {
    const Vec3 point(grid);
    // The nearest point of the box shrunk by r on every side. With size 4 and r 1, corner (0, 0,
    // 0) has inner (1, 1, 1) and moves to about 0.42 on each axis, while (2, 0, 2) stays put.
    // Twice the roundness must not exceed a side, or the clamp's bounds cross.
    const Vec3 inner = glm::clamp(point, Vec3(r), size - Vec3(r));
    const Vec3 out = point - inner;
    // Without rounding a face point lies on its inner box; it looks straight out of its face.
    const float length = glm::length(out);
    normal = length > 1e-6f ? out / length : Vec3(0);
    position = inner + normal * r;
  });
}

void CubeSphereSquishy::OnCreate() {
  GridShape shape = BuildCubeSphere(gridSize, radius);
  // Copied before Share takes the mesh by move.
  vertices = shape.mesh.vertices;
  normals = shape.mesh.normals;
  cubeUV = std::move(shape.cubeUV);
  mesh = Share(std::move(shape.mesh));
  ShowOn(node(), mesh);
  node().With<SphereCollider3D>();
}

void RoundedCubeSquishy::OnCreate() {
  GridShape shape = BuildRoundedCube(xSize, ySize, zSize, roundness);
  vertices = shape.mesh.vertices;
  normals = shape.mesh.normals;
  cubeUV = std::move(shape.cubeUV);
  mesh = Share(std::move(shape.mesh));
  ShowOn(node(), mesh);
  CreateColliders();
}

void RoundedCubeSquishy::CreateColliders() {
  const float x = static_cast<float>(xSize), y = static_cast<float>(ySize), z = static_cast<float>(zSize);
  const float r = static_cast<float>(roundness);
  const Vec3 middle = Vec3(x, y, z) / 2.0f;
  // Each box spans the full length on one axis and stops r short at both ends of the others,
  // leaving the rounded edges to the capsules.
  for (const Vec3 size :
       {Vec3(x, y - 2 * r, z - 2 * r), Vec3(x - 2 * r, y, z - 2 * r), Vec3(x - 2 * r, y - 2 * r, z)}) {
    // The mesh starts at the node's origin instead of being centred on it, hence the offset.
    node().With<BoxCollider3D>(size).offset = middle;
  }
  using Along = CapsuleCollider3D::Along;
  const auto capsule = [&](Along along, float height, Vec3 centre) {
    node().With<CapsuleCollider3D>(r, height, along).offset = centre;
  };
  // Each axis lies r in from the two faces that meet at its edge, so the capsule touches both.
  capsule(Along::X, x, {x / 2, r, r});
  capsule(Along::X, x, {x / 2, r, z - r});
  capsule(Along::X, x, {x / 2, y - r, r});
  capsule(Along::X, x, {x / 2, y - r, z - r});
  capsule(Along::Y, y, {r, y / 2, r});
  capsule(Along::Y, y, {r, y / 2, z - r});
  capsule(Along::Y, y, {x - r, y / 2, r});
  capsule(Along::Y, y, {x - r, y / 2, z - r});
  capsule(Along::Z, z, {r, r, z / 2});
  capsule(Along::Z, z, {r, y - r, z / 2});
  capsule(Along::Z, z, {x - r, r, z / 2});
  capsule(Along::Z, z, {x - r, y - r, z / 2});
}

}  // namespace kk::squishy
