/*
 * Measures and reshapes triangle meshes held as plain arrays. The changing methods return the mesh
 * itself so that calls can be chained, and Append and Facet, which add or reorder vertices, carry
 * normals, uvs, colours and blend shapes along. Rotate and Scale go through Transform, while
 * Deform and AddBlendShape go through RecalculateNormals, which asks SmoothingGroups which
 * vertices share a normal. That grouping reads the old normals, so it has to run before they are
 * overwritten. Indices are used unchecked; IsValid is the test for them.
 */
#include "engine/mesh/mesh_data.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "engine/mesh/weld.h"

namespace kk {
namespace {

/// Normals whose dot product exceeds this were one normal, split by a seam.
constexpr float kSameNormal = 0.995f;

template <class Visit>
void ForEachTriangle(const MeshData& mesh, Visit visit) {
  for (const auto& indices : mesh.submeshes) {
    // Adding 2 on the left skips an incomplete last triangle and cannot wrap round on an empty
    // list, as size() - 2 would.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      visit(indices[i], indices[i + 1], indices[i + 2]);
    }
  }
}

Vec3 UnitOr(Vec3 vector, Vec3 fallback) {
  const float length = glm::length(vector);
  // A NaN length fails this comparison as well and gives the fallback. The limit is tiny because
  // cross products of small edges come through here: edges of 1e-6 give a length of about 1e-12.
  return length > 1e-18f ? vector / length : fallback;
}

/// Carries normals through a transform, though not at unit length. Safe for zero scales.
Mat3 NormalMatrix(const Mat4& matrix) {
  const Vec3 x(matrix[0]), y(matrix[1]), z(matrix[2]);
  // Cofactors are the inverse transpose times the determinant, so nothing is divided and a scale
  // of 0 still works. A scale of (2, 1, 1) gives the diagonal (1, 2, 2), which leans normals away
  // from the stretched axis.
  const Mat3 cofactors(glm::cross(y, z), glm::cross(z, x), glm::cross(x, y));
  // The dot product is the determinant. It is negative for a mirroring matrix, whose cofactors
  // would point the normals inwards.
  return glm::dot(x, cofactors[0]) < 0 ? -cofactors : cofactors;
}

/// Appends an optional per-vertex array, filling in for whichever mesh lacks it.
template <class T>
void AppendChannel(std::vector<T>& to, size_t toCount, const std::vector<T>& from, size_t total, T blank) {
  if (to.empty() && from.empty()) return;
  // With 3 vertices here and 2 added, a channel that only `from` has becomes 3 blanks and its 2
  // values; one that only `to` has gets 2 blanks at the end.
  to.resize(toCount, blank);
  to.insert(to.end(), from.begin(), from.end());
  to.resize(total, blank);
}

template <class T>
void Reorder(std::vector<T>& channel, const std::vector<uint32_t>& order) {
  if (channel.empty()) return;
  std::vector<T> ordered;
  // An index that occurs twice copies its entry twice, and an entry that no index names is
  // dropped.
  for (uint32_t index : order) ordered.push_back(channel[index]);
  channel = std::move(ordered);
}

}  // namespace

// For each vertex, the vertex that gathers the normal for it.
std::vector<uint32_t> MeshData::SmoothingGroups() const {
  std::vector<uint32_t> group = mesh::FirstInSamePlace(vertices);
  if (normals.size() != vertices.size()) return group;
  // The groups of one place form a list; 0 can follow nothing, so it marks the end.
  std::vector<uint32_t> next(group.size(), 0);
  for (uint32_t i = 0; i < group.size(); ++i) {
    uint32_t leader = group[i];
    // Walks the groups of this place until one has a matching normal. Say vertices 3, 5 and 8
    // coincide and only 5 and 8 agree: 5 is linked behind 3 and leads itself, then 8 passes 3 and
    // joins 5. The negated test sends a NaN normal onwards, into a group of its own.
    while (leader != i && !(glm::dot(normals[leader], normals[i]) > kSameNormal)) {
      if (next[leader] == 0) next[leader] = i;
      leader = next[leader];
    }
    group[i] = leader;
  }
  return group;
}

Bounds MeshData::bounds() const {
  if (vertices.empty()) return {};
  Vec3 low = vertices[0], high = low;
  for (Vec3 vertex : vertices) {
    low = glm::min(low, vertex);
    high = glm::max(high, vertex);
  }
  return {low, high};
}

size_t MeshData::TriangleCount() const {
  size_t count = 0;
  for (const auto& indices : submeshes) count += indices.size() / 3;
  return count;
}

std::vector<uint32_t> MeshData::Triangles() const {
  std::vector<uint32_t> all;
  for (const auto& indices : submeshes) all.insert(all.end(), indices.begin(), indices.end());
  return all;
}

