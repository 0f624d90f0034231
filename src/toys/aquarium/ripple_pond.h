#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core.h"
#include "engine/gesture/swipe.h"
#include "engine/physics/contact.h"
#include "engine/render/sprite.h"

/// The pond: rings spread from every touch over the water and push what floats on it; a swipe flings the
/// thing under the finger, and whatever drifts out is replaced.
namespace kk::aquarium {

/// Makes a ring wherever a finger lands on the water, with a drop's sound and a pulse.
class RippleSurface final : public Component {
 public:
  Sprite ShapeSprite;
  /// How quickly a ring grows and fades.
  float Speed = 1;
  /// Works out `MaxSize` from the surface's shape when it is made.
  bool AutomaticMaxSize = true;
  float MaxSize = 4;
  Color StartColor = kWhite;
  Color EndColor = kWhite;
  /// Only touches on the surface's rectangle make rings.
  bool OnUIOnly = true;
  /// New rings lie over older ones rather than under.
  bool RenderOnTop = false;
  bool StartAtCenter = false;
  /// Each touch's sound plays from a source of its own on this object, gone a second later.
  Ref<Node> audioSource;
  AudioClip Water;
  /// Kept for the surface's owners; nothing reads them.
  std::vector<Ref<Node>> touchList;
  std::vector<Ref<Node>> touchesOld;

  /// One ring, at a point on the screen.
  void CreateRipple(Vec2 point);

 private:
  void OnCreate() override;
  void OnFrame() override;
  void Splash();
};

/// A ring: grows from nothing towards `MaxSize` while it fades, and goes when it is all but there.
class Ripple final : public Component {
 public:
  float Speed = 1;
  float MaxSize = 4;
  Color StartColor = kWhite;
  Color EndColor = kWhite;

 private:
  void OnStart() override;
  void OnFrame() override;
};

/// Makes a ring of its own every `Rate` seconds, at `Offset`, each in the next of `Colors`.
class RippleTimer final : public Component {
 public:
  Vec2 Offset{0};
  float Rate = 1;
  /// The game clock at the last ring.
  float T = 0;
  std::vector<Color> Colors;
  int ColorIndex = 0;

 private:
  void OnFrame() override;
};

/// Puts the floating things on the water at random spots, and a new one for each that drifts out.
class ObjectsSpawning final : public Component {
 public:
  static inline Ref<ObjectsSpawning> Instance;

  Ref<Node> SpawnParent;
  std::vector<Template> Objects;

  void SpawnObj();

 private:
  void OnCreate() override;
  void OnStart() override;
  void Place(const Template& object);
};

/// A floating thing that shrinks away when it reaches the water's edge, and is replaced.
class ExitCollider final : public Component, public ContactListener {
  void OnTriggerEnter(const Contact& other) override;
  void Leave();

  bool leaving_ = false;
};

/// The shadow of a floating thing. It turns with the thing, to keep its shape, but stays the same way off it
/// on the water, so that it always falls away from the light whichever way the thing has turned.
class FloaterShadow final : public Component {
 public:
  /// Where the shadow lies from the thing, on the water's own axes.
  Vec2 offset{10, -14};

 private:
  void OnLateFrame() override;
};

/// Flings the floating thing that a finger holds by the finger's swipe.
class AddForce final : public Component {
 public:
  float ForceMultiplier = 1;
  bool NoRelease = false;
  Ref<Node> myObject;

  void OnSelect(Node& object) { myObject = object; }
  void DeSelect() { myObject = {}; }
  void ApplyForce(const Swipe& finger);
  /// A push given as a number alone does nothing.
  void ApplyForce(Vec3) {}

 private:
  void Push(Vec3 force);
};

}  // namespace kk::aquarium
