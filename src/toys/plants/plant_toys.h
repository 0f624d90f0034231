#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/physics/pick.h"
#include "engine/physics2d/body.h"
#include "engine/tween/animator.h"
#include "shell/persistence.h"
#include "shell/toy_holders.h"

namespace kk::plants {

using shell::GameManagerTreeLeaves;

/// The flower scene's holder: the flower that follows a plucked one, and the flick's sound.
class Leaf final : public Component {
 public:
  static inline Ref<Leaf> Instance;

  /// Placed at the middle once every petal of the last flower is gone.
  Template Open;
  /// Its sound is the flick.
  Ref<Node> Woosh;
  /// Unused.
  bool onFlowerLoad = false;

 private:
  void OnCreate() override { shell::RegisterFirst(Instance, *this); }
};

/// A petal: dragged and let go, it flies off the flower. After the flower's last petal the next flower comes.
class AddForeInFlowerPettle final : public Component, public PointerListener {
 public:
  /// Its own body, kinematic until the flick.
  Ref<Body2D> rigidbody2Dx;
  /// The flick is `DirectionOfForce` times `speed`.
  float speed = 9;
  Vec2 DirectionOfForce{0, 1};
  bool dragging = false;
  /// Where the petal was at the press; unused.
  Vec3 Defpos{0};
  /// The flower placed after this one.
  Ref<Node> myObj1;

  /// Sends this flower away and places the next.
  void Open();

 private:
  void OnStart() override;
  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override;
  void Flick();

  /// How far the finger has gone since the press, in screen pixels: a tap that does not move flicks nothing.
  float travel_ = 0;
};

/// A leaf on the tree: tapped, it spins down out of sight and the tree shakes.
class Drop final : public Component, public PointerListener {
 public:
  /// Unused.
  bool once = false;
  /// The holder's rustle, found at the start.
  Ref<AudioSource> LeafAudio;
  Ref<Animator> tree;

 private:
  void OnStart() override;
  void OnPress() override;
};

/// Starts the tree over once its last leaf is gone.
class TreeGame final : public Component {
 public:
  bool one = true;

 private:
  void OnFrame() override;
};

/// A blossom on the flowering tree: tapped, it drops out of sight and grows back in its place.
class FlowerDrop final : public Component, public PointerListener {
 public:
  /// It may be tapped.
  bool drop = true;
  Vec3 currentpos{0};
  float CurrentScale = 1;
  Ref<AudioSource> MainAudio;
  Ref<AudioSource> SecondaryAudio;
  /// One of them, at random, is the blossom's note.
  std::vector<AudioClip> Clips;

 private:
  void OnPress() override;
  void GrowBack();
};

/// The flowering tree's holder. Nothing reads its fields.
class TreeNewActivityController final : public Component {
 public:
  static inline Ref<TreeNewActivityController> Instance;

  std::vector<Vec3> FlowersPosition;
  std::vector<Vec3> FlowersScale;
  Template Flower;
  Ref<Node> FlowerParent;

 private:
  void OnCreate() override { shell::RegisterFirst(Instance, *this); }
};

}  // namespace kk::plants
