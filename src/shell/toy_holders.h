#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/input/touch.h"

/// Holders of the toys' scenes: each keeps the scene's shared objects for the toy's other components. A
/// holder with a static registers there when it is created, if no live holder is there already: the first
/// of a scene wins, and one whose scene has gone counts as none, so that a fresh copy of the scene takes
/// its place.
namespace kk::shell {

/// The free-ball toy's holder.
class GameManagerFreeBall final : public Component {
 public:
  static inline Ref<GameManagerFreeBall> instance;

  /// Emptied on every frame with touches.
  std::vector<Touch> touchList;
  /// What `touchList` held before it was emptied.
  std::vector<Touch> touchesOld;
  /// The balls that fingers hold.
  std::vector<Ref<Node>> Selectedballs;

 private:
  void OnCreate() override {
    if (!instance) instance = this;
  }
};

/// The fruit-seed toy's holder. It keeps no static: the toy's other pieces are its own.
class GameManagerSeeds final : public Component {
 public:
  /// The panel of fruits to choose from.
  Ref<Node> ButtonsPanel;
  std::vector<Ref<Node>> Fruits;
  /// The seeds of each fruit, index for index with `Fruits`.
  std::vector<Ref<Node>> Seeds;
  Ref<AudioSource> SeedJumpOut;
  std::vector<Touch> touchList;
  std::vector<Touch> touchesOld;
};

/// The tooth-gear toy's holder. Nothing reads its gears yet.
class GameManagerToothGear final : public Component {
 public:
  static inline Ref<GameManagerToothGear> instance;

  Ref<Node> Gear5, Gear6, Gear7, Gear8, Gear9, Gear10;
  Ref<Node> Bubble;

 private:
  void OnCreate() override {
    if (!instance) instance = this;
  }
};

/// The tree toy's holder, which its leaves read.
class GameManagerTreeLeaves final : public Component {
 public:
  static inline Ref<GameManagerTreeLeaves> Instance;

  /// Its sound is the rustle of the leaves.
  Ref<Node> RustleSound;
  /// A tapped leaf moves under it.
  Ref<Node> One;

 private:
  void OnCreate() override {
    if (!Instance) Instance = this;
  }
};

}  // namespace kk::shell
