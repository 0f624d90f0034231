#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/mesh/mesh_data.h"

namespace kk::Squeezer {

/// One welded vertex: every mesh vertex at this place moves with it.
struct VertexCache {
  Vec3 position{0};
  int index = 0;
  std::vector<int> duplicatedMeshIndexes;
  std::vector<int> neighboursCacheIndexes;
  /// How many of the neighbours, from the first, share a triangle with this one: the skin's own ring.
  int adjacentCount = 0;
};

/// The welded table of a mesh. Neighbours are the vertices that share a triangle, first, and theirs in turn
/// up to `reach` steps, so that a dent travels over the whole body in a few passes.
std::vector<VertexCache> BuildVertexCache(const MeshData& mesh, int reach = 2);

}  // namespace kk::Squeezer
