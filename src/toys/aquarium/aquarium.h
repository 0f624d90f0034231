#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/pick.h"
#include "engine/ui/text.h"

/// The fish toys: a tank whose fish dart away from the finger, with a shaker of food, and fish that glide in
/// to be tapped away for points.
namespace kk::aquarium {

/// Fills the tank with six fish and startles those the held finger passes over: the fish turns about and
/// darts back out the way it came, and a new one swims in at its height.
class AquariumManager final : public Component {
 public:
  /// Fish kinds; each has its body's collider, tagged "Player", on a child.
  std::vector<Template> Fish;
  /// The splash at the touched point: particles and a sound.
  Ref<Node> Particles;
  Ref<Node> TapSound;
  /// Their local heights are the lanes; entries 1 to 5 are used.
  std::vector<Ref<Node>> FishSpawnPoints;
  /// Fish spawned so far, which picks the lane while the tank fills.
  int fishPointIndex = 0;
  /// Where the last startled fish came from.
  Vec3 startPosition{0};
  /// The height of the last fish spawned.
  float lastPosY = 0;

  /// Spawns until six have come; after that one fish, at the height of `startPosition`.
  void SpawnFish();
  /// Sends the fish whose body this is back out, and another in at its height.
  void Startle(const Hit& hit);

 private:
  void OnStart() override { SpawnFish(); }
  void OnFrame() override;
};

/// Picks up the food shaker when the held finger is on it, sprinkling while it is held.
class AquariumFoodMovement final : public Component {
 public:
  /// The shaker, with a `Selectable` that the finger drags; its touch area is tagged "1".
  Ref<Node> Food;
  Ref<AudioSource> foodAudio;
  Ref<ParticleSystem> FoodParticles;

 private:
  void OnFrame() override;
};

/// A fish that glides in after a pause, and back out for a point when tapped, to come in again.
class FishController final : public Component, public PointerListener {
 public:
  /// The world x it leaves to and the one it comes in to.
  float fp = 0;
  float sp = 0;
  float delayTime = 0;
  int x = 0;
  /// The swish of a tapped fish.
  Ref<Node> Wat;
  Ref<ui::Text> TextCount;

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnPress() override;
  void SwimIn();
  void SwimOut();
};

/// Swims the fish's body: the tail beats and the body sways, faster when it dashes and slowly when it hovers.
class FishSwim final : public Component {
 public:
  Ref<Node> Body;
  Ref<Node> Tail;
  /// Beats a second while it hovers, and the most it beats.
  float restingBeat = 1.4f;
  float fastestBeat = 6;

 private:
  void OnStart() override;
  void OnFrame() override;

  Vec3 last_{0};
  float beat_ = 1.4f;
  float phase_ = 0;
};

}  // namespace kk::aquarium
