#pragma once

#include <unordered_map>

#include "engine/render/mesh_buffer.h"

namespace kk::render {

/// Stand-ins with fewer triangles for meshes that are drawn into pictures too small and soft to
/// show their detail. The vertices that share a cube of a grid become one, and the triangles that
/// this flattens go. A stand-in is made again whenever its mesh changes, so it never shows an
/// older shape; a mesh found not worth one is tried again only when its triangles change.
class CoarseMeshes {
 public:
  /// `cell` is the side of the grid's cubes, in the mesh's own units: at most that, and more than
  /// seven tenths of it. The mesh itself where merging would leave most of its triangles.
  const MeshBuffer& For(const MeshBuffer& mesh, float cell);
  /// Forgets the stand-ins that were not asked for since the last call.
  void Sweep();

 private:
  struct Entry {
    std::weak_ptr<const MeshBuffer::Data> source;
    unsigned indexRevision = 0, vertexRevision = 0;
    std::size_t vertexCount = 0;
    float cell = 0;
    /// Empty where it would not be worth its upkeep.
    MeshBuffer coarse;
    bool used = true;
  };

  static MeshBuffer Merge(const MeshBuffer::Data& data, float cell);

  std::unordered_map<const MeshBuffer::Data*, Entry> entries_;
};

}  // namespace kk::render
