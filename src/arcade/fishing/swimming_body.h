#pragma once

#include "engine/core.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace kk::fishing {

/// A fish's picture, head to the left, drawn as a strip that bends: a wave runs from the head to the tail,
/// growing as it goes, so that the body flexes and the tail beats. It beats faster the faster the fish goes,
/// and the body tilts up or down with its way. A hooked fish thrashes.
class SwimmingBody final : public Renderer {
 public:
  explicit SwimmingBody(Sprite sprite, int order = 0) : sprite_(std::move(sprite)) { sortingOrder = order; }

  /// Waves a second when still and at full speed, and how far the tip of the tail swings, in units.
  float restingBeat = 1.8f;
  float fastestBeat = 6.5f;
  float tailSwing = 0.2f;
  bool struggling = false;

  const Sprite& sprite() const { return sprite_; }
  /// How far the strip stands off its straight line at `u`, from 0 at the head to 1 at the tail.
  float Offset(float u) const;

  Bounds bounds() const override;
  void Draw(DrawList& list) override;

 private:
  void OnStart() override;
  void OnFrame() override;

  Sprite sprite_;
  Vec3 last_{0};
  float beat_ = 1.8f;
  float phase_ = 0;
  float tilt_ = 0;
};

}  // namespace kk::fishing
