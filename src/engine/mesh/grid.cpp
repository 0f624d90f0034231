#include "engine/mesh/grid.h"

namespace kk::mesh {
namespace {

constexpr float kCreaseCosine = 0.766f;  // 40 degrees

void AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
  const auto& at = mesh.vertices;
  if (at[a] == at[b] || at[b] == at[c] || at[c] == at[a]) return;
  mesh.submeshes[0].insert(mesh.submeshes[0].end(), {a, b, c});
}

Vec2 RightOf(Vec2 edge) { return glm::normalize(Vec2(edge.y, -edge.x)); }

}  // namespace

void AddGrid(MeshData& mesh, int columns, int rows, const std::function<GridPoint(int, int)>& pointAt) {
  if (mesh.submeshes.empty()) mesh.submeshes.emplace_back();
  const uint32_t first = mesh.vertices.size(), stride = columns + 1;
  for (int row = 0; row <= rows; ++row) {
    for (int column = 0; column <= columns; ++column) {
      const GridPoint point = pointAt(column, row);
      mesh.vertices.push_back(point.position);
      mesh.normals.push_back(point.normal);
      mesh.uvs.push_back(point.uv);
      if (row == 0 || column == 0) continue;
      const uint32_t corner = first + row * stride + column;
      AddTriangle(mesh, corner - stride - 1, corner - 1, corner - stride);
      AddTriangle(mesh, corner - stride, corner - 1, corner);
    }
  }
}

std::vector<CurvePoint> ShadeCurve(const std::vector<Vec2>& points, bool closed) {
  std::vector<CurvePoint> curve;
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 in = points[i] - points[(i + n - 1) % n], out = points[(i + 1) % n] - points[i];
    if (!closed && i == 0) in = out;
    if (!closed && i == n - 1) out = in;
    if (glm::dot(RightOf(in), RightOf(out)) < kCreaseCosine) {
      curve.push_back({points[i], RightOf(in), i});
      curve.push_back({points[i], RightOf(out), i});
    } else {
      // Weighted by length, so that a long flat stretch stays flat up to the curve beside it.
      curve.push_back({points[i], RightOf(in + out), i});
    }
  }
  if (closed) curve.push_back(curve[0]);
  return curve;
}

}  // namespace kk::mesh
