#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/physics3d/physics3d.h"

namespace kk::soap_cutting {

/// The soap sounds: each knocked-off cell asks one of them, at random, and is silent when that one is still
/// sounding. A blade knocks off several cells in one frame, and shaves that begin on the same sample stack
/// into a clipping crack, so only the first cell of a frame is heard.
class SoundsManager final : public Component {
 public:
  std::vector<Ref<AudioSource>> soapSounds;

  void PlaySoapSound();

 private:
  std::int64_t lastShaveFrame_ = -1;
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

  /// The blade, taken at start.
  Ref<BoxCollider3D> box;
  /// Set by the cutter while a layer is open.
  bool canCut = false;
  /// The pose at start, and the one stood on edge: the local angles in degrees, and 90 more about x.
  Vec3 initialPosition{0};
  Vec3 initialAngles{0};
  Vec3 goingUpAngles{0};
  /// The pointer, from the screen's middle, in the last frame and in this one.
  Vec3 slidePressedPos{0};
  Vec3 slideReleasedPos{0};
  /// The last drag step went up the screen.
  bool goingUp = false;

 private:
  void OnStart() override;
  void OnFrame() override;

  void Cut();
  void HandlePointer();

  /// The finger now down began off the interface.
  bool dragging_ = false;
};

}  // namespace kk::soap_cutting
