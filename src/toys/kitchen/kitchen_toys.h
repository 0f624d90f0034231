#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/pick.h"

/// Two small kitchen toys: seeds to flick out of a cut fruit, and a tap to wash hands under.
namespace kk::kitchen {

/// A plainer picker than the seed toy's holder, for a scene that only switches one item on: the choice goes,
/// and the item shows.
class SelectFruit final : public Component {
 public:
  /// The choice panel, or the one button.
  Ref<Node> Button;
  std::vector<Ref<Node>> ItemsList;

  void SelectSeeds(int item);
};

/// Brings the fruit toy's Restart button in once the fruit on show has no seed left in it, and the last has
/// landed.
class RestartWhenEmpty final : public Component {
 public:
  /// The seed groups of the fruits, of which one at most shows.
  std::vector<Ref<Node>> seedGroups;
  Ref<Node> restart;
  Ref<AudioSource> doneSound;

 private:
  void OnFrame() override;
  Routine Offer();

  bool offered_ = false;
};

/// On the tap's handle: a press turns the tap open or shut, and the water runs once the turn is done.
class HandleController final : public Component, public PointerListener {
 public:
  static inline Ref<HandleController> Instance;

  bool HandleOpen = false;
  /// The stream; playing it also plays the splashes below it.
  Ref<ParticleSystem> waterParticles;
  Ref<AudioSource> WaterSound;
  Ref<AudioSource> TapSound;
  /// Set while the water runs: the hands may follow the finger.
  bool CanMoveHand = false;
  /// The hint on the handle, until the first press.
  Ref<Node> HandleHand;

  void WaterActive();
  void WaterDeActive();

 private:
  void OnCreate() override;
  void OnPress() override;
};

/// On the pair of hands: while the water runs they follow a held finger, half of the way each frame, and
/// step out of the stream when it lifts.
class FollowMouse1 final : public Component {
 public:
  /// The held finger's last point in the world.
  Vec3 mousePosition{0};
  /// The share of the remaining way that the hands go in a frame.
  float moveSpeed = 0.5f;
  /// The hint beside the hands, until the first drag.
  Ref<Node> Hand;

 private:
  void OnFrame() override;
};

/// Water breaking over the hands while they are under the running stream: spray and its own splashing sound.
class StreamSplash final : public Component {
 public:
  Ref<Node> hands;
  /// The running water, which ends on the fingertips while they are in it.
  Ref<ParticleSystem> stream;
  Ref<ParticleSystem> spray;
  Ref<AudioSource> sound;
  /// The stream's middle, the spout's height, and the basin's floor, below which the hands are out of it.
  float streamX = 0;
  float spoutY = 0;
  float floorY = -100;
  /// How far from the stream's middle the hands still catch it.
  float reach = 1.4f;
  /// From the hands' place up to their fingertips.
  float handsTop = 1;

 private:
  void OnFrame() override;

  bool wet_ = false;
};

}  // namespace kk::kitchen
