#pragma once

#include "engine/core.h"

namespace kk::fruit_merge {

/// The rival: it glides a fruit to a random place, drops it, rests, and takes the next.
class AIControllerFruitMerge final : public Component {
 public:
  static inline Ref<AIControllerFruitMerge> Instance;

  Vec3 aiGeneratePosition{0};

  /// The fruit that it has yet to drop, if any.
  Ref<Node> held() const { return box_; }

 private:
  void OnCreate() override { Instance = this; }
  void OnStart() override { SpawnFruit(); }
  void OnFrame() override;

  void SpawnFruit();
  void DropFruit();

  Ref<Node> box_;
  float randomXPosition_ = 0;
  float time_ = 0;
};

}  // namespace kk::fruit_merge
