#pragma once

#include <optional>
#include <span>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace kk {

struct Vertex;

/// Shows a sprite at its node.
///
///   scene.Add("Balloon").At(0, 1).With<SpriteRenderer>("pump/balloon", 2).SetColor(pink);
class SpriteRenderer final : public Renderer {
 public:
  /// Mirrors the picture about its pivot.
  bool flipX = false;
  bool flipY = false;

  explicit SpriteRenderer(Sprite sprite = {}, int order = 0);

  const Sprite& sprite() const { return sprite_; }
  SpriteRenderer& SetSprite(Sprite sprite);
  Color color() const { return color_; }
  SpriteRenderer& SetColor(Color color);

  /// In the node's own units: the sprite's size unless one was set.
  Vec2 size() const { return size_ ? *size_ : sprite_.size(); }
  /// Keeps this size whatever the sprite. Nine-slice borders keep their thickness.
  SpriteRenderer& SetSize(Vec2 size);
  /// Repeats the sprite over `size`.
  SpriteRenderer& SetTiled(Vec2 size);

  /// What it covers in the node's own space.
  Rect rect() const;
  Bounds bounds() const override;
  void Draw(DrawList& list) override;

  // For the engine, which draws sheets of sprites at once.

  /// Whether `Draw` would add exactly one quad.
  bool DrawsOneQuad() const {
    const bool whole =
        fill_ == SpriteFill::Stretch || (fill_ == SpriteFill::Sliced && sprite_.slice() == Vec4(0));
    return whole && sprite_ && color_.a > 0 && size().x != 0 && size().y != 0;
  }
  /// Adds what `Draw` would for each of them, all of which draw one quad, leaving `list.state` as it
  /// is but for the material.
  static void DrawMany(DrawList& list, std::span<SpriteRenderer* const> sprites);
  /// Whether its quad can join the other's in one command.
  bool DrawsLike(const SpriteRenderer& other) const {
    return sprite_.texture() == other.sprite_.texture() && material() == other.material();
  }
  /// The quad that `Draw` adds, with its node's matrix given.
  void WriteQuad(Vertex* quad, const Mat4& toWorld) const;

 private:
  /// Like `rect`, but with a negative extent along a flipped axis.
  Rect SignedRect() const;

  Sprite sprite_;
  Color color_ = kWhite;
  std::optional<Vec2> size_;
  SpriteFill fill_ = SpriteFill::Stretch;
};

}  // namespace kk
