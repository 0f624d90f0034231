#include <algorithm>
#include <cmath>

#include "engine/mesh/builders.h"
#include "engine/mesh/grid.h"
#include "engine/mesh/triangulate.h"

namespace kk::mesh {
namespace {

/// A needle-sharp corner would otherwise send its bevel far into the shape.
constexpr float kLongestMitre = 2.5f;
/// A bevel that has to shrink keeps this share of the largest one the shape has room for, so that the
/// flat face keeps a strip between its loops rather than slivers.
constexpr float kRoomKept = 0.9f;

/// Drops repeated points and puts the solid on the left of the way round.
Outline Oriented(Outline loop, bool hole) {
  const auto same = [](Vec2 a, Vec2 b) { return glm::distance(a, b) < 1e-6f; };
  loop.erase(std::unique(loop.begin(), loop.end(), same), loop.end());
  if (loop.size() > 1 && same(loop.front(), loop.back())) loop.pop_back();
  if ((outline::SignedArea(loop) < 0) != hole) std::ranges::reverse(loop);
  return loop;
}

/// Where each point of the loop lies on the flat face, inside the bevel.
Outline Inset(const Outline& loop, float bevel) {
  const size_t n = loop.size();
  const auto edge = [&](size_t i) { return loop[(i + 1) % n] - loop[i]; };
  Outline inset;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 in = glm::normalize(edge((i + n - 1) % n)), out = glm::normalize(edge(i));
    const Vec2 along = (in + out) / std::max(1 + glm::dot(in, out), 1e-4f);
    const float shorten = std::min(1.f, kLongestMitre / std::max(glm::length(along), 1e-4f));
    inset.push_back(loop[i] + Vec2(-along.y, along.x) * shorten * bevel);
  }
  // Round a corner tighter than the bevel, edges come out reversed; ease them until none is.
  for (size_t pass = 0, eased = 1; eased > 0 && pass < 64; ++pass) {
    eased = 0;
    for (size_t i = 0; i < n; ++i) {
      const size_t j = (i + 1) % n;
      if (glm::dot(inset[j] - inset[i], edge(i)) > 0.02f * glm::dot(edge(i), edge(i))) continue;
      const Vec2 middle = (inset[i] + inset[j]) / 2.f;
      inset[i] = middle - 0.05f * edge(i);
      inset[j] = middle + 0.05f * edge(i);
      ++eased;
    }
  }
  return inset;
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

bool Crosses(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const auto side = [](Vec2 from, Vec2 to, Vec2 point) { return Cross(to - from, point - from); };
  return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

/// Whether no two edges of the loops cross, leaving out neighbours within a loop.
bool Untangled(const std::vector<Outline>& loops) {
  struct Edge {
    Vec2 from, to;
    float left, right;
    size_t loop, index;
  };
  std::vector<Edge> edges;
  for (size_t loop = 0; loop < loops.size(); ++loop) {
    const Outline& points = loops[loop];
    for (size_t i = 0; i < points.size(); ++i) {
      const Vec2 from = points[i], to = points[(i + 1) % points.size()];
      edges.push_back({from, to, std::min(from.x, to.x), std::max(from.x, to.x), loop, i});
    }
  }
  std::ranges::sort(edges, {}, &Edge::left);
  const auto neighbours = [&](const Edge& a, const Edge& b) {
    const size_t n = loops[a.loop].size();
    return a.loop == b.loop && ((a.index + 1) % n == b.index || (b.index + 1) % n == a.index);
  };
  for (size_t i = 0; i < edges.size(); ++i) {
    const Edge& a = edges[i];
    for (size_t j = i + 1; j < edges.size() && edges[j].left <= a.right; ++j) {
      const Edge& b = edges[j];
      if (!neighbours(a, b) && Crosses(a.from, a.to, b.from, b.to)) return false;
    }
  }
  return true;
}

/// Whether a bevel leaves the flat face whole: every edge still runs the way of the edge it came from,
/// no loops cross, and each hole still lies inside the outline and outside the other holes.
bool FaceHolds(const std::vector<Outline>& loops, float bevel) {
  std::vector<Outline> face;
  for (const Outline& loop : loops) {
    const Outline& inset = face.emplace_back(Inset(loop, bevel));
    for (size_t i = 0, n = loop.size(); i < n; ++i) {
      if (glm::dot(inset[(i + 1) % n] - inset[i], loop[(i + 1) % n] - loop[i]) <= 0) return false;
    }
  }
  for (size_t hole = 1; hole < face.size(); ++hole) {
    if (!outline::Contains(face[0], face[hole][0])) return false;
    for (size_t other = 1; other < face.size(); ++other) {
      if (other != hole && outline::Contains(face[other], face[hole][0])) return false;
    }
  }
  return Untangled(face);
}

/// The bevel asked for, or a smaller one where the shape is too tight for it: between two holes, near the
/// edge or across a narrow part, the face's loops would cross and fold the face over.
float FittedBevel(const std::vector<Outline>& loops, float wanted) {
  if (wanted == 0 || FaceHolds(loops, wanted / kRoomKept)) return wanted;
  // Loops that are tangled to begin with gain nothing from a smaller bevel.
  if (!FaceHolds(loops, 0)) return wanted;
  float holds = 0, folds = wanted / kRoomKept;
  for (int step = 0; step < 12; ++step) {
    const float middle = (holds + folds) / 2;
    (FaceHolds(loops, middle) ? holds : folds) = middle;
  }
  return holds * kRoomKept;
}

/// One line of the wall's cross-section. `lean` is (outwards, z) of its normal.
struct Band {
  Vec2 lean;
  float z;
};

std::vector<Band> WallBands(float depth, float bevel, int segments) {
  if (bevel == 0) return {{{1, 0}, -depth / 2}, {{1, 0}, depth / 2}};
  std::vector<Band> bands;
  for (int step = 0; step <= segments; ++step) {
    const float angle = Radians(90.f) * step / segments;
    const Vec2 lean = step == segments ? Vec2(0, 1) : Vec2(std::cos(angle), std::sin(angle));
    const float z = depth / 2 - bevel * (1 - lean.y);
    bands.insert(bands.begin(), {{lean.x, -lean.y}, -z});
    bands.push_back({lean, z});
  }
  return bands;
}

void AddWall(MeshData& mesh, const Outline& loop, const Outline& inset, const std::vector<Band>& bands) {
  const std::vector<CurvePoint> curve = ShadeCurve(loop, true);
  AddGrid(mesh, bands.size() - 1, curve.size() - 1, [&](int column, int row) {
    const Band& band = bands[column];
    const CurvePoint& point = curve[row];
    const Vec2 inner = inset[point.source];
    return GridPoint{Vec3(inner + (point.position - inner) * band.lean.x, band.z),
                     Vec3(point.normal * band.lean.x, band.lean.y),
                     {0, 0}};
  });
}

void AddFace(MeshData& mesh, const std::vector<Outline>& loops, std::vector<uint32_t> triangles, float z) {
  if (z < 0) std::ranges::reverse(triangles);
  for (uint32_t index : triangles) mesh.submeshes[0].push_back(mesh.vertices.size() + index);
  for (const Outline& loop : loops) {
    for (Vec2 point : loop) mesh.vertices.emplace_back(point, z);
  }
  mesh.normals.resize(mesh.vertices.size(), {0, 0, glm::sign(z)});
}

}  // namespace

MeshData Extrude(const Outline& outline, const Extrusion& extrusion) {
  std::vector<Outline> loops{Oriented(outline, false)};
  if (loops[0].size() < 3) return {};
  for (const Outline& hole : extrusion.holes) loops.push_back(Oriented(hole, true));
  std::erase_if(loops, [](const Outline& loop) { return loop.size() < 3; });

  const float depth = std::max(extrusion.depth, 1e-6f);
  const float bevel = FittedBevel(loops, std::clamp(extrusion.bevel, 0.f, depth / 2));
  const std::vector<Band> bands = WallBands(depth, bevel, std::max(extrusion.bevelSegments, 1));
  MeshData mesh;
  std::vector<Outline> face;
  for (const Outline& loop : loops) AddWall(mesh, loop, face.emplace_back(Inset(loop, bevel)), bands);
  const std::vector<uint32_t> triangles = Triangulate(face);
  AddFace(mesh, face, triangles, -depth / 2);
  AddFace(mesh, face, triangles, depth / 2);
  return mesh.ProjectUvs();
}

}  // namespace kk::mesh
