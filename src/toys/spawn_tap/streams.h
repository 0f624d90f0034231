#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/render/sprite.h"
#include "shell/persistence.h"

namespace kk::spawn_tap {

/// A new spawn every 0.4 s, the first 0.2 s after the start, for as long as the owner lives.
inline constexpr Seconds kSpawnHalfPeriod = 0.2s;

/// Lets bulbs fall down the screen, faster every ten, and clears each one that reaches the bottom.
class BulbNewController final : public Component {
 public:
  static inline Ref<BulbNewController> Instance;

  /// A bulb on the interface, with `BulbDetection`: its whole bulb, its glass with the lit filament as
  /// its child, and its shards, hidden at first.
  Template Bulb;
  Ref<Node> CurrentBulb;
  Ref<Node> BulbParent;
  /// Bulbs in the order they came.
  std::vector<Ref<Node>> AllBulbs;
  /// The two pictures of a broken bulb.
  std::vector<Sprite> FuseBulbs;
  int posx = 0;
  int randomNumber = 0;
  /// Bulbs since the fall was last made shorter.
  int BulbTimeReductionCount = 0;
  /// Seconds a bulb takes to fall.
  float BulbMoveTimer = 3;
  Ref<AudioSource> Audio;
  AudioClip Shatter;

  void Spawning();
  void DestroyGb(Node& arrived);

 private:
  void OnCreate() override { shell::RegisterFirst(Instance, *this); }
  void OnStart() override { Start(Stream()); }
  Routine Stream();
};

/// Breaks its bulb on a press, lets it drop out of sight and takes it away.
class BulbDetection final : public Component {
 public:
  void OnDetect();
  void DestroyObj() { node().Destroy(); }
};

/// Places one of its bulbs anywhere on the screen, with its sound; the scene calls it.
class BulbGame final : public Component {
 public:
  std::vector<Template> Player;

  void New();

 private:
  void OnStart() override;
};

/// Where a falling bulb begins and ends, in the interface's pixels from its parent's middle.
inline constexpr float kBulbTop = 1550;
inline constexpr float kBulbBottom = -2516;

}  // namespace kk::spawn_tap
