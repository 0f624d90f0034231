#pragma once

#include "engine/core/component.h"
#include "engine/render/draw_list.h"
#include "engine/render/registry.h"

namespace kk {

/// The sprites and strokes at and under this node are not seen: together they make a shape, soft
/// where they are translucent. Only what changed is redrawn, so hundreds of stamps stay cheap.
///
///   auto& wiped = scene.Add("Strokes").With<Mask>();
///   dirt.With<Masked>(wiped, Masking::Outside);
class Mask final : public Component, public render::Registered<Mask> {};

/// Shows the renderers at and under its node only inside, or only outside, a mask's shape. The
/// nearest `Mask` or `Masked` above a renderer is the one that counts. A mask that is switched off
/// or gone has an empty shape. A `Masked` on the node of a `Mask` cuts that mask's own shape: the
/// uneaten part of a food is its picture outside the bites.
class Masked final : public Component, public render::Registered<Masked> {
 public:
  Ref<Mask> mask;
  Masking masking;

  /// With no mask, it exempts its branch from a `Mask` or `Masked` further up.
  Masked() : masking(Masking::Outside) {}
  Masked(Ref<Mask> shape, Masking side) : mask(shape), masking(side) {}
};

}  // namespace kk
