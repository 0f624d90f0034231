#pragma once

#include <optional>

#include "engine/mesh/mesh_data.h"

namespace kk::mesh {

struct Halves {
  MeshData upper;  ///< On the side that the normal points to.
  MeshData lower;
};

struct CutFace {
  /// The submesh that takes the cut faces; it is added if the mesh has none of that index.
  size_t submesh = 0;
  /// The cut face's picture repeats once in this many units.
  float uvSize = 1;
};

/// Cuts a mesh by a plane in its own space and closes both cut faces, holes and separate islands
/// included. The halves of a closed mesh are closed and can be cut again; blend shapes are dropped.
/// Gives nothing when the plane misses the mesh, only touches it, or has no direction.
std::optional<Halves> Slice(const MeshData& mesh, Vec3 point, Vec3 normal, CutFace face = {});

}  // namespace kk::mesh
