#pragma once

#include "engine/core.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace kk::fruit_merge {

/// All that is seen of a fruit: its picture and expression, and the marks that power-ups put on it.
class FruitLook final : public Component {
 public:
  /// Scaled to the fruit's radius; holds the picture, the outline and the mask.
  Ref<Node> figure;
  Ref<SpriteRenderer> fruitSprite;
  Ref<Node> highLighter;
  Ref<Node> mask;
  /// Stays upright while the fruit rolls; holds the hand and the hammer.
  Ref<Node> upright;
  Ref<Node> handIndication;
  Ref<Node> hammer;
  Ref<ParticleSystem> powerUpParticles;

  void Show(int step);
  /// Swells from a smaller size to the full one.
  void Pop();
  /// Squashes and winces; `strength` is from 0 to 1.
  void Bump(float strength);
  /// Shows the hammer, whose last blow lands after `duration`.
  void SwingHammer(Seconds duration);

 private:
  void OnStart() override;
  void OnLateFrame() override { upright->SetRotation(kNoRotation); }

  void Blink();
  void ShutEyes(Seconds duration);
  void OpenEyes();

  int step_ = 0;
};

}  // namespace kk::fruit_merge
