/*
 * Makes round meshes in two ways. Lathe shades a profile with ShadeCurve and turns it about the y
 * axis as a grid, with one column per segment and one row per curve point; the capsule, sphere,
 * cylinder, torus and dimple all come down to a profile handed to it. Tube instead sweeps a circle
 * along a path, over rings from RingsAlong with domes added at both ends.
 */
#include <algorithm>
#include <cmath>

#include "engine/mesh/builders.h"
#include "engine/mesh/grid.h"

namespace kk::mesh {
namespace {

/// The last step gives exactly the first again, which keeps seams closed.
Vec2 Around(int step, int steps) {
  // The remainder sends the last step back to angle 0, since the sine and cosine of a full turn in
  // floats need not equal those of 0.
  const float angle = kTau * (step % steps) / steps;
  return {std::cos(angle), std::sin(angle)};
}

/// From straight down to level, or from level to straight up.
enum class Quarter { Lower, Upper };

void AddQuarter(std::vector<Vec2>& profile, Vec2 center, float radius, Quarter quarter, int steps) {
  steps = std::max(steps, 3);
  for (int i = 0; i <= steps; ++i) {
    // The last step is written out because the cosine of 90 degrees in floats is not quite 0. A
    // dome centred on the axis thus ends at x = 0 exactly, which LevelPole tests for.
    const Vec2 way = i == steps ? Vec2(0, 1) : Around(i, 4 * steps);
    profile.push_back(center + radius * (quarter == Quarter::Upper ? way : Vec2(way.y, -way.x)));
  }
}

template <class Point>
std::vector<Point> WithoutRepeats(std::vector<Point> points) {
  // A repeated point would make an edge of no length, whose direction cannot be normalized. Only
  // neighbours that are exactly equal are merged.
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

/// A smooth surface meets the axis level; without this a sphere would shade as if pointed.
void LevelPole(CurvePoint& end) {
  // 0.93 allows a tilt of about 21 degrees. A sphere of 32 segments ends about 6 degrees off the
  // axis and is levelled; the tip of a steep cone keeps its slant.
  if (end.position.x == 0 && std::abs(end.normal.y) > 0.93f) end.normal = {0, glm::sign(end.normal.y)};
}

struct TubeRing {
  Vec3 center, forward, side;
  /// 0 along the tube, towards -1 and 1 over the domed ends.
  float dome = 0;
};

/// Each ring's side is the one before, turned as little as possible, so the tube never twists.
std::vector<TubeRing> RingsAlong(const std::vector<Vec3>& path) {
  std::vector<TubeRing> rings;
  Vec3 side(1, 0, 0);
  for (size_t i = 0; i < path.size(); ++i) {
    const Vec3 in = i > 0 ? glm::normalize(path[i] - path[i - 1]) : Vec3(0);
    const Vec3 out = i + 1 < path.size() ? glm::normalize(path[i + 1] - path[i]) : Vec3(0);
    const Vec3 forward = glm::length(in + out) > 1e-3f ? glm::normalize(in + out) : in;
    // A side almost parallel to the path would leave next to nothing to normalize below, so
    // another axis takes over. A tube that starts along x begins with y as its side.
    if (std::abs(glm::dot(side, forward)) > 0.99f) {
      side = std::abs(forward.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    }
    side = glm::normalize(side - forward * glm::dot(side, forward));
    rings.push_back({path[i], forward, side});
  }
  return rings;
}

}  // namespace

MeshData Lathe(const std::vector<Vec2>& profile, int segments) {
  std::vector<Vec2> points = WithoutRepeats(profile);
  if (points.size() < 2) return {};
  // Equal ends mean a loop, as in Torus. The repeat is dropped here because ShadeCurve closes the
  // loop itself.
  const bool closed = points.front() == points.back();
  if (closed) points.pop_back();
  std::vector<CurvePoint> curve = ShadeCurve(points, closed);
  LevelPole(curve.front());
  LevelPole(curve.back());

  std::vector<float> along{0};
  for (size_t i = 1; i < curve.size(); ++i) {
    along.push_back(along.back() + glm::distance(curve[i - 1].position, curve[i].position));
  }
  segments = std::max(segments, 3);
  MeshData mesh;
  AddGrid(mesh, segments, curve.size() - 1, [&](int column, int row) {
    // The seam lies at the back, so the middle of the picture faces the camera.
    const Vec2 way = Around(column, segments);
    const auto turned = [&](Vec2 v) { return Vec3(-way.y * v.x, v.y, way.x * v.x); };
    return GridPoint{turned(curve[row].position),
                     turned(curve[row].normal),
                     {static_cast<float>(column) / segments, along[row] / along.back()}};
  });
  return mesh;
}

MeshData Sphere(float radius, int segments) { return Capsule(radius, 2 * radius, segments); }

MeshData Capsule(float radius, float height, int segments) {
  const float straight = std::max(height / 2 - radius, 0.f);
  std::vector<Vec2> profile;
  AddQuarter(profile, {0, -straight}, radius, Quarter::Lower, segments / 4);
  AddQuarter(profile, {0, straight}, radius, Quarter::Upper, segments / 4);
  return Lathe(profile, segments);
}

MeshData Cylinder(float radius, float height, float edgeRadius, int segments) {
  const float edge = std::max(0.f, std::min({edgeRadius, radius, height / 2}));
  std::vector<Vec2> profile{{0, -height / 2}};
  const Vec2 core(radius - edge, height / 2 - edge);
  AddQuarter(profile, {core.x, -core.y}, edge, Quarter::Lower, segments / 8);
  AddQuarter(profile, core, edge, Quarter::Upper, segments / 8);
  // The rounded edge may end a rounding error away from half the height. Copying its y keeps the
  // cap level, and where the edge takes up the whole radius, the two points become equal and merge
  // in Lathe.
  profile.front().y = profile[1].y;
  profile.emplace_back(0, profile.back().y);
  return Lathe(profile, segments);
}

MeshData Torus(float radius, float tubeRadius, int segments) {
  Outline profile = outline::Circle(tubeRadius, {radius, 0}, std::max(segments * 2 / 5, 10));
  profile.push_back(profile[0]);
  return Lathe(profile, segments);
}

MeshData Tube(const std::vector<Vec3>& path, float radius, int segments) {
  const std::vector<Vec3> points = WithoutRepeats(path);
  if (points.size() < 2) return {};
  segments = std::max(segments, 3);
  std::vector<TubeRing> rings = RingsAlong(points);
  const int domeSteps = std::max(segments / 4, 2);
  for (int step = 1; step <= domeSteps; ++step) {
    // Copies of the end rings keep their center and direction, and only `dome` changes. With 12
    // segments it runs through 0.5, 0.87 and 1; the exact 1 shrinks the last ring to a point,
    // which closes the tube.
    TubeRing start = rings.front(), end = rings.back();
    end.dome = step == domeSteps ? 1 : Around(step, 4 * domeSteps).y;
    start.dome = -end.dome;
    rings.insert(rings.begin(), start);
    rings.push_back(end);
  }
  const int rows = rings.size() - 1;
  MeshData mesh;
  AddGrid(mesh, segments, rows, [&](int column, int row) {
    const TubeRing& ring = rings[row];
    // The root keeps the normal at unit length: at a dome of 0.5 the ring has 0.87 of the radius
    // and lies half a radius further out.
    const Vec2 way = Around(column, segments) * std::sqrt(1 - ring.dome * ring.dome);
    const Vec3 normal =
        ring.side * way.x + glm::cross(ring.side, ring.forward) * way.y + ring.forward * ring.dome;
    return GridPoint{ring.center + radius * normal, normal, Vec2(column, row) / Vec2(segments, rows)};
  });
  return mesh;
}

MeshData Dimple(float radius, float height, int segments) {
  constexpr int kDomeSteps = 5;
  constexpr float kDomeArc = Radians(72.f);
  constexpr float kPressedDepth = 0.85f;
  const float domeRadius = 0.84f * radius, lip = 0.06f * radius;
  std::vector<Vec2> profile{{radius, 0}, {0.93f * radius, lip}};
  for (int step = 0; step <= kDomeSteps; ++step) {
    const float angle = kDomeArc * (kDomeSteps - step) / kDomeSteps;
    const float rise = (std::cos(angle) - std::cos(kDomeArc)) / (1 - std::cos(kDomeArc));
    profile.emplace_back(domeRadius * std::sin(angle) / std::sin(kDomeArc), rise * height);
  }
  MeshData mesh = Lathe(profile, segments);
  mesh.normals.clear();
  mesh.RecalculateNormals().AddBlendShape([&](Vec3 at) {
    // The margin of 1% takes in the rim of the dome despite rounding, while the lip, at 0.93 of
    // the radius against the dome's 0.84, stays put. A top at height 1 goes to -0.85.
    const bool onDome = glm::length(Vec2(at.x, at.z)) < 1.01f * domeRadius;
    return onDome ? Vec3(at.x, -kPressedDepth * at.y, at.z) : at;
  });
  return mesh.Rotate({-90, 0, 0}).ProjectUvs();
}

}  // namespace kk::mesh
