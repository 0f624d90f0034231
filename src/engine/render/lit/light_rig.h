#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/registry.h"

namespace kk {

/// The lamps of a photographer's studio. They stand around the camera and turn with it, so a toy
/// is lit from the upper left of the screen from any angle, like the 2D art.
struct Lights {
  /// Towards each lamp, as the camera sees it: x right, y up, z away.
  Vec3 keyDirection{-0.55f, 0.62f, -0.56f};
  Vec3 fillDirection{0.75f, -0.05f, -0.65f};
  Vec3 rimDirection{0.72f, 0.42f, 0.55f};
  Color key = Color::Hex(0xfffaf0);
  Color fill = Color::Hex(0xebf2ff);
  Color rim = kWhite;
  /// The light from above, and that which comes back off the table.
  Color sky = Color::Hex(0xf4f7ff);
  Color bounce = Color::Hex(0xd8d0c8);
  /// Scales them all.
  float brightness = 1;
  /// Whether meshes shade each other. The shadows on a `Ground` do not depend on it.
  bool shadows = true;
};

/// Sets the scene's lights while it is enabled. Without one, lit meshes get the defaults.
class LightRig final : public Component, public Lights, public render::Registered<LightRig> {
 public:
  explicit LightRig(const Lights& lights = {}) : Lights(lights) {}
};

}  // namespace kk
