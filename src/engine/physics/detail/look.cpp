/*
 * Reads a node's visible components for the sake of physics: a box to fit a shape to, an outline
 * traced from a sprite's alpha, and the painting order that settles which of two hits is on top.
 * The outline comes from a fixed grid of samples, of which the outermost in each of a ring of
 * directions are kept.
 */
#include "engine/physics/detail/look.h"

#include <tuple>

#include "engine/mesh/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/box.h"

namespace kk::physics {
namespace {

constexpr float kSameDepth = 1e-4f;
constexpr int kOutlineSamples = 48;
constexpr int kOutlineCorners = 16;

// Compared left to right, so build order decides only between equal layers and orders. A node
// without a renderer counts as the default layer, order 0.
auto PaintOrder(const Hit& hit) {
  const Ref<Renderer> renderer = hit.node->Get<Renderer>();
  return std::tuple(renderer ? renderer->sortingLayer : SortingLayer::Default,
                    renderer ? renderer->sortingOrder : 0, hit.collider->buildOrder());
}

std::vector<Vec2> OpaquePoints(const SpriteRenderer& renderer) {
  std::vector<Vec2> points;
  for (int y = 0; y < kOutlineSamples; ++y) {
    for (int x = 0; x < kOutlineSamples; ++x) {
      // Samples the middle of each cell: the first lies at 0.5 / 48, about 0.01, and never on the
      // edge.
      const Vec2 at = (Vec2(x, y) + 0.5f) / static_cast<float>(kOutlineSamples);
      if (renderer.sprite().Sample(at).a < 0.5f) continue;
      // A flip moves the point and not the sample, so the outline mirrors with the picture.
      points.push_back(
          renderer.rect().PointAt({renderer.flipX ? 1 - at.x : at.x, renderer.flipY ? 1 - at.y : at.y}));
    }
  }
  return points;
}

}  // namespace

std::optional<Bounds> VisibleBox(const Node& node) {
  if (const MeshData* mesh = VisibleMesh(node)) return mesh->bounds();
  const auto flat = [](const Rect& rect) { return Bounds{Vec3(rect.min, 0), Vec3(rect.max, 0)}; };
  const Ref<SpriteRenderer> renderer = node.Get<SpriteRenderer>();
  if (renderer && renderer->sprite()) return flat(renderer->rect());
  if (const Ref<ui::Box> box = node.Get<ui::Box>()) return flat(box->rect());
  return std::nullopt;
}

const MeshData* VisibleMesh(const Node& node) {
  const Ref<MeshRenderer> renderer = node.Get<MeshRenderer>();
  return renderer && !renderer->mesh().vertices.empty() ? &renderer->mesh() : nullptr;
}

std::vector<Vec2> SpriteOutline(const Node& node) {
  const Ref<SpriteRenderer> renderer = node.Get<SpriteRenderer>();
  if (!renderer || !renderer->sprite()) return {};
  const std::vector<Vec2> opaque = OpaquePoints(*renderer);
  std::vector<Vec2> outline;
  // The directions lie 22.5 degrees apart, from 11.25 on. The test for emptiness matters, because
  // `max` needs at least one point.
  for (int i = 0; i < kOutlineCorners && !opaque.empty(); ++i) {
    // Measured in the rectangle's own proportions, so that a long blade gets as many corners as a ball.
    const Vec2 outward = Direction((i + 0.5f) * 360 / kOutlineCorners) / renderer->rect().size();
    const Vec2 corner = std::ranges::max(opaque, {}, [&](Vec2 point) { return glm::dot(point, outward); });
    // Neighbouring directions often share a corner. A sprite with a single opaque sample gives one
    // point, not a polygon.
    if (std::ranges::find(outline, corner) == outline.end()) outline.push_back(corner);
  }
  return outline;
}

bool IsInFront(const Hit& a, const Hit& b) {
  // Distances of 5 and 5.00005 count as equal, and the one painted later wins.
  return std::abs(a.distance - b.distance) > kSameDepth ? a.distance < b.distance
                                                        : PaintOrder(a) > PaintOrder(b);
}

}  // namespace kk::physics
