#pragma once

#include <array>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

// The gear train's controls: more gears or fewer, and the night look.
namespace kk::cycle {

/// Shows between two and all of its gears, the last added first removed, and switches every gear, the
/// background and the lever between their plain and neon looks.
class GearsController final : public Component {
 public:
  /// In the order they are added; the first child of each wears the gear's look.
  std::vector<Ref<Node>> Gears;
  /// A look for each gear, by its place in `Gears`.
  std::vector<Material> NeonSprites, SimpleSprites;
  /// How many gears show.
  int counter = 2;
  Ref<Node> Minus, Plus;
  /// The next switch goes neon.
  bool NeonSwitch = true;
  /// Plain, then neon.
  std::array<Sprite, 2> BG;
  Ref<SpriteRenderer> BgPanel;
  /// The lever, whose first child wears its look.
  Ref<Node> Liver;
  std::array<Material, 2> LiverSprites;
  Ref<AudioSource> Increase_Decrease_Sound, NightShiftSound;

  void PlusButton();
  void MinusButton();
  void SwitchToNeeon();
};

}  // namespace kk::cycle
