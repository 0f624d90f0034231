#pragma once

#include <cstdint>
#include <vector>

#include "engine/mesh/outline.h"

namespace kk::mesh {

/// Fills counter-clockwise loops, leaving the clockwise loops inside them as holes. Returns
/// counter-clockwise triangles whose indices count the points of all loops in order.
///
/// Every edge of every loop is used exactly once, even where points are collinear or the input is
/// tangled, so a cap made this way always closes its solid.
std::vector<uint32_t> Triangulate(const std::vector<Outline>& loops);

}  // namespace kk::mesh
