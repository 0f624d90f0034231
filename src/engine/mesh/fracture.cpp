/*
 * Breaks meshes and convex outlines into the cells of random sites, each cell being what lies
 * nearer to its site than to the others. SpreadSites picks the sites, from points that Weighted
 * and RandomIn spread evenly over the area. A mesh is then cut by Slice in Cell, and an outline by
 * KeepBehind, at the plane or line halfway to each other site.
 */
#include "engine/mesh/fracture.h"

#include <algorithm>
#include <limits>

#include "engine/core/random.h"

namespace kk::mesh {
namespace {

constexpr int kCandidatesPerSite = 4;

/// Of a few random candidates, each site is the one farthest from the others: no dust, no boulders.
template <class Point, class Draw>
std::vector<Point> SpreadSites(int count, Draw draw) {
  std::vector<Point> sites;
  for (int i = 0; i < count; ++i) {
    Point best{};
    float mostRoom = -1;
    for (int attempt = 0; attempt < kCandidatesPerSite; ++attempt) {
      const Point candidate = draw();
      float room = std::numeric_limits<float>::max();
      for (Point site : sites) room = std::min(room, glm::distance(site, candidate));
      if (room > mostRoom) mostRoom = room, best = candidate;
    }
    // No room means that every candidate fell on a site already taken, so there can be fewer sites
    // than asked for.
    if (mostRoom > 0) sites.push_back(best);
  }
  return sites;
}

template <class Point>
Point RandomIn(Point a, Point b, Point c) {
  Vec2 share{rng::Value(), rng::Value()};
  // Shares that add up to more than 1 lie beyond the edge from b to c; mirroring brings them back
  // without crowding any part. (0.8, 0.6) becomes (0.2, 0.4).
  if (share.x + share.y > 1) share = 1.f - share;
  return a + (b - a) * share.x + (c - a) * share.y;
}

/// A random index, each as likely as its step in the running totals.
size_t Weighted(const std::vector<float>& totals) {
  // With totals of 1 and 4, a draw of 2.5 gives index 1, which is three times as likely as index
  // 0.
  const auto found = std::ranges::lower_bound(totals, rng::Range(0.f, totals.back()));
  return std::min<size_t>(found - totals.begin(), totals.size() - 1);
}

/// The part of the mesh that is nearer to `site` than to any other site.
MeshData Cell(MeshData cell, Vec3 site, std::vector<Vec3> others, CutFace face) {
  // The nearest neighbours cut most away, which leaves the later cuts little to do.
  std::ranges::sort(others, {}, [&](Vec3 other) { return glm::distance(other, site); });
  for (Vec3 other : others) {
    const Vec3 middle = (site + other) / 2.f, away = other - site;
    if (auto halves = Slice(cell, middle, away, face)) {
      cell = std::move(halves->lower);
      continue;
    }
    // Without two halves the cell was not divided, so the summed distances tell which side it is
    // on. Beyond the plane it belongs wholly to the other site, and nothing is left for this one.
    float side = 0;
    for (Vec3 vertex : cell.vertices) side += glm::dot(vertex - middle, away);
    if (side > 0) return {};
  }
  return cell;
}

// Clips a convex loop to the side that `normal` points away from. An edge that runs from -1 to 3
// gets a new corner a quarter of the way along; a corner right on the line is kept once. A zero
// normal keeps the whole loop.
Outline KeepBehind(const Outline& convex, Vec2 point, Vec2 normal) {
  Outline kept;
  for (size_t i = 0; i < convex.size(); ++i) {
    const Vec2 a = convex[i], b = convex[(i + 1) % convex.size()];
    const float from = glm::dot(a - point, normal), to = glm::dot(b - point, normal);
    if (from <= 0) kept.push_back(a);
    if (from * to < 0) kept.push_back(glm::mix(a, b, from / (from - to)));
  }
  return kept;
}

}  // namespace

std::vector<Fragment> Fracture(const MeshData& mesh, std::span<const Vec3> sites, CutFace face) {
  std::vector<Vec3> distinct;
  for (Vec3 site : sites) {
    // Equal sites have no plane between them and would each claim the same cell.
    if (std::ranges::count(distinct, site) == 0) distinct.push_back(site);
  }
  std::vector<Fragment> fragments;
  for (Vec3 site : distinct) {
    MeshData cell = Cell(mesh, site, distinct, face);
    if (cell.TriangleCount() == 0) continue;
    const Vec3 center = cell.bounds().center();
    fragments.push_back({std::move(cell.Move(-center)), center});
  }
  return fragments;
}

std::vector<Fragment> Fracture(const MeshData& mesh, int pieces, CutFace face) {
  if (!mesh.IsValid() || mesh.TriangleCount() == 0) return {};
  const std::vector<uint32_t> indices = mesh.Triangles();
  const auto corner = [&](size_t triangle, int i) { return mesh.vertices[indices[3 * triangle + i]]; };
  std::vector<float> areas;
  float total = 0;
  for (size_t t = 0; t < indices.size() / 3; ++t) {
    // This is twice the area, which does no harm, as only the proportions count.
    total += glm::length(glm::cross(corner(t, 1) - corner(t, 0), corner(t, 2) - corner(t, 0)));
    areas.push_back(total);
  }
  // Sites on the surface give every cell a share of the mesh, be it solid, hollow or a ring.
  const auto onSurface = [&] {
    const size_t t = Weighted(areas);
    return RandomIn(corner(t, 0), corner(t, 1), corner(t, 2));
  };
  return Fracture(mesh, SpreadSites<Vec3>(std::max(pieces, 1), onSurface), face);
}

std::vector<Outline> Shatter(const Outline& convex, int pieces) {
  if (convex.size() < 3) return {};
  Outline whole = convex;
  if (outline::SignedArea(whole) < 0) std::ranges::reverse(whole);
  std::vector<float> areas;
  float total = 0;
  for (size_t i = 2; i < whole.size(); ++i) {
    // The triangles fan out from corner 0, so index t stands for corners 0, t + 1 and t + 2. The
    // loop was turned counter-clockwise first so that the totals never fall, as the search in
    // Weighted needs.
    areas.push_back(total += outline::SignedArea({whole[0], whole[i - 1], whole[i]}));
  }
  const std::vector<Vec2> sites = SpreadSites<Vec2>(std::max(pieces, 1), [&] {
    const size_t t = Weighted(areas);
    return RandomIn(whole[0], whole[t + 1], whole[t + 2]);
  });
  std::vector<Outline> shards;
  for (Vec2 site : sites) {
    Outline shard = whole;
    // `sites` includes the site itself, whose zero normal cuts nothing.
    for (Vec2 other : sites) shard = KeepBehind(shard, (site + other) / 2.f, other - site);
    if (outline::SignedArea(shard) > 0) shards.push_back(std::move(shard));
  }
  return shards;
}

}  // namespace kk::mesh
