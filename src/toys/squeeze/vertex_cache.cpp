/*
 * Welds mesh vertices that share a place into single entries, then gives each entry the list of
 * those around it. Everything after the weld works in entry numbers, with entryOf leading there
 * from mesh numbers.
 */
#include "toys/squeeze/vertex_cache.h"

#include <algorithm>
#include <cstdint>

#include "engine/mesh/weld.h"

namespace kk::Squeezer {

std::vector<VertexCache> BuildVertexCache(const MeshData& mesh, int reach) {
  const std::vector<uint32_t> first = mesh::FirstInSamePlace(mesh.vertices);
  std::vector<int> entryOf(mesh.vertices.size(), -1);
  std::vector<VertexCache> cache;
  for (size_t i = 0; i < first.size(); ++i) {
    if (first[i] == i) {
      entryOf[i] = static_cast<int>(cache.size());
      cache.push_back({mesh.vertices[i], static_cast<int>(i), {}, {}});
    }
  }
  for (size_t i = 0; i < first.size(); ++i) {
    if (first[i] != i) {
      // With first = {0, 1, 0, 3}, entryOf becomes {0, 1, 0, 2} and entry 0 lists mesh vertex 2.
      entryOf[i] = entryOf[first[i]];
      cache[entryOf[i]].duplicatedMeshIndexes.push_back(static_cast<int>(i));
    }
  }
  // Vertices that share a triangle.
  std::vector<std::vector<int>> ring(cache.size());
  const std::vector<uint32_t> triangles = mesh.Triangles();
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    for (int a = 0; a < 3; ++a) {
      for (int b = 0; b < 3; ++b) {
        const int from = entryOf[triangles[t + a]], to = entryOf[triangles[t + b]];
        if (from != to) ring[from].push_back(to);
      }
    }
  }
  for (auto& list : ring) {
    // An edge between two triangles lists its ends twice, and unique drops only equal items side
    // by side, so the sort comes first.
    std::ranges::sort(list);
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
  // Widened by breadth-first steps.
  std::vector<int> seenAt(cache.size(), -1);
  for (size_t i = 0; i < cache.size(); ++i) {
    std::vector<int> frontier{static_cast<int>(i)};
    // Stamping with i saves clearing seenAt for every entry, and keeps an entry out of its own
    // list.
    seenAt[i] = static_cast<int>(i);
    auto& out = cache[i].neighboursCacheIndexes;
    for (int step = 0; step < std::max(reach, 1); ++step) {
      std::vector<int> next;
      for (const int at : frontier) {
        for (const int n : ring[at]) {
          if (seenAt[n] == static_cast<int>(i)) continue;
          seenAt[n] = static_cast<int>(i);
          next.push_back(n);
          out.push_back(n);
        }
      }
      // Later steps only append, so the direct neighbours stay in front.
      if (step == 0) cache[i].adjacentCount = static_cast<int>(out.size());
      frontier = std::move(next);
    }
  }
  return cache;
}

}  // namespace kk::Squeezer
