#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/bitmap.h"

namespace kk {

struct MeshVertex {
  Vec3 position{0};
  Vec3 normal{0, 0, -1};
  Vec2 uv{0};
  Rgba8 color = Rgba8::White();
};

/// A shared handle to triangles that are kept on the graphics chip. They are sent there when first
/// drawn, and again after a change.
class MeshBuffer {
 public:
  struct Data {
    std::vector<MeshVertex> vertices;
    /// The triangles, then those of a lighter stand-in over the same vertices, if it has one.
    std::vector<std::uint32_t> indices;
    std::size_t lighterFrom = 0;
    Vec3 min{0}, max{0};
    std::size_t verticesNeeded = 0;
    unsigned vertexRevision = 1, indexRevision = 1;
  };

  /// Part of the index list, such as a submesh. By default all of it but the lighter stand-in.
  struct Range {
    std::size_t first = 0;
    std::size_t count = SIZE_MAX;
  };

  MeshBuffer() = default;
  MeshBuffer(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

  explicit operator bool() const { return data_ != nullptr; }
  void SetVertices(std::vector<MeshVertex> vertices);
  /// Three to a triangle, each less than the number of vertices. `lighter` covers the same surface with
  /// fewer of them.
  void SetIndices(std::vector<std::uint32_t> indices, std::span<const std::uint32_t> lighter = {});

  /// What to draw of the mesh through `toClip` into a picture of `pixels`: all of it, or the lighter
  /// stand-in where its own triangles would come out at a few pixels each.
  Range DetailFor(const Mat4& toClip, Vec2 pixels) const;

  const std::shared_ptr<Data>& data() const { return data_; }

 private:
  std::shared_ptr<Data> data_;
};

}  // namespace kk
