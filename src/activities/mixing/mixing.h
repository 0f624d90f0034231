#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/animator.h"
#include "engine/tween/handle.h"
#include "engine/ui/pointer.h"
#include "engine/ui/scroll_view.h"
#include "kit/hint.h"
#include "shell/behaviours/drags.h"

// The kitchen tools of the food-making toys, and the list that their ingredients are swiped from.
namespace kk::mixing {

inline constexpr char kItemsTag[] = "Items";
inline constexpr char kItems2Tag[] = "Items2";

enum class MixerTyper { Mixer = 0, Spoon = 1, none = 2 };
enum class ObjectCall { ItemCall = 0, MethodCall = 1 };

/// Answers calls by name, for a tool whose finished step asks something of another object.
class Replies final : public Component {
 public:
  std::map<std::string, std::function<void()>, std::less<>> calls;

  void Receive(std::string_view name);
};

/// A spoon or a mixer, dragged within a rectangle over the bowl. It works while it is inside, stops on the
/// rectangle's edge or when let go, and once its stirring has played through, the next step comes.
class MixerDrag final : public shell::OffsetDrag {
 public:
  /// The state of the tool's animation, as the last check found it.
  struct StateInfo {
    std::string name;
    float normalizedTime = 0;
    Seconds length = 0s;
  };

  /// The rectangle: x from `XArea.x` to `XArea.y`, y from `YArea.x` to `YArea.y`.
  Vec2 XArea{-1, 1};
  Vec2 YArea{-1, 1};
  std::string boolName;
  Ref<Animator> anim;
  MixerTyper type = MixerTyper::Spoon;
  ObjectCall call = ObjectCall::ItemCall;
  // Kept for scenes that set them; the tool plays its animator alone.
  Event<> AnimateEv;
  Ref<Animator> _animtion;
  Animator::Clip _aniclip;
  StateInfo _animationStateinfo;
  /// The mixer machine, which runs along with a mixer.
  std::string boolNameMixer;
  Ref<Animator> animMixer;
  /// Who hears `MethodName` when the step is done by a method call.
  Ref<Node> reciverObject;
  std::string MethodName;
  /// What slides to `itemPos` when the step is done by an item call.
  Ref<Node> nextItem;
  Vec2 itemPos{0};
  /// The cheer.
  Ref<ParticleSystem> partic;
  bool isPlay = false;
  /// The sound of working.
  bool isItemSoundPlay = false;
  AudioClip soundClip;
  /// The step is done.
  bool oneTimeonly = false;

 private:
  void OnCreate() override { oneTimeonly = false; }
  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override;
  void OnDisable() override;

  /// Runs or stops the tool's animation, the machine's and the sound.
  void Work(bool on);
  void CheckDone();
  bool Sounds() const { return isItemSoundPlay && static_cast<bool>(soundClip); }

  /// The step is done and the tool let go, so that it does not follow the finger back in.
  bool letGo_ = false;
};

/// Turns steadily about its own z axis.
class RotateInCircle final : public Component {
 public:
  static constexpr float kDegreesPerSecond = 50;

 private:
  void OnFrame() override;
};

/// Fades its first child in, a moment after it first shows.
class ChildFade final : public Component {
 public:
  void FadeComplete() {}

 private:
  void OnStart() override;
};

/// Sprays a handful of sprinkles that grow and rise, at a tap over anything, while toppings are on.
class SpraySprinkles final : public Component {
 public:
  Template prefabSprikle;
  Ref<Node> sprinklesParent;
  std::string TagName;
  // Kept for scenes that set them.
  float minMass = 1;
  float maxMass = 1.6f;
  bool clickable = true;
  int maxPInsAtOnce = 0;

 private:
  void OnFrame() override;
};

/// On an item of a scrolling list: a swipe from it in one of its directions pulls out a copy that follows
/// the finger. Let go over its drop zone, the copy is taken in; anywhere else it tumbles away.
class Drag_Item final : public Component, public ui::PressListener {
 public:
  Vec2 firstPressPos{0};
  Vec2 secondPressPos{0};
  Vec2 currentSwip{0};
  Ref<ui::ScrollView> srct;
  /// The copy; its name begins with the item's two-digit number.
  Template preFabInst;
  Ref<Node> move;
  bool objDrag = false;
  bool inst = false;
  bool up = false;
  bool down = false;
  bool left = false;
  bool right = false;
  bool objGen = false;
  /// Raised with the number of a copy taken in, for the scene to show it.
  Event<int> taken;

  void OnPointerDown(const ui::PointerEvent& event) override;
  void OnPointerUp(const ui::PointerEvent&) override { Scrolling(true); }

  /// The drop zones: open bounds, in world units.
  static bool InItemsZone(Vec2 p) { return -2.62f < p.x && p.x < 2.51f && -2.66f < p.y && p.y < -0.09f; }
  static bool InItems2Zone(Vec2 p) { return -2.62f < p.x && p.x < 2.51f && -0.59f < p.y && p.y < 1.09f; }

 private:
  void OnStart() override;
  void OnFrame() override;
  void SwipeTest();
  void MakeCopy();
  void Drop();
  void Tumble(Node& copy);
  void Scrolling(bool on);
};

/// The number an item's name begins with, or none when its first two characters are not digits.
std::optional<int> ItemNumber(std::string_view name);

}  // namespace kk::mixing

namespace kk::mixing {

/// The bowl of the making toy: it shows what has gone in, calls the spoon once everything is in, and turns
/// the heaps into batter as the spoon and then the mixer work.
class MixingBowl final : public Component {
 public:
  /// In the order of the ingredients' numbers, from 1.
  std::vector<Ref<SpriteRenderer>> heaps;
  Ref<Node> spoon;
  Vec3 spoonPlace{0};
  Ref<Animator> stirring;
  Ref<Animator> beating;
  Ref<SpriteRenderer> batter;
  Ref<SpriteRenderer> whipped;
  /// Shown when the mixer is done.
  Ref<Node> finished;
  Ref<SpriteRenderer> glow;
  Ref<AudioSource> plop;
  /// Says what to work with next, as each tool comes in.
  Ref<kit::Hint> hint;

  void Take(int number);
  void Finish();
  int inBowl() const { return inBowl_; }

 private:
  void OnFrame() override;

  int inBowl_ = 0;
  bool mixerCalled_ = false;
};

}  // namespace kk::mixing
