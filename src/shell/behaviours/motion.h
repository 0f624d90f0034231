#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/pick.h"
#include "engine/tween/handle.h"

/// Objects that turn or move by themselves, or under a finger.
namespace kk::shell {

/// Turns about the world's up axis while dragged.
class rotate_object final : public Component, public PointerListener {
 public:
  bool isRotating = false;  ///< Set by scenes, read by none.
  float rotate_speed = 3;

 private:
  void OnDrag() override;
};

/// Tumbles `chk` while dragged.
class rotate_object1 final : public Component, public PointerListener {
 public:
  Ref<Node> chk;
  bool isRotating = false;  ///< Set by scenes, read by none.
  float rotate_speed = 200;

 private:
  void OnDrag() override;
};

/// The settings of a turner that scenes carry; it turns nothing.
class RotateZAxis final : public Component {
 public:
  bool isRotating = false;
  Ref<Node> chk;
  float rotate_speed = 300;
};

/// Swings round to point at `target` while that is low on the screen.
class LookAtScript final : public Component {
 public:
  Ref<Node> target;
  float speed = 5;

 private:
  void OnFrame() override;
};

/// Always points at `Target`.
class RotateIntoMouse final : public Component {
 public:
  Ref<Node> Target;

 private:
  void OnFrame() override;
};

/// Enters with a jump from `JumpFrom` to where the scene placed it. All of the references are optional.
class JumpOver final : public Component {
 public:
  Vec3 JumpFrom{0};
  /// Where it lands: where the scene placed it.
  Vec3 JumpTo{0};
  Seconds delay = 0s;
  Seconds time = 0.05s;
  bool local = false;
  bool global = true;
  float fpower = 0;
  int ijump = 0;
  Ref<AudioSource> StartSound, EndSound;
  Ref<ParticleSystem> EndParticle;
  Ref<Node> SetActiveObject, SetFalseObject;
  /// What hears of the landing: Message is raised only while it is set and alive.
  Ref<Node> TargetObject;
  Event<> Message;

 private:
  void OnStart() override;
  void Launch(Tween jump);
  void Land();
};

/// Plays its preset tweens and its sound while it is held.
class RotateObject final : public Component, public PointerListener {
  void OnPress() override;
  void OnRelease() override;
};

/// Marks a scene's rocket; it does nothing of itself.
class Rocket final : public Component {};

/// Scrolls the view "Panel1" from end to end once, to show what it holds.
class Fridge final : public Component {
  void OnStart() override { Start(Scroll()); }
  Routine Scroll();
};

}  // namespace kk::shell
