/*
 * Builds box-like meshes out of grids laid by AddGrid. RoundedBox does the main work: for each
 * side, GridLines gives the lines in both directions, and each crossing becomes a point of the
 * unrounded core, pushed out by the radius along its normal. Box and EvenSphere call it with the
 * two extremes of that radius, none and half the size, while Sheet is a single flat grid.
 */
#include <algorithm>
#include <cmath>

#include "engine/mesh/builders.h"
#include "engine/mesh/grid.h"

namespace kk::mesh {
namespace {

/// A grid line across a side: where it lies on the box's unrounded core, and how far the normal
/// leans along that axis there (1 at 45 degrees, where the next side takes over).
struct Line {
  float core, lean;
};

std::vector<Line> GridLines(float coreHalf, int edgeSegments, float cell) {
  const auto lean = [&](int step) {
    // The tangent spaces the lines by equal angles: two segments give leans of 0.414 and 1, so
    // 22.5 and 45 degrees. The exact 1 lets neighbouring sides meet in the same points.
    return step == edgeSegments ? 1.f : std::tan(Radians(45.f) * step / edgeSegments);
  };
  const int cells = cell > 0 ? static_cast<int>(std::ceil(2 * coreHalf / cell)) : 1;
  std::vector<Line> lines;
  for (int step = edgeSegments; step > 0; --step) lines.push_back({-coreHalf, -lean(step)});
  lines.push_back({-coreHalf, 0});
  // A core of no width needs just the line above, as further ones would repeat it. A half of 1
  // with cells of 0.5 adds lines at -0.5, 0, 0.5 and 1.
  for (int i = 1; i <= cells && coreHalf > 0; ++i) {
    lines.push_back({coreHalf * (static_cast<float>(2 * i - cells) / cells), 0});
  }
  for (int step = 1; step <= edgeSegments; ++step) lines.push_back({coreHalf, lean(step)});
  return lines;
}

/// The axes of a side, seen from outside.
struct Side {
  int out, right, up;
  float outSign, rightSign;
};
// In each entry the cross product of up and right points outwards, which suits the winding of
// AddGrid's triangles; one flipped sign would turn that side inside out.
constexpr Side kSides[] = {{2, 0, 1, -1, 1},  {2, 0, 1, 1, -1}, {0, 2, 1, 1, 1},
                           {0, 2, 1, -1, -1}, {1, 0, 2, 1, 1},  {1, 0, 2, -1, -1}};

}  // namespace

MeshData Box(Vec3 size) { return RoundedBox(size, 0); }

MeshData RoundedBox(Vec3 size, float radius, BoxDetail detail) {
  size = glm::max(glm::abs(size), 1e-6f);
  radius = std::clamp(radius, 0.f, std::min({size.x, size.y, size.z}) / 2);
  const Vec3 coreHalf = size / 2.f - radius;
  const int edgeSegments = radius > 0 ? std::max(detail.edgeSegments, 1) : 0;
  MeshData mesh;
  for (const Side& side : kSides) {
    const auto columns = GridLines(coreHalf[side.right], edgeSegments, detail.cell);
    const auto rows = GridLines(coreHalf[side.up], edgeSegments, detail.cell);
    AddGrid(mesh, columns.size() - 1, rows.size() - 1, [&](int column, int row) {
      Vec3 core, lean;
      core[side.out] = side.outSign * coreHalf[side.out];
      lean[side.out] = side.outSign;
      core[side.right] = side.rightSign * columns[column].core;
      lean[side.right] = side.rightSign * columns[column].lean;
      core[side.up] = rows[row].core;
      lean[side.up] = rows[row].lean;
      const Vec3 normal = glm::normalize(lean), position = core + radius * normal;
      const Vec3 share = position / size;
      return GridPoint{position, normal, Vec2(side.rightSign * share[side.right], share[side.up]) + 0.5f};
    });
  }
  return mesh;
}

MeshData EvenSphere(float radius, int cells) {
  return RoundedBox(Vec3(2 * radius), radius, {.edgeSegments = (cells + 1) / 2});
}

MeshData Sheet(Vec2 size, int columns, int rows) {
  const IVec2 cells = glm::max(IVec2(columns, rows), 1);
  MeshData mesh;
  AddGrid(mesh, cells.x, cells.y, [&](int column, int row) {
    const Vec2 uv = Vec2(column, row) / Vec2(cells), at = (uv - 0.5f) * size;
    return GridPoint{{at.x, 0, at.y}, {0, 1, 0}, uv};
  });
  return mesh;
}

}  // namespace kk::mesh
