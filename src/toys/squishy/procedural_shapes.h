#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core.h"
#include "engine/mesh/mesh_data.h"
#include "engine/mesh/mesh_renderer.h"

/// Soft bodies made when their scene opens: a ball from a subdivided cube and a box with rounded edges. Both
/// carry each vertex's whole-number place on the grid, and split their faces into three groups, one for each
/// pair of opposite sides, so that each pair can have a material of its own.
namespace kk::squishy {

/// A colour of four bytes: here a grid place (x, y, z, 0).
using Color32 = std::array<uint8_t, 4>;

/// A generated shape: the mesh, with its three groups as submeshes, and the grid place of each vertex.
struct GridShape {
  MeshData mesh;
  std::vector<Color32> cubeUV;
};

/// Every whole-number point of the surface of an x by y by z box once: a ring round the sides for each row
/// from the bottom up, then the inner points of the top and of the bottom. The quads of the sides across z,
/// across x and of the top and bottom go to submeshes 0, 1 and 2. `place` turns a grid point into a vertex.
GridShape BuildGridShape(glm::ivec3 size,
                         const std::function<void(glm::ivec3 grid, Vec3& position, Vec3& normal)>& place);

/// A ball of `radius` from a cube of `gridSize` segments a side, its points spread evenly over the sphere.
GridShape BuildCubeSphere(int gridSize, float radius);
/// A box of the given segments (which are also its size) with edges rounded by `roundness`.
GridShape BuildRoundedCube(int xSize, int ySize, int zSize, int roundness);

/// Makes its node's mesh a ball when it is created, with a sphere collider fitted to it.
class CubeSphereSquishy final : public Component {
 public:
  int gridSize = 8;
  float radius = 1;
  /// The generated mesh, which the node's renderer shows.
  SharedMesh mesh;
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Color32> cubeUV;

 private:
  void OnCreate() override;
};

/// Makes its node's mesh a rounded box when it is created, with three boxes and twelve capsules round it for
/// colliders.
class RoundedCubeSquishy final : public Component {
 public:
  int xSize = 4, ySize = 4, zSize = 4;
  int roundness = 1;
  /// The generated mesh, which the node's renderer shows.
  SharedMesh mesh;
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Color32> cubeUV;

 private:
  void OnCreate() override;
  void CreateColliders();
};

}  // namespace kk::squishy
