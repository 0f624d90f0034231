#include "engine/render/lit/detail/coarse_mesh.h"

#include <cmath>
#include <vector>

namespace kk::render {
namespace {

constexpr std::uint32_t kUnused = UINT32_MAX;
/// Below this share of the triangles left, a stand-in is worth making.
constexpr float kWorthwhile = 0.6f;

std::uint64_t CellOf(Vec3 position, float cell) {
  // 21 bits an axis: two million cubes across, far more than any mesh needs.
  const glm::ivec3 at = glm::ivec3(glm::floor(position / cell)) + (1 << 20);
  const glm::uvec3 bits = glm::uvec3(glm::clamp(at, 0, (1 << 21) - 1));
  return std::uint64_t{bits.x} | std::uint64_t{bits.y} << 21 | std::uint64_t{bits.z} << 42;
}

}  // namespace

const MeshBuffer& CoarseMeshes::For(const MeshBuffer& mesh, float cell) {
  const std::shared_ptr<MeshBuffer::Data>& data = mesh.data();
  if (!data || !(cell > 0) || !std::isfinite(cell) || data->verticesNeeded > data->vertices.size())
    return mesh;
  // In steps of a half octave, so that a caster that grows or shrinks a little keeps its stand-in.
  cell = std::exp2(std::floor(2 * std::log2(cell)) / 2);
  Entry& entry = entries_[data.get()];
  entry.used = true;
  // A mesh that is not worth a stand-in is not tried again while only its vertices move, as one
  // that moves them in every frame would pay for the trial in every frame.
  const bool same = entry.source.lock() == data && entry.indexRevision == data->indexRevision &&
                    entry.vertexCount == data->vertices.size() && entry.cell == cell;
  if (!same || (entry.coarse && entry.vertexRevision != data->vertexRevision)) {
    entry = {data, data->indexRevision, data->vertexRevision, data->vertices.size(),
             cell, Merge(*data, cell)};
  }
  return entry.coarse ? entry.coarse : mesh;
}

void CoarseMeshes::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    it = std::exchange(it->second.used, false) ? std::next(it) : entries_.erase(it);
  }
}

MeshBuffer CoarseMeshes::Merge(const MeshBuffer::Data& data, float cell) {
  std::vector<std::uint32_t> merged(data.vertices.size(), kUnused);
  const std::span<const std::uint32_t> triangles(data.indices.data(), data.lighterFrom);
  for (const std::uint32_t index : triangles) merged[index] = 0;

  std::unordered_map<std::uint64_t, std::uint32_t> cells;
  cells.reserve(data.vertices.size() / 2);
  for (std::size_t i = 0; i < data.vertices.size(); ++i) {
    if (merged[i] == kUnused) continue;
    merged[i] = cells.try_emplace(CellOf(data.vertices[i].position, cell), cells.size()).first->second;
  }

  std::vector<std::uint32_t> indices;
  indices.reserve(triangles.size() / 2);
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const std::uint32_t a = merged[triangles[i]], b = merged[triangles[i + 1]], c = merged[triangles[i + 2]];
    if (a != b && b != c && c != a) indices.insert(indices.end(), {a, b, c});
  }
  if (indices.size() > kWorthwhile * triangles.size()) return {};

  // Each cube keeps the vertex nearest to the mean of those in it: a point on the surface, where
  // the mean would sink below a rounded edge.
  std::vector<Vec3> means(cells.size(), Vec3(0));
  std::vector<float> counts(cells.size(), 0);
  for (std::size_t i = 0; i < merged.size(); ++i) {
    if (merged[i] == kUnused) continue;
    means[merged[i]] += data.vertices[i].position;
    ++counts[merged[i]];
  }
  for (std::size_t i = 0; i < means.size(); ++i) means[i] /= counts[i];
  std::vector<MeshVertex> vertices(cells.size());
  std::vector<float> nearest(cells.size(), INFINITY);
  for (std::size_t i = 0; i < merged.size(); ++i) {
    const std::uint32_t to = merged[i];
    if (to == kUnused) continue;
    const Vec3 off = data.vertices[i].position - means[to];
    if (const float distance = glm::dot(off, off); distance < nearest[to]) {
      nearest[to] = distance;
      vertices[to] = data.vertices[i];
    }
  }
  return MeshBuffer(std::move(vertices), std::move(indices));
}

}  // namespace kk::render
