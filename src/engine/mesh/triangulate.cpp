/*
 * Fills closed loops with triangles, treating clockwise loops as holes. `Triangulate` numbers all
 * points in one row, gives each hole to the smallest filled loop around it, and stitches the holes
 * into that loop's ring by bridges walked in both directions. The ring is then a single chain of
 * corners, which `EarClipper` cuts down one triangle at a time. Bridges repeat points within a
 * ring, so the geometric tests compare positions to let such doubles pass.
 */
#include "engine/mesh/triangulate.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

namespace kk::mesh {
namespace {

using Point = glm::dvec2;
using Points = std::vector<Point>;
using Ring = std::vector<uint32_t>;

constexpr double kNoEar = std::numeric_limits<double>::infinity();
/// Three points count as collinear when the middle one is this close to the line, for its length.
constexpr double kFlat = 1e-5;

// Twice the signed area of the triangle, positive when c lies to the left of the way from a to b:
// (0, 0), (2, 0), (0, 1) gives 2.
double Turn(Point a, Point b, Point c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

double Distance2(Point a, Point b) { return glm::dot(a - b, a - b); }

/// Clips the ear with the shortest base first, which keeps the triangles plump.
class EarClipper {
 public:
  EarClipper(const Points& points, const Ring& ring) {
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
      corners_.push_back({points[ring[i]], ring[i], (i + n - 1) % n, (i + 1) % n});
    }
  }

  void Run(Ring& triangles) {
    RateAll();
    for (size_t left = corners_.size(); left >= 3; --left) {
      size_t ear = Cheapest();
      if (corners_[ear].cost == kNoEar) {
        // Clipping rates only the two neighbours anew, so corners further off may have become ears
        // since they were last rated.
        RateAll();
        ear = Cheapest();
      }
      if (corners_[ear].cost == kNoEar) ear = Flattest();
      Clip(ear, triangles);
    }
  }

 private:
  // A link in a closed chain. `before` and `after` are positions in `corners_`, where clipped
  // corners stay but are no longer reached; `index` is the point's number in the result.
  struct Corner {
    Point at;
    uint32_t index;
    size_t before, after;
    double cost = kNoEar;
  };

  template <class Visit>
  void ForEach(Visit visit) const {
    size_t i = first_;
    do visit(i);
    while ((i = corners_[i].after) != first_);
  }

  double Cost(size_t i) const {
    const Corner& corner = corners_[i];
    const Point a = corners_[corner.before].at, b = corner.at, c = corners_[corner.after].at;
    // Dividing the turn by the base's length gives the corner's height above it. For a base of 10
    // the slack is 0.001, so the corner must stand out by more than 0.0001.
    const double base = Distance2(a, c), slack = kFlat * base;
    if (!(Turn(a, b, c) > slack)) return kNoEar;
    for (size_t j = corners_[corner.after].after; j != corner.before; j = corners_[j].after) {
      const Point p = corners_[j].at;
      // Points on an edge, or barely beyond the base, count as inside and block the ear.
      if (Turn(c, a, p) < -slack || Turn(a, b, p) < 0 || Turn(b, c, p) < 0) continue;
      if (p != a && p != b && p != c) return kNoEar;
    }
    return base;
  }

  void RateAll() {
    ForEach([&](size_t i) { corners_[i].cost = Cost(i); });
  }

  size_t Cheapest() const {
    size_t best = first_;
    ForEach([&](size_t i) {
      if (corners_[i].cost < corners_[best].cost) best = i;
    });
    return best;
  }

  /// With no proper ear left, the corner whose loss changes the area least does the least harm.
  size_t Flattest() const {
    size_t best = first_;
    double least = kNoEar;
    ForEach([&](size_t i) {
      const Corner& c = corners_[i];
      const double area = std::abs(Turn(corners_[c.before].at, c.at, corners_[c.after].at));
      if (area < least) least = area, best = i;
    });
    return best;
  }

  void Clip(size_t ear, Ring& triangles) {
    const size_t before = corners_[ear].before, after = corners_[ear].after;
    triangles.insert(triangles.end(), {corners_[before].index, corners_[ear].index, corners_[after].index});
    corners_[before].after = after;
    corners_[after].before = before;
    // The ear may be the first corner itself, so the start moves to one that is still linked.
    first_ = after;
    corners_[before].cost = Cost(before);
    corners_[after].cost = Cost(after);
  }

  std::vector<Corner> corners_;
  size_t first_ = 0;
};

/// Whether the way from a ring's corner towards `target` starts inside the filled area.
bool OpensTowards(const Points& points, const Ring& ring, size_t corner, Point target) {
  const size_t n = ring.size();
  const Point a = points[ring[(corner + n - 1) % n]], b = points[ring[corner]];
  const Point c = points[ring[(corner + 1) % n]];
  const bool leftOfIn = Turn(a, b, target) > 0, leftOfOut = Turn(b, c, target) > 0;
  // Filled area lies to the left of both edges at a convex corner, but of either one at a reflex
  // corner. Holes run clockwise, so the same test serves them.
  return Turn(a, b, c) > 0 ? leftOfIn && leftOfOut : leftOfIn || leftOfOut;
}

bool Blocks(const Points& points, const Ring& ring, Point from, Point to) {
  for (size_t i = 0; i < ring.size(); ++i) {
    const Point a = points[ring[i]], b = points[ring[(i + 1) % ring.size()]];
    // Edges that meet an end of the bridge cannot be judged by crossing; `OpensTowards` covers the
    // directions there.
    if (a == from || a == to || b == from || b == to) continue;
    if (Turn(from, to, a) * Turn(from, to, b) <= 0 && Turn(a, b, from) * Turn(a, b, to) < 0) {
      return true;
    }
  }
  return false;
}

/// Joins the last hole, from its first point, to the nearest corner of `outer` that it can see.
void BridgeLastHole(const Points& points, Ring& outer, const std::vector<Ring>& holes) {
  const Ring& hole = holes.back();
  const Point from = points[hole[0]];
  std::vector<size_t> nearest(outer.size());
  std::iota(nearest.begin(), nearest.end(), 0);
  std::ranges::sort(nearest, {}, [&](size_t i) { return Distance2(points[outer[i]], from); });
  const auto seen = std::ranges::find_if(nearest, [&](size_t i) {
    const Point to = points[outer[i]];
    const auto blocks = [&](const Ring& ring) { return Blocks(points, ring, from, to); };
    return OpensTowards(points, outer, i, from) && OpensTowards(points, hole, 0, to) && !blocks(outer) &&
           std::ranges::none_of(holes, blocks);
  });
  const size_t corner = seen != nearest.end() ? *seen : nearest[0];
  Ring detour = hole;
  detour.insert(detour.end(), {hole[0], outer[corner]});
  // With outer ring 0 1 2 3, hole 4 5 6 and corner 1, the ring becomes 0 1 4 5 6 4 1 2 3: out
  // along the bridge, round the hole and back.
  outer.insert(outer.begin() + corner + 1, detour.begin(), detour.end());
}

/// From right to left: a hole's rightmost point then always sees some corner of the outer ring.
void BridgeHoles(const Points& points, Ring& outer, std::vector<Ring> holes) {
  const auto x = [&](uint32_t index) { return points[index].x; };
  for (Ring& hole : holes) std::ranges::rotate(hole, std::ranges::max_element(hole, {}, x));
  std::ranges::sort(holes, {}, [&](const Ring& hole) { return x(hole[0]); });
  for (; !holes.empty(); holes.pop_back()) BridgeLastHole(points, outer, holes);
}

/// The smallest filled loop around a hole, or the hole itself when there is none.
size_t Surrounding(const std::vector<Outline>& loops, const std::vector<float>& areas, size_t hole) {
  size_t best = hole;
  for (size_t i = 0; i < loops.size(); ++i) {
    // A hole's area is negative, so this one test drops other holes, the hole itself and filled
    // loops too small to hold it. Around a hole of -4, loops of 100 and 25 leave 25 as the best.
    if (areas[i] < -areas[hole] || !outline::Contains(loops[i], loops[hole][0])) continue;
    if (best == hole || areas[i] < areas[best]) best = i;
  }
  return best;
}

}  // namespace

std::vector<uint32_t> Triangulate(const std::vector<Outline>& loops) {
  Points points;
  std::vector<Ring> rings;
  std::vector<float> areas;
  for (const Outline& loop : loops) {
    Ring& ring = rings.emplace_back(loop.size());
    // Numbers run on from loop to loop: after a loop of 4 points, the next starts at 4.
    // `Half::Cap` adds its vertices in the same order and relies on this.
    std::iota(ring.begin(), ring.end(), static_cast<uint32_t>(points.size()));
    points.insert(points.end(), loop.begin(), loop.end());
    areas.push_back(outline::SignedArea(loop));
  }

  std::vector<std::vector<Ring>> holes(loops.size());
  for (size_t i = 0; i < loops.size(); ++i) {
    const size_t outer = areas[i] < 0 ? Surrounding(loops, areas, i) : i;
    // The emptied ring is passed over below, so a hole is not filled as a loop of its own.
    if (outer != i) holes[outer].push_back(std::exchange(rings[i], {}));
  }

  Ring triangles;
  for (size_t i = 0; i < loops.size(); ++i) {
    if (rings[i].size() < 3) continue;
    BridgeHoles(points, rings[i], std::move(holes[i]));
    EarClipper(points, rings[i]).Run(triangles);
  }
  return triangles;
}

}  // namespace kk::mesh
