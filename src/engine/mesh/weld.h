#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/vector.h"

namespace kk::mesh {

/// For each point, the index of the first point in exactly the same place. This is what joins
/// the copies of a vertex along a seam.
std::vector<uint32_t> FirstInSamePlace(std::span<const Vec3> points);

}  // namespace kk::mesh
