#pragma once

#include "engine/mesh/mesh_data.h"

/// The open border that a cut leaves, before it is capped.
namespace kk::mesh {

/// Vertex indices, in the direction that the cap must run.
struct RimEdge {
  uint32_t from, to;
};

/// Removes the rim vertices that only mark where the cut crossed a flat face's diagonal. Kept, they
/// multiply with every further cut: a diced cell would have a hundred triangles instead of twelve.
void SimplifyRim(MeshData& mesh, std::vector<RimEdge>& rim);

/// Chains the edges into loops of vertices, by place. Chains that do not close are left out.
std::vector<std::vector<uint32_t>> RimLoops(const MeshData& mesh, const std::vector<RimEdge>& rim);

}  // namespace kk::mesh
