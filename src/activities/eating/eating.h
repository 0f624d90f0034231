#pragma once

#include <functional>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/physics/contact.h"
#include "engine/physics/pick.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/handle.h"
#include "shell/persistence.h"

namespace kk::eating {

inline constexpr char kPlateTag[] = "Plate";
inline constexpr char kCheckpointTag[] = "Player";

/// What both eaters have: where a touch becomes a world point, the bite and its crumbs, and the sound.
class Eater : public Component {
 public:
  /// Only its z counts: the depth at which a touch becomes a world point.
  Vec3 screenPoint{0, 0, 10};
  /// Where the last bite was.
  Vec3 offset{0};
  Event<> ActionDownEvent;
  Event<> ActionMoveEvent;
  Event<> ActionUpEvent;
  /// A bite: the shape that hides the food; the lasting ones lie under `Parent`.
  Template DepthMask;
  Ref<Node> Parent;
  /// The crumbs of a bite.
  Template Part;
  Ref<AudioSource> EatSound;

 protected:
  /// Places a bite at (x, y) under `under` and returns it, or none for a point off the plate or no bite to
  /// place.
  Node* PlaceBite(float x, float y, const Ref<Node>& under);
  /// The food gives a little under the bite.
  Tween Wobble();
};

/// Takes a bite wherever a finger lands on the plate, once a food is on it. Its bites stay until the next
/// food.
class EatScriptE final : public Eater {
 public:
  static inline Ref<EatScriptE> Instance;

  /// Set while a panel is open or the food is done; no bites meanwhile.
  bool onPause = false;
  /// Checkpoints reached on this food.
  int counter = 0;
  /// Whether the food has something to bite at a point measured from its middle: a finger on bare plate,
  /// round it or in a ring's hole, bites nothing, nor does one in a bite already taken. Unset, the whole
  /// plate is food.
  std::function<bool(Vec2)> solid;

  void AddMask(float x, float y);

 private:
  void OnCreate() override;
  void OnFrame() override;
  void New();
  void ResumeAfterAd();
};

/// A food button: puts its food on the plate, fresh, and starts its count again.
class ChangeEat final : public Component {
 public:
  /// The first is the food's picture.
  std::vector<Sprite> Change;
  /// The food on the plate.
  Ref<Node> Parent;
  /// The bite sound, which takes this food's clip.
  Ref<AudioSource> Audio;
  AudioClip New;
  Ref<AudioSource> Sel;
  /// Where the bites of the food before lie.
  Ref<Node> ParentMain;
  /// This food's checkpoints, a child each.
  Ref<Node> EndCheck;
  Ref<Node> EndCheckSeparate;
  /// The food's outline, which keeps the fresh edge of each bite on the food and off the plate.
  Ref<SpriteRenderer> Outline;
  /// Where this food has something to bite, from its middle; the eater takes it when the food is picked.
  std::function<bool(Vec2)> Solid;

  void OnClickEating();

 private:
  void Done();
};

/// Counts the checkpoints that bites reach, and starts the scene over when the food is gone.
class ColliderCheck final : public Component {
 public:
  static inline Ref<ColliderCheck> Instance;

  /// The food picked last.
  Ref<ChangeEat> Eat;
  /// Raised once a food is all eaten, before the ad is asked for or the scene starts over.
  Event<> eaten;

  /// A bite has reached a checkpoint.
  void Reached(const Contact& checkpoint);
  void OnComplete();

 private:
  void OnCreate() override { shell::RegisterFirst(Instance, *this); }
};

/// On a bite: tells the scene's ColliderCheck what it reaches.
class BiteReach final : public Component, public ContactListener {
  void OnTriggerEnter(const Contact& other) override;
};

/// On a panel that should hold biting while it is up.
class RewardPanelControll final : public Component {
  void OnEnable() override;
  void OnDisable() override;
};

/// Picks at a food where it is pressed, with a hand that reaches in; each bite fills in again.
class EatScriptP final : public Eater, public PointerListener {
 public:
  /// Where the spoon waits: above the pudding, and clear of the hint line under the top bar.
  static constexpr Vec3 kHandRest{0, 2.4f, 0};
  Ref<Node> hand;

  void AddMask(float x, float y);

 private:
  void OnPress() override;
  void New();
};

/// The buttons of a screen that ends a meal.
class FinalScene1 final : public Component {
 public:
  Template DepthMask;
  Ref<AudioSource> EatSound;

  void Home() { scenes::Load(0); }
  void Replay() { scenes::Load(1); }
  void Rate() {}
  void AddMask(float x, float y);
};

}  // namespace kk::eating
