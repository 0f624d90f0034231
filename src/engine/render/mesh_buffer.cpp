#include "engine/render/mesh_buffer.h"

#include <algorithm>

namespace kk {

MeshBuffer::MeshBuffer(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
  SetVertices(std::move(vertices));
  SetIndices(std::move(indices));
}

void MeshBuffer::SetVertices(std::vector<MeshVertex> vertices) {
  if (!data_) data_ = std::make_shared<Data>();
  data_->min = data_->max = vertices.empty() ? Vec3(0) : vertices.front().position;
  for (const MeshVertex& vertex : vertices) {
    data_->min = glm::min(data_->min, vertex.position);
    data_->max = glm::max(data_->max, vertex.position);
  }
  data_->vertices = std::move(vertices);
  ++data_->vertexRevision;
}

void MeshBuffer::SetIndices(std::vector<std::uint32_t> indices) {
  if (!data_) data_ = std::make_shared<Data>();
  data_->verticesNeeded = indices.empty() ? 0 : std::size_t{std::ranges::max(indices)} + 1;
  data_->indices = std::move(indices);
  ++data_->indexRevision;
}

}  // namespace kk
