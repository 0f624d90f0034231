#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/physics2d/physics2d.h"

namespace kk::fruit_merge {

/// The rival: it glides a fruit to a random place, drops it, rests, and takes the next.
class AIControllerFruitMerge final : public Component {
 public:
  static inline Ref<AIControllerFruitMerge> Instance;

  /// The same as the player's.
  Template fruitPrefab;
  Ref<Node> aiGeneratePosition;
  Ref<AudioSource> dropSound;

  /// The fruit that it has yet to drop, if any.
  Ref<Node> held() const { return _box; }

 private:
  void OnCreate() override { Instance = this; }
  void OnStart() override { SpawnFruit(); }
  void OnFrame() override;

  void SpawnFruit();
  void DropFruit();

  Ref<Node> _box;
  /// Those of the last fruit taken, until the next is.
  Ref<Body2D> _boxRb;
  Ref<CircleCollider2D> _boxCollider;
  float _randomXPosition = 0;
  float _boxNewPosition = 0;
  /// Since the glide began.
  float _time = 0;
  bool _onBoxSpawn = false;
};

}  // namespace kk::fruit_merge
