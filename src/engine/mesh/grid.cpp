#include "engine/mesh/grid.h"

#include <cmath>

namespace kk::mesh {
namespace {

constexpr float kCreaseCosine = 0.766f;  // 40 degrees

void AddTriangle(MeshData& mesh, std::vector<uint32_t>& to, uint32_t a, uint32_t b, uint32_t c) {
  const auto& at = mesh.vertices;
  if (at[a] == at[b] || at[b] == at[c] || at[c] == at[a]) return;
  to.insert(to.end(), {a, b, c});
}

/// Normals that turn by more than this across a cell of the lighter grid would show its edges.
const float kLighterTurnCosine = std::cos(Radians(20.f));

/// The lines of a lighter grid along one direction: every other one, where the count is even, no
/// normal turns too far between the lines kept and no band of no width (a hard edge) runs next to a
/// line left out. Else all of them. Grids that meet along a seam decide alike, as the test depends
/// only on the lines that they share.
std::vector<int> LighterLines(int cells, const std::function<bool(int line)>& canGo) {
  bool thinned = cells >= 4 && cells % 2 == 0;
  for (int line = 1; thinned && line < cells; line += 2) thinned = canGo(line);
  std::vector<int> lines;
  for (int line = 0; line <= cells; ++line) {
    if (!thinned || line % 2 == 0) lines.push_back(line);
  }
  return lines;
}

/// Adds to the mesh's lighter surface the grid whose corner (0, 0) is vertex `first`.
void AddLighterGrid(MeshData& mesh, uint32_t first, int columns, int rows) {
  const uint32_t stride = columns + 1;
  const auto at = [&](int column, int row) { return first + row * stride + column; };
  // Whether the line through `on` can go, there. A point that is one with only one of its neighbours lies on
  // a hard edge; one with both, at a pole.
  const auto canGo = [&](uint32_t before, uint32_t on, uint32_t after) {
    const auto& place = mesh.vertices;
    return (place[before] == place[on]) == (place[on] == place[after]) &&
           glm::dot(mesh.normals[before], mesh.normals[after]) >= kLighterTurnCosine;
  };
  const std::vector<int> keptColumns = LighterLines(columns, [&](int column) {
    for (int row = 0; row <= rows; ++row) {
      if (!canGo(at(column - 1, row), at(column, row), at(column + 1, row))) return false;
    }
    return true;
  });
  const std::vector<int> keptRows = LighterLines(rows, [&](int row) {
    for (int column = 0; column <= columns; ++column) {
      if (!canGo(at(column, row - 1), at(column, row), at(column, row + 1))) return false;
    }
    return true;
  });
  std::vector<uint32_t>& lighter = mesh.lighter.triangles;
  for (size_t r = 1; r < keptRows.size(); ++r) {
    for (size_t c = 1; c < keptColumns.size(); ++c) {
      const int left = keptColumns[c - 1], right = keptColumns[c], low = keptRows[r - 1], high = keptRows[r];
      AddTriangle(mesh, lighter, at(left, low), at(left, high), at(right, low));
      AddTriangle(mesh, lighter, at(right, low), at(left, high), at(right, high));
    }
  }
}

Vec2 RightOf(Vec2 edge) { return glm::normalize(Vec2(edge.y, -edge.x)); }

}  // namespace

void AddGrid(MeshData& mesh, int columns, int rows, const std::function<GridPoint(int, int)>& pointAt) {
  if (mesh.submeshes.empty()) mesh.submeshes.emplace_back();
  const bool lighterFits = mesh.TriangleCount() == 0 || !mesh.LighterTriangles().empty();
  if (mesh.TriangleCount() == 0) mesh.lighter.triangles.clear();
  const uint32_t first = mesh.vertices.size(), stride = columns + 1;
  for (int row = 0; row <= rows; ++row) {
    for (int column = 0; column <= columns; ++column) {
      const GridPoint point = pointAt(column, row);
      mesh.vertices.push_back(point.position);
      mesh.normals.push_back(point.normal);
      mesh.uvs.push_back(point.uv);
      if (row == 0 || column == 0) continue;
      const uint32_t corner = first + row * stride + column;
      AddTriangle(mesh, mesh.submeshes[0], corner - stride - 1, corner - 1, corner - stride);
      AddTriangle(mesh, mesh.submeshes[0], corner - stride, corner - 1, corner);
    }
  }
  if (!lighterFits || mesh.submeshes.size() != 1) return;
  AddLighterGrid(mesh, first, columns, rows);
  mesh.lighter.vertexCount = mesh.vertices.size();
  mesh.lighter.triangleCount = mesh.TriangleCount();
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