std::span<const uint32_t> MeshData::LighterTriangles() const {
  // Only the counts are compared, so moving or deforming the vertices keeps the lighter surface in
  // use, while adding or splitting them retires it.
  const bool fits = submeshes.size() == 1 && lighter.vertexCount == vertices.size() &&
                    lighter.triangleCount == submeshes[0].size() / 3;
  return fits ? std::span<const uint32_t>(lighter.triangles) : std::span<const uint32_t>();
}

float MeshData::Volume() const {
  double sixfold = 0;
  // Each triangle spans a tetrahedron with the first vertex, positive or negative by the way it
  // faces, and the parts outside a closed mesh cancel. Taking the apex from the mesh keeps the
  // numbers small far from the origin. It is read inside the visitor, so a mesh without triangles
  // gives 0 without touching vertices[0].
  ForEachTriangle(*this, [&](uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 apex = vertices[0];
    sixfold += glm::dot(vertices[a] - apex, glm::cross(vertices[b] - apex, vertices[c] - apex));
  });
  return static_cast<float>(sixfold / 6);
}

bool MeshData::IsValid() const {
  const auto fits = [&](const auto& array) { return array.empty() || array.size() == vertices.size(); };
  const auto shapeFits = [&](const BlendShape& shape) {
    return fits(shape.offsets) && fits(shape.normalOffsets);
  };
  const auto indicesFit = [&](const std::vector<uint32_t>& indices) {
    // The empty test must come first, since the maximum of an empty range is undefined.
    return indices.empty() || (indices.size() % 3 == 0 && std::ranges::max(indices) < vertices.size());
  };
  return fits(normals) && fits(uvs) && fits(colors) && std::ranges::all_of(blendShapes, shapeFits) &&
         std::ranges::all_of(submeshes, indicesFit);
}

MeshData& MeshData::Move(Vec3 offset) {
  for (Vec3& vertex : vertices) vertex += offset;
  return *this;
}

MeshData& MeshData::Rotate(Vec3 angles) { return Transform(glm::mat4_cast(Euler(angles))); }

MeshData& MeshData::Scale(Vec3 factors) { return Transform(glm::scale(Mat4(1), factors)); }

MeshData& MeshData::Transform(const Mat4& matrix) {
  const Mat3 linear(matrix), turn = NormalMatrix(matrix);
  // Blend shapes go first because they need the normals from before the transform. A normal offset
  // is a difference of two normals and cannot be turned by itself: the rest normal and the fully
  // blended one are each turned and made unit length, then subtracted again.
  for (BlendShape& shape : blendShapes) {
    for (Vec3& offset : shape.offsets) offset = linear * offset;
    for (size_t i = 0; i < std::min(shape.normalOffsets.size(), normals.size()); ++i) {
      Vec3& offset = shape.normalOffsets[i];
      offset = UnitOr(turn * (normals[i] + offset), {}) - UnitOr(turn * normals[i], {});
    }
  }
  for (Vec3& vertex : vertices) vertex = linear * vertex + Vec3(matrix[3]);
  for (Vec3& normal : normals) normal = UnitOr(turn * normal, normal);
  if (glm::determinant(linear) < 0) {
    // Reversing the whole list turns each triangle's winding, (a, b, c, d, e, f) into (f, e, d, c,
    // b, a), and also reverses the order of the triangles.
    for (auto& indices : submeshes) std::ranges::reverse(indices);
    std::ranges::reverse(lighter.triangles);
  }
  return *this;
}

MeshData& MeshData::Deform(const std::function<Vec3(Vec3)>& shape) {
  for (Vec3& vertex : vertices) vertex = shape(vertex);
  return RecalculateNormals();
}

MeshData& MeshData::AddBlendShape(const std::function<Vec3(Vec3)>& shape, float reachedAt) {
  if (normals.empty()) RecalculateNormals();
  // Recalculated normals are compared with recalculated ones, so that unmoved parts keep theirs.
  MeshData rest = *this;
  MeshData target = rest;
  rest.RecalculateNormals();
  target.Deform(shape);
  BlendShape& added = blendShapes.emplace_back();
  // Weights are applied as a share of 100, so a shape reached at 50 stores doubled offsets, of
  // which half is used there. `reachedAt` must not be 0.
  const float stretch = 100 / reachedAt;
  for (size_t i = 0; i < vertices.size(); ++i) {
    added.offsets.push_back((target.vertices[i] - vertices[i]) * stretch);
    added.normalOffsets.push_back((target.normals[i] - rest.normals[i]) * stretch);
  }
  return *this;
}

MeshData& MeshData::Paint(Color color) {
  colors.assign(vertices.size(), color);
  return *this;
}

MeshData& MeshData::Paint(const std::function<Color(Vec3)>& colorAt) {
  colors.resize(vertices.size());
  std::ranges::transform(vertices, colors.begin(), colorAt);
  return *this;
}

