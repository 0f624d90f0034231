#include "engine/mesh/weld.h"

#include <bit>

namespace kk::mesh {
namespace {

constexpr uint32_t kFree = UINT32_MAX;

size_t Hash(Vec3 point) {
  uint64_t hash = 0;
  for (int axis = 0; axis < 3; ++axis) {
    // Adding zero turns -0 into +0, which it equals.
    hash = (hash ^ std::bit_cast<uint32_t>(point[axis] + 0.f)) * 0x9E3779B97F4A7C15;
    hash ^= hash >> 32;
  }
  return hash;
}

}  // namespace

// Soft bodies come here every frame, so the table is one flat allocation.
std::vector<uint32_t> FirstInSamePlace(std::span<const Vec3> points) {
  std::vector<uint32_t> table(std::bit_ceil(2 * points.size() + 1), kFree);
  const size_t mask = table.size() - 1;
  std::vector<uint32_t> first(points.size());
  for (uint32_t i = 0; i < points.size(); ++i) {
    size_t slot = Hash(points[i]) & mask;
    while (table[slot] != kFree && points[table[slot]] != points[i]) slot = (slot + 1) & mask;
    if (table[slot] == kFree) table[slot] = i;
    first[i] = table[slot];
  }
  return first;
}

}  // namespace kk::mesh
