#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/physics3d/physics3d.h"
#include "kit/sounds.h"

namespace kk::soap_cutting {

/// The soap sounds, one of which plays for each knocked-off cell. A blade knocks off several cells in one
/// frame; the player spaces them out and keeps a few at a time, where a shave for each would stack them on
/// one another into a clipping crack.
class SoundsManager final : public Component {
 public:
  Ref<kit::ImpactSounds> soapSounds;

  void PlaySoapSound();
};

/// The knife: slides over the layer in play at one height, following each frame's drag, and knocks off
/// every cell its blade touches. Dragging up the screen stands it on edge, and then it does not cut.
class KnifeControl final : public Component {
 public:
  Ref<SoundsManager> soundsManager;
  Vec3 knifeCorrection{0};
  float maxX = 3;
  float maxZ = 3;
  float moveSpeedCoef = 20;
  float moveSpeedCoefZ = 25;
  Ref<Node> additionnalCollider;
  std::vector<Ref<Node>> knifeRenderers;

  /// The height of the middle of the layer in play.
  float targetY = 0;

  void CanCut(float y);
  void CantCut();
  void SetTargetElevation(float y) { targetY = y; }
  void Place(Vec3 position) { node().SetPosition(position); }
  void SetKnife(int index);
  static Vec3 GetCorrectedMousePosition();

  bool canCut() const { return canCut_; }
  bool goingUp() const { return goingUp_; }

 private:
  void OnStart() override;
  void OnFrame() override;

  void Cut();
  void HandlePointer();

  Ref<BoxCollider3D> box_;
  bool canCut_ = false;
  Vec3 initialPosition_{0};
  Vec3 initialAngles_{0};
  Vec3 goingUpAngles_{0};
  Vec3 slidePressedPos_{0};
  Vec3 slideReleasedPos_{0};
  bool goingUp_ = false;
  bool dragging_ = false;
};

}  // namespace kk::soap_cutting
