#pragma once

#include "engine/math/shapes.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace kk::slime_hands {

/// How one half of a lump of slime looks between the centre and the hand that pulls it.
struct SlimeLook {
  /// Drawn across the band: its bottom edge along the slime's belly, its top along its back.
  Sprite body;
  /// A glint laid along the band's back, which keeps its width as the slime thins.
  Sprite gloss;
  /// Half the lump's thickness at rest, and the reach of one half at rest.
  float halfThickness = 0.8f;
  float restLength = 2.1f;
  /// How far out a stretch of one reaches, in world units.
  float reach = 4;
  /// The thinnest the middle gets, as a fraction of its rest.
  float thinnest = 0.14f;
};

/// One half of the lump, from its node's place out to one side. Its node's scale along x is the stretch, as
/// the hands set it, and is not drawn as a scale: the half grows longer and thins towards the middle, sagging
/// a little, as slime does; its picture runs along it and its gloss stays a glint along the back.
class SlimeHalf final : public Renderer {
 public:
  SlimeHalf(SlimeLook look, float side) : look_(std::move(look)), side_(side) {}

  /// The other half, which shares the middle: the lump thins there by how long the two are together.
  Ref<SlimeHalf> partner;

  /// From the centre to the hand, in world units.
  float length() const;
  /// Half the thickness at `u`, from 0 at the centre to 1 at the hand.
  float HalfThickness(float u) const;
  /// How much longer the whole lump is than at rest.
  float Stretch() const;
  /// How far the middle hangs below the line of the hands.
  float Sag() const;

  Bounds bounds() const override;
  void Draw(DrawList& list) override;

 private:
  SlimeLook look_;
  /// -1 for the left half, 1 for the right.
  float side_;
};

}  // namespace kk::slime_hands
