/*
 * Breaks a sprite into convex shards and throws 2D bodies away from a point. Cutting works in
 * shares of the sprite's rectangle, which serve both as texture coordinates and, once flipped
 * where needed, as places in the node's space. The shards wait as hidden children in `fragments_`,
 * and `explode` moves them out, shows them and destroys the node. The push is a separate step that
 * finds its bodies through their colliders, so it comes after `explode`.
 */
#include "engine/mesh/shatterable.h"

#include <numeric>

#include "engine/core/random.h"
#include "engine/mesh/fracture.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"

namespace kk {
namespace {

/// Degrees a second that a pushed body may gain for each unit a second.
constexpr float kSpin = 25;
constexpr int kSamplesPerShard = 64;
constexpr float kLeastAlpha = 0.1f;

/// A convex piece of a sprite.
class ShardRenderer final : public Renderer {
 public:
  explicit ShardRenderer(Texture texture, std::vector<Vertex> corners)
      : texture_(std::move(texture)), corners_(std::move(corners)) {
    // Four corners give the triangles 0 1 2 and 0 2 3. Such a fan fills the outline only because a
    // shard is convex.
    for (uint32_t i = 2; i < corners_.size(); ++i) fan_.insert(fan_.end(), {0, i - 1, i});
    for (const Vertex& corner : corners_) box_ = box_.Including(corner.position);
  }

  Bounds bounds() const override { return Transformed(box_, node().localToWorld()); }

  void Draw(DrawList& list) override {
    std::vector<Vertex> placed = corners_;
    for (Vertex& corner : placed) corner.position = node().TransformPoint(corner.position);
    list.AddTriangles(texture_, placed, fan_);
  }

 private:
  Texture texture_;
  std::vector<Vertex> corners_;
  std::vector<uint32_t> fan_;
  Bounds box_;
};

/// From a share of the sprite, (0, 0) to (1, 1), to the node's own space.
Vec2 ToLocal(const SpriteRenderer& whole, Vec2 share) {
  return whole.rect().PointAt({whole.flipX ? 1 - share.x : share.x, whole.flipY ? 1 - share.y : share.y});
}

Vec2 Middle(const Outline& shard) {
  return std::accumulate(shard.begin(), shard.end(), Vec2(0)) / static_cast<float>(shard.size());
}

bool ShowsAnything(const Sprite& sprite, const Outline& shard) {
  Rng spread;
  for (int i = 0; i < kSamplesPerShard; ++i) {
    const Vec2 onEdge = Lerp(shard[i % shard.size()], shard[(i + 1) % shard.size()], spread.Value());
    // The square root spreads the samples evenly over the area: a quarter of it lies within half
    // the way to the edge, so a value of 0.25 must give 0.5.
    if (sprite.Sample(Lerp(Middle(shard), onEdge, std::sqrt(spread.Value()))).a > kLeastAlpha) return true;
  }
  return false;
}

}  // namespace

void Shatterable::PrepareFragments() {
  const SpriteRenderer& whole = *node().Get<SpriteRenderer>();
  const Vec2 size = whole.rect().size();
  // Shards that exist already are kept, so preparing twice does not double them.
  if (!fragments_.empty() || !whole.sprite() || whole.rect().IsEmpty()) return;
  for (Outline& shard : mesh::Shatter(outline::Rectangle(size), pieces_)) {
    // The rectangle is centred on the origin: in a size of 4 by 2, the point (-2, 1) becomes the
    // share (0, 1).
    for (Vec2& point : shard) point = point / size + 0.5f;
    if (ShowsAnything(whole.sprite(), shard)) AddFragment(whole, shard);
  }
}

void Shatterable::AddFragment(const SpriteRenderer& whole, const Outline& shard) {
  const Vec2 middle = ToLocal(whole, Middle(shard));
  Outline points;
  std::vector<Vertex> corners;
  for (Vec2 share : shard) {
    points.push_back(ToLocal(whole, share) - middle);
    // The texture is read at the unflipped share, which mirrors the picture along with the
    // corners. The tint is fixed here, so later changes to the sprite's colour do not reach
    // prepared shards.
    corners.push_back({Vec3(points.back(), 0), whole.sprite().uv().PointAt(share), ToRgba8(whole.color())});
  }
  Node& piece = node().Add("Fragment").At(middle).OnLayer(node().layer()).Hidden();
  Renderer& renderer = piece.With<ShardRenderer>(whole.sprite().texture(), std::move(corners));
  renderer.sortingLayer = whole.sortingLayer;
  renderer.sortingOrder = whole.sortingOrder;
  renderer.SetMaterial(whole.material());
  piece.With<PolygonCollider2D>(std::move(points));
  piece.With<Body2D>();
  fragments_.emplace_back(piece);
}

void Shatterable::explode() {
  if (allowRuntimeFragmentation) PrepareFragments();
  if (fragments_.empty()) return;
  for (const Ref<Node>& fragment : fragments_) {
    fragment->SetParent(fragmentParent);
    fragment->SetActive(true);
  }
  node().Destroy();
}

void ExplosionForce::Push(Vec2 center) const {
  std::vector<Ref<Body2D>> pushed;
  for (const Ref<Collider2D>& collider : physics2d::OverlapCircle(center, radius)) {
    const Ref<Body2D> body = collider->body();
    // A body with several colliders turns up once for each, but must be pushed only once.
    if (!body || body->kinematic || std::ranges::count(pushed, body) > 0) continue;
    body->AddExplosionForce(speed, center, radius, ForceMode::VelocityChange);
    // A speed of 10 changes the spin by up to 250 degrees a second either way.
    body->SetAngularVelocity(body->angularVelocity() + rng::Range(-kSpin, kSpin) * speed);
    pushed.push_back(body);
  }
}

}  // namespace kk
