#pragma once

#include "engine/mesh/mesh_data.h"

namespace kk::mesh {

/// A flat disc of radius 1 and nearly equal triangles that faces a 2D camera: `Deform` it into a soft body
/// that is seen from one side. Ring k has 6k vertices, counter-clockwise, and the rim comes last.
MeshData EvenDisc(int rings);

}  // namespace kk::mesh
