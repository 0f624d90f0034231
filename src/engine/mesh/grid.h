#pragma once

#include "engine/mesh/mesh_data.h"

namespace kk::mesh {

struct GridPoint {
  Vec3 position, normal;
  Vec2 uv;
};

/// Adds a sheet of `columns` by `rows` cells to submesh 0, asking `pointAt(column, row)` for each
/// corner. It faces the side from which columns run right and rows run up. Collapsed triangles, as
/// at a pole or along a hard edge, are left out.
void AddGrid(MeshData& mesh, int columns, int rows, const std::function<GridPoint(int, int)>& pointAt);

/// A point of a 2D curve with the normal on its right-hand side.
struct CurvePoint {
  Vec2 position, normal;
  size_t source;  ///< Index of the point it was made from.
};

/// Gives a curve its normals; a sharp corner appears twice, with one normal for each edge. A closed
/// curve ends on a copy of its start. No two neighbouring points may be equal.
std::vector<CurvePoint> ShadeCurve(const std::vector<Vec2>& points, bool closed);

}  // namespace kk::mesh
