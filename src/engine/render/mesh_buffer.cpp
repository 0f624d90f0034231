#include "engine/render/mesh_buffer.h"

#include <algorithm>
#include <numbers>

namespace kk {
namespace {

/// Triangles smaller than this on screen, in pixels, cost far more than they show.
constexpr float kFewPixels = 10;

}  // namespace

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

void MeshBuffer::SetIndices(std::vector<std::uint32_t> indices, std::span<const std::uint32_t> lighter) {
  if (!data_) data_ = std::make_shared<Data>();
  data_->lighterFrom = indices.size();
  indices.insert(indices.end(), lighter.begin(), lighter.end());
  data_->verticesNeeded = indices.empty() ? 0 : std::size_t{std::ranges::max(indices)} + 1;
  data_->indices = std::move(indices);
  ++data_->indexRevision;
}

MeshBuffer::Range MeshBuffer::DetailFor(const Mat4& toClip, Vec2 pixels) const {
  const Range whole{0, data_ ? data_->lighterFrom : 0};
  if (!data_ || data_->lighterFrom == data_->indices.size()) return whole;
  const Data& data = *data_;
  const Vec4 middle = toClip * Vec4((data.min + data.max) / 2.f, 1);
  if (!(middle.w > 0)) return whole;
  // The pixels that a unit of the mesh's own spans at its middle, along the picture's more stretched axis.
  const Vec3 acrossX(toClip[0][0], toClip[1][0], toClip[2][0]),
      acrossY(toClip[0][1], toClip[1][1], toClip[2][1]);
  const float perUnit =
      std::max(glm::length(acrossX) * pixels.x, glm::length(acrossY) * pixels.y) / 2 / middle.w;
  const Vec3 size = data.max - data.min;
  const float radius = (size.x + size.y + size.z) / 6 * perUnit;
  // Half of the triangles face the eye, over the disc that a round mesh of that size covers.
  const float pixelsEach =
      std::numbers::pi_v<float> * radius * radius / (static_cast<float>(data.lighterFrom) / 6);
  if (pixelsEach >= kFewPixels) return whole;
  return {data.lighterFrom, data.indices.size() - data.lighterFrom};
}

}  // namespace kk
