#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/input/touch.h"
#include "shell/persistence.h"

/// Holders of the toys' scenes: each keeps the scene's shared objects for the toy's other components. A
/// holder with a static registers there when it is created, if no live holder is there already: the first
/// of a scene wins, and one whose scene has gone counts as none, so that a fresh copy of the scene takes
/// its place.
namespace kk::shell {

/// Gravity in the screen's plane for the way the phone tips: always at full strength, towards the low side,
/// however little it tips; none while it lies quite flat.
Vec3 TiltGravity();

/// The free-ball toy's holder, which also runs it: the balls fall the way the phone tips, and a finger that
/// lands on one ("Player") picks it up and carries it. A ball has a 3D collider, a `Body3D` and a
/// `Selectable`, and the scene gives it whatever gesture moves a selected node.
class GameManagerFreeBall final : public Component {
 public:
  static inline Ref<GameManagerFreeBall> instance;

  /// Emptied on every frame with touches; nothing fills it.
  std::vector<Touch> touchList;
  /// What `touchList` held before it was emptied.
  std::vector<Touch> touchesOld;
  /// The balls that fingers hold. Any finger that lifts lets all of them go.
  std::vector<Ref<Node>> Selectedballs;

  /// Lets a ball fall freely.
  static void GravityActivation(Node& ball);
  /// Holds a ball still, where only its node moves it.
  static void GravityDeActivation(Node& ball);

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Grab(Node& ball, int finger);
  void LetGo();

  Vec3 gravityBefore_{0};
};

/// The fruit-seed toy's holder, which also runs it: the player picks a fruit, and each seed ("Seed", with a
/// 3D collider) that a finger touches or slides over jumps out of it. It keeps no static.
class GameManagerSeeds final : public Component {
 public:
  /// The panel of fruits to choose from.
  Ref<Node> ButtonsPanel;
  std::vector<Ref<Node>> Fruits;
  /// The seeds of each fruit, index for index with `Fruits`.
  std::vector<Ref<Node>> Seeds;
  Ref<AudioSource> SeedJumpOut;
  /// Emptied on every frame with touches; nothing fills it.
  std::vector<Touch> touchList;
  std::vector<Touch> touchesOld;

  /// For a fruit button: the panel goes and `Gb` shows.
  void OnButtonSelect(Ref<Node> Gb);
  void FruitsActivation(int i);
  void RestartActivity();

 private:
  void OnFrame() override;
};

/// The tooth-gear toy's holder. Nothing reads its gears yet.
class GameManagerToothGear final : public Component {
 public:
  static inline Ref<GameManagerToothGear> instance;

  Ref<Node> Gear5, Gear6, Gear7, Gear8, Gear9, Gear10;
  Ref<Node> Bubble;

 private:
  void OnCreate() override { shell::RegisterFirst(instance, *this); }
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
  void OnCreate() override { shell::RegisterFirst(Instance, *this); }
};

}  // namespace kk::shell
