/*
 * Turns a sprite with its colour, flips and optional size into quads. `Draw` hands one sprite to
 * the draw list with its fill, while `DrawMany` writes the vertices of whole runs itself. Both
 * take their corners from `SignedRect`, so a picture lands in the same place either way.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/render/draw_list.h"

namespace kk {

SpriteRenderer::SpriteRenderer(Sprite sprite, int order) : sprite_(std::move(sprite)) {
  sortingOrder = order;
}

SpriteRenderer& SpriteRenderer::SetSprite(Sprite sprite) {
  sprite_ = std::move(sprite);
  return *this;
}

SpriteRenderer& SpriteRenderer::SetColor(Color color) {
  color_ = color;
  return *this;
}

SpriteRenderer& SpriteRenderer::SetSize(Vec2 size) {
  size_ = size;
  // A tiled fill is kept, which is why `SetTiled` chooses it before calling this.
  if (fill_ == SpriteFill::Stretch) fill_ = SpriteFill::Sliced;
  return *this;
}

SpriteRenderer& SpriteRenderer::SetTiled(Vec2 size) {
  fill_ = SpriteFill::Tiled;
  return SetSize(size);
}

Rect SpriteRenderer::SignedRect() const {
  // A width of 4 with the pivot at 0.25 runs from -1 to 3. Flipped, the extent is -4 and it runs
  // from 1 to -3.
  const Vec2 extent = size() * Vec2(flipX ? -1 : 1, flipY ? -1 : 1);
  return {-sprite_.pivot() * extent, (1.f - sprite_.pivot()) * extent};
}

Rect SpriteRenderer::rect() const {
  const Rect rect = SignedRect();
  // A flip leaves min above max, so the corners are sorted again.
  return {glm::min(rect.min, rect.max), glm::max(rect.min, rect.max)};
}

Bounds SpriteRenderer::bounds() const {
  const Rect local = rect();
  return Transformed({Vec3(local.min, 0), Vec3(local.max, 0)}, node().localToWorld());
}

void SpriteRenderer::Draw(DrawList& list) {
  list.AddSprite(sprite_, node().localToWorld(), SignedRect(), color_, fill_);
}

void SpriteRenderer::DrawMany(DrawList& list, std::span<SpriteRenderer* const> sprites) {
  // A run with one texture and material is one command.
  for (auto first = sprites.begin(); first != sprites.end();) {
    const SpriteRenderer& leader = **first;
    // The search starts after the leader, so a run is never empty and the loop moves on.
    const auto last = std::find_if(first + 1, sprites.end(),
                                   [&](const SpriteRenderer* sprite) { return !sprite->DrawsLike(leader); });
    if (list.state.material != leader.material()) list.state.material = leader.material();
    const std::span run(first, last);
    Vertex* quads = list.AddQuads(leader.sprite_.texture(), run.size()).data();
    for (const SpriteRenderer* sprite : run) {
      sprite->WriteQuad(quads, sprite->node().localToWorld());
      quads += 4;
    }
    first = last;
  }
}

void SpriteRenderer::WriteQuad(Vertex* quad, const Mat4& toWorld) const {
  DrawList::WriteQuad(quad, toWorld, SignedRect(), sprite_.uv(), ToRgba8(color_));
}

}  // namespace kk