MeshData& MeshData::ProjectUvs(Vec3 right, Vec3 up) {
  uvs.clear();
  Vec2 low(std::numeric_limits<float>::max()), high = -low;
  for (Vec3 vertex : vertices) {
    const Vec2 uv = uvs.emplace_back(glm::dot(vertex, right), glm::dot(vertex, up));
    low = glm::min(low, uv);
    high = glm::max(high, uv);
  }
  // Stretches the bounds to 0 to 1: with a range of -1 to 3, a vertex at 1 gets 0.5. A mesh that
  // is flat along an axis has no range there, and the lower limit makes it 0 instead of dividing
  // by zero.
  for (Vec2& uv : uvs) uv = (uv - low) / glm::max(high - low, 1e-9f);
  return *this;
}

MeshData& MeshData::Append(const MeshData& other, size_t firstSubmesh) {
  // Inserting a vector's own elements into itself is not allowed, so a mesh appended to itself is
  // copied first.
  if (&other == this) return Append(MeshData(other), firstSubmesh);
  const size_t count = vertices.size(), total = count + other.vertices.size();
  // Two meshes that each have a lighter surface, or no triangles, make one that has.
  const auto lighterOrEmpty = [](const MeshData& mesh) {
    return mesh.TriangleCount() == 0 || !mesh.LighterTriangles().empty();
  };
  // Decided before anything is added, because LighterTriangles compares its counts with the arrays
  // as they are now.
  const bool lighterStays = lighterOrEmpty(*this) && lighterOrEmpty(other) && firstSubmesh == 0 &&
                            submeshes.size() <= 1 && other.submeshes.size() <= 1;
  // Drops indices left from an earlier surface, which would otherwise be joined to those of
  // `other`.
  if (lighterStays && TriangleCount() == 0) lighter.triangles.clear();
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  AppendChannel(normals, count, other.normals, total, Vec3(0, 1, 0));
  AppendChannel(uvs, count, other.uvs, total, Vec2(0));
  AppendChannel(colors, count, other.colors, total, Color{1, 1, 1, 1});

  const BlendShape still;
  blendShapes.resize(std::max(blendShapes.size(), other.blendShapes.size()));
  for (size_t i = 0; i < blendShapes.size(); ++i) {
    const BlendShape& from = i < other.blendShapes.size() ? other.blendShapes[i] : still;
    AppendChannel(blendShapes[i].offsets, count, from.offsets, total, Vec3(0));
    AppendChannel(blendShapes[i].normalOffsets, count, from.normalOffsets, total, Vec3(0));
  }

  if (lighterStays) {
    for (uint32_t index : other.LighterTriangles()) lighter.triangles.push_back(count + index);
  }
  submeshes.resize(std::max(submeshes.size(), firstSubmesh + other.submeshes.size()));
  for (size_t i = 0; i < other.submeshes.size(); ++i) {
    for (uint32_t index : other.submeshes[i]) submeshes[firstSubmesh + i].push_back(count + index);
  }
  // Has to follow the growth of both arrays, as these counts are what LighterTriangles checks.
  if (lighterStays) lighter.vertexCount = vertices.size(), lighter.triangleCount = TriangleCount();
  return *this;
}

MeshData& MeshData::RecalculateNormals() { return RecalculateNormals(SmoothingGroups()); }

MeshData& MeshData::RecalculateNormals(std::span<const uint32_t> group) {
  std::vector<Vec3> sums(vertices.size(), Vec3(0));
  ForEachTriangle(*this, [&](uint32_t a, uint32_t b, uint32_t c) {
    // The cross product is twice as long as the triangle's area, so large faces weigh more in a
    // shared normal. Collapsed triangles add nothing.
    const Vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    for (uint32_t corner : {a, b, c}) sums[group[corner]] += face;
  });
  normals.resize(vertices.size(), {0, 1, 0});
  // Vertices without a usable sum, such as those in no triangle, keep the normal they had, or
  // point up if they had none.
  for (size_t i = 0; i < normals.size(); ++i) normals[i] = UnitOr(sums[group[i]], normals[i]);
  return *this;
}

MeshData& MeshData::Facet() {
  lighter = {};
  // The order is taken before the indices are renumbered below. Each corner becomes a vertex, so
  // two triangles sharing an edge go from 4 vertices to 6.
  const std::vector<uint32_t> order = Triangles();
  Reorder(vertices, order);
  Reorder(uvs, order);
  Reorder(colors, order);
  for (BlendShape& shape : blendShapes) {
    Reorder(shape.offsets, order);
    shape.normalOffsets.clear();
  }
  uint32_t next = 0;
  for (auto& indices : submeshes) {
    std::iota(indices.begin(), indices.end(), next);
    next += indices.size();
  }
  normals.resize(vertices.size());
  ForEachTriangle(*this, [&](uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] = normals[b] = normals[c] = UnitOr(face, {0, 1, 0});
  });
  return *this;
}

}  // namespace kk
