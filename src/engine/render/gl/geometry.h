#pragma once

#include <span>
#include <vector>

#include "engine/render/detail/batcher.h"
#include "engine/render/gl/objects.h"

namespace kk::render::gl {

/// Turns normals as `toWorld` turns surfaces, keeping their length under an even scale. Safe for
/// zero and negative scales.
Mat3 NormalMatrix(const Mat4& toWorld);
bool Mirrors(const Mat4& toWorld);

/// The vertex and index buffers on the graphics chip.
class Geometry {
 public:
  Geometry();

  /// Replaces the flat things' vertices and indices.
  void SendFlat(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices);
  /// With `quads`, the indices are those that `QuadCorner` gives for all the flat vertices.
  void BindFlat(bool quads = false) const;
  /// Sends the mesh if it is new or has changed.
  void BindMesh(const MeshBuffer& mesh);
  /// Binds the meshes as one, in world space and with their tints. Returns its index count.
  std::size_t BindMerged(const DrawList& list, std::span<const DrawList::Command* const> commands);

  /// Frees the buffers of meshes that are gone.
  void Sweep();

 private:
  struct Buffers {
    VertexArray array = VertexArray::Make();
    Buffer vertices = Buffer::Make();
    Buffer indices = Buffer::Make();
    unsigned vertexRevision = 0, indexRevision = 0;

    void Bind() const;
  };
  struct MergedVertex {
    MeshVertex world;
    Vec3 local;
  };

  void Merge(const DrawList::PlacedMesh& mesh, const DrawList::Command& command);

  Buffers flat_;
  /// The flat vertices, with indices that never change.
  struct {
    VertexArray array = VertexArray::Make();
    Buffer indices = Buffer::Make();
    std::size_t count = 0;
  } quads_;
  Buffers merged_;
  Residents<MeshBuffer::Data, Buffers> meshes_;
  std::vector<MergedVertex> mergedVertices_;
  std::vector<std::uint32_t> mergedIndices_;
  /// What the flat index buffer holds.
  std::vector<std::uint32_t> sentIndices_;
};

}  // namespace kk::render::gl
