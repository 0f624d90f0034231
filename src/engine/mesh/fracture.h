#pragma once

#include <span>
#include <vector>

#include "engine/mesh/outline.h"
#include "engine/mesh/slicer.h"

namespace kk::mesh {

/// One piece of a broken mesh, centred on its own origin, which lies at `center` in the whole.
struct Fragment {
  MeshData mesh;
  Vec3 center;
};

/// Breaks a closed mesh into one cell around each site. Cells that miss the mesh are left out.
std::vector<Fragment> Fracture(const MeshData& mesh, std::span<const Vec3> sites, CutFace face = {});
/// Breaks a closed mesh into about `pieces` random cells of like size.
std::vector<Fragment> Fracture(const MeshData& mesh, int pieces, CutFace face = {});

/// Breaks a convex outline into `pieces` random convex shards, counter-clockwise.
std::vector<Outline> Shatter(const Outline& convex, int pieces);

}  // namespace kk::mesh
