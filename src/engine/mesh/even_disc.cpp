/*
 * Builds a disc from rings around a middle vertex, joining each ring to the one inside it, sector
 * by sector.
 */
#include "engine/mesh/even_disc.h"

namespace kk::mesh {
namespace {

constexpr int kSectors = 6;

// Ring k starts after the middle and all smaller rings, at 1 + 3k(k - 1): ring 2 at 7, ring 3 at
// 19. The remainder joins a ring's last step to its first vertex.
uint32_t IndexOf(int ring, int sector, int step) {
  if (ring == 0) return 0;
  return 1 + kSectors * ring * (ring - 1) / 2 + (sector * ring + step) % (kSectors * ring);
}

}  // namespace

MeshData EvenDisc(int rings) {
  MeshData disc{.vertices = {Vec3(0)}};
  std::vector<uint32_t>& triangles = disc.submeshes.emplace_back();
  for (int ring = 1; ring <= rings; ++ring) {
    for (int i = 0; i < kSectors * ring; ++i) {
      disc.vertices.emplace_back(Direction(360.f * i / (kSectors * ring)) * (float(ring) / rings), 0);
      const int sector = i / ring, step = i % ring;
      const uint32_t inner = IndexOf(ring - 1, sector, step), next = IndexOf(ring, sector, step + 1);
      triangles.insert(triangles.end(), {inner, next, IndexOf(ring, sector, step)});
      // The last step of a sector has no second triangle, as the inner ring has one step fewer
      // there.
      if (step + 1 < ring)
        triangles.insert(triangles.end(), {inner, IndexOf(ring - 1, sector, step + 1), next});
    }
  }
  disc.normals.assign(disc.vertices.size(), -kForward);
  for (const Vec3& vertex : disc.vertices) disc.uvs.push_back(Vec2(vertex) / 2.f + 0.5f);
  return disc;
}

}  // namespace kk::mesh
