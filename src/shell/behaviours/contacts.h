#pragma once

#include "engine/core/template.h"
#include "engine/physics/contact.h"
#include "engine/physics/pick.h"

/// Objects that answer a collision, or clear themselves away.
namespace kk::shell {

/// A pulse and its own sound at every collision.
class Out final : public Component, public ContactListener {
  void OnCollisionEnter(const Contact&) override;
};
using Drag5 = Out;

/// A wall that sends whatever escapes to it back to the origin.
class BordersScript final : public Component, public ContactListener {
  void OnCollisionEnter(const Contact& other) override;
};

/// A ball that grows back after a BordersScript has returned it, and hides a hint when it is first pressed.
class Out2 final : public Component, public PointerListener {
 public:
  Vec3 defScale{1};
  Ref<Node> HandIndicator;

  void CollidedWithWalls();

 private:
  void OnStart() override;
  void OnPress() override;
};

/// Destroys the beans that hit it.
class Bannner final : public Component, public ContactListener {
  void OnCollisionEnter(const Contact& other) override;
};

/// Puts a "Player" that hits it back at the top.
class ColliderExitCheck final : public Component, public ContactListener {
  void OnCollisionEnter(const Contact& other) override;
};

class DestroyOnCollision final : public Component, public ContactListener {
  void OnCollisionEnter(const Contact& other) override;
};

/// Solid only while `Player` is close.
class ObjectDetection final : public Component {
 public:
  Ref<Node> Player;

 private:
  void OnPhysicsStep() override;
};

/// A wind over the whole scene, from a random quarter.
class OverlapObjects final : public Component {
  void OnStart() override;
};

/// Goes once it has fallen out of view.
class DestroyOnCollision1 final : public Component {
  void OnFrame() override;
};

class DestoyParticles final : public Component {
  void OnStart() override { node().Destroy(3s); }
};

class AutoDestroy final : public Component {
  void OnStart() override { node().Destroy(2s); }
};

class destroyObj final : public Component {
 public:
  void DestroyOnComp();
};

/// What the farm knows about a crop.
struct CanBeWaterd final : Component {
  bool IsWatered = false;
};

struct ParticlesSpawning final : Component {
  Template GrassParticles;
  Template ObjectParticles;
};

}  // namespace kk::shell
