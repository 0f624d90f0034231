#pragma once

#include <cstdint>
#include <memory>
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
    std::vector<std::uint32_t> indices;
    Vec3 min{0}, max{0};
    std::size_t verticesNeeded = 0;
    unsigned vertexRevision = 1, indexRevision = 1;
  };

  /// Part of the index list, such as a submesh. By default all of it.
  struct Range {
    std::size_t first = 0;
    std::size_t count = SIZE_MAX;
  };

  MeshBuffer() = default;
  MeshBuffer(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

  explicit operator bool() const { return data_ != nullptr; }
  void SetVertices(std::vector<MeshVertex> vertices);
  /// Three to a triangle, each less than the number of vertices.
  void SetIndices(std::vector<std::uint32_t> indices);

  const std::shared_ptr<Data>& data() const { return data_; }

 private:
  std::shared_ptr<Data> data_;
};

}  // namespace kk
