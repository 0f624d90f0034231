#pragma once

#include <algorithm>
#include <map>

#include "engine/mesh/mesh_data.h"
#include "engine/mesh/weld.h"

namespace kk::mesh {

/// Whether every edge is run as often one way as the other.
inline bool IsClosed(const MeshData& mesh) {
  const std::vector<uint32_t> place = FirstInSamePlace(mesh.vertices), indices = mesh.Triangles();
  std::map<std::pair<uint32_t, uint32_t>, int> balance;
  for (size_t i = 0; i < indices.size(); ++i) {
    const uint32_t a = place[indices[i]], b = place[indices[i % 3 == 2 ? i - 2 : i + 1]];
    balance[std::minmax(a, b)] += (a < b) - (b < a);
  }
  return !indices.empty() && std::ranges::all_of(balance, [](auto edge) { return edge.second == 0; });
}

/// The area of the triangles that face against one of their normals: folds, overlapping caps and
/// wrong winding all show here.
inline float BackwardArea(const MeshData& mesh) {
  const std::vector<uint32_t> indices = mesh.Triangles();
  float area = 0;
  for (size_t i = 0; i < indices.size(); i += 3) {
    const auto at = [&](int corner) { return mesh.vertices[indices[i + corner]]; };
    const Vec3 face = glm::cross(at(1) - at(0), at(2) - at(0));
    const auto agrees = [&](int corner) { return glm::dot(face, mesh.normals[indices[i + corner]]) > 0; };
    if (!agrees(0) || !agrees(1) || !agrees(2)) area += glm::length(face) / 2;
  }
  return area;
}

}  // namespace kk::mesh
