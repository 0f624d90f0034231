#include "engine/mesh/slicer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "engine/mesh/rim.h"
#include "engine/mesh/triangulate.h"

namespace kk::mesh {
namespace {

constexpr uint32_t kNone = UINT32_MAX;
/// A vertex this near the plane, for the size of the coordinates, lies in it: no slivers are cut.
constexpr float kSnap = 1e-5f;

using Triangle = std::array<uint32_t, 3>;

/// Adds to `to` the vertex a share `t` of the way from vertex a to vertex b of `from`.
uint32_t AddVertex(MeshData& to, const MeshData& from, uint32_t a, uint32_t b, float t) {
  const auto add = [&](auto& out, const auto& in) {
    if (!in.empty()) out.push_back(in[a] + (in[b] - in[a]) * t);
  };
  add(to.vertices, from.vertices);
  add(to.normals, from.normals);
  add(to.uvs, from.uvs);
  if (!from.colors.empty()) to.colors.push_back(Lerp(from.colors[a], from.colors[b], t));
  return to.vertices.size() - 1;
}

/// Builds the part of a mesh on one side of the plane.
class Half {
 public:
  /// `side` is 1 for the part that the normal points to and -1 for the other.
  Half(const MeshData& source, const std::vector<float>& heights, Vec3 normal, float side)
      : source_(source),
        heights_(heights),
        outward_(-side * normal),
        side_(side),
        copies_(source.vertices.size(), kNone) {}

  MeshData Build(CutFace face) && {
    mesh_.submeshes.resize(std::max(source_.submeshes.size(), face.submesh + 1));
    for (size_t submesh = 0; submesh < source_.submeshes.size(); ++submesh) {
      const auto& indices = source_.submeshes[submesh];
      for (size_t i = 0; i < indices.size(); i += 3) {
        Clip({indices[i], indices[i + 1], indices[i + 2]}, mesh_.submeshes[submesh]);
      }
    }
    SimplifyRim(mesh_, rim_);
    Cap(RimLoops(mesh_, rim_), face);
    return std::move(mesh_);
  }

 private:
  float Depth(uint32_t vertex) const { return side_ * heights_[vertex]; }

  uint32_t Copy(uint32_t vertex) {
    if (copies_[vertex] == kNone) copies_[vertex] = AddVertex(mesh_, source_, vertex, vertex, 0);
    return copies_[vertex];
  }

  uint32_t Crossing(uint32_t a, uint32_t b) {
    // Always measured from above, so that both halves and every seam get the very same point.
    if (heights_[a] < 0) std::swap(a, b);
    const auto [entry, isNew] = crossings_.try_emplace(uint64_t{a} << 32 | b);
    if (isNew) entry->second = AddVertex(mesh_, source_, a, b, heights_[a] / (heights_[a] - heights_[b]));
    return entry->second;
  }

  bool Keeps(Triangle t) const {
    if (std::ranges::any_of(t, [&](uint32_t v) { return Depth(v) > 0; })) return true;
    if (std::ranges::any_of(t, [&](uint32_t v) { return Depth(v) < 0; })) return false;
    // A face that lies in the plane belongs to the solid behind it.
    const auto& at = source_.vertices;
    return glm::dot(glm::cross(at[t[1]] - at[t[0]], at[t[2]] - at[t[0]]), outward_) > 0;
  }

  void Clip(Triangle triangle, std::vector<uint32_t>& out) {
    if (!Keeps(triangle)) return;
    uint32_t corners[4];
    bool inPlane[4];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
      const uint32_t a = triangle[i], b = triangle[(i + 1) % 3];
      if (Depth(a) >= 0) {
        inPlane[count] = Depth(a) == 0;
        corners[count++] = Copy(a);
      }
      if (glm::sign(Depth(a)) * glm::sign(Depth(b)) < 0) {
        inPlane[count] = true;
        corners[count++] = Crossing(a, b);
      }
    }
    for (int i = 2; i < count; ++i) out.insert(out.end(), {corners[0], corners[i - 1], corners[i]});
    for (int i = 0; i < count; ++i) {
      const int next = (i + 1) % count;
      if (inPlane[i] && inPlane[next]) rim_.push_back({corners[next], corners[i]});
    }
  }

  void Cap(const std::vector<std::vector<uint32_t>>& loops, CutFace face) {
    const Vec3 helper = std::abs(outward_.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
    const Vec3 right = glm::normalize(glm::cross(helper, outward_)), up = glm::cross(outward_, right);
    const uint32_t first = mesh_.vertices.size();
    std::vector<Outline> outlines;
    for (const auto& loop : loops) {
      Outline& outline = outlines.emplace_back();
      for (uint32_t vertex : loop) {
        const Vec3 at = mesh_.vertices[AddVertex(mesh_, mesh_, vertex, vertex, 0)];
        outline.emplace_back(glm::dot(at, right), glm::dot(at, up));
        if (!mesh_.normals.empty()) mesh_.normals.back() = outward_;
        if (!mesh_.uvs.empty()) mesh_.uvs.back() = outline.back() / face.uvSize;
      }
    }
    for (uint32_t index : Triangulate(outlines)) mesh_.submeshes[face.submesh].push_back(first + index);
  }

  const MeshData& source_;
  const std::vector<float>& heights_;
  const Vec3 outward_;
  const float side_;
  MeshData mesh_;
  std::vector<uint32_t> copies_;
  std::unordered_map<uint64_t, uint32_t> crossings_;
  std::vector<RimEdge> rim_;
};

/// Each vertex's height above the plane, or nothing if any is not a number.
std::vector<float> Heights(const MeshData& mesh, Vec3 point, Vec3 normal) {
  float reach = 0;
  for (Vec3 vertex : mesh.vertices) reach = std::max(reach, glm::dot(glm::abs(vertex), glm::abs(normal)));
  std::vector<float> heights;
  heights.reserve(mesh.vertices.size());
  for (Vec3 vertex : mesh.vertices) {
    const float height = glm::dot(vertex - point, normal);
    if (!std::isfinite(height)) return {};
    heights.push_back(std::abs(height) <= kSnap * reach ? 0 : height);
  }
  return heights;
}

}  // namespace

std::optional<Halves> Slice(const MeshData& mesh, Vec3 point, Vec3 normal, CutFace face) {
  if (!(glm::length(normal) > 0) || !mesh.IsValid()) return std::nullopt;
  normal = glm::normalize(normal);
  const std::vector<float> heights = Heights(mesh, point, normal);
  if (heights.empty()) return std::nullopt;
  const auto [lowest, highest] = std::ranges::minmax(heights);
  if (lowest >= 0 || highest <= 0) return std::nullopt;

  Halves halves{Half(mesh, heights, normal, 1).Build(face), Half(mesh, heights, normal, -1).Build(face)};
  if (halves.upper.TriangleCount() == 0 || halves.lower.TriangleCount() == 0) return std::nullopt;
  return halves;
}

}  // namespace kk::mesh
