#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/physics/contact.h"
#include "engine/physics3d/body.h"

// Small force fields that a 3D toy puts together: a magnet, and volumes of bounce, water, wind and no
// gravity, with a thruster, a launcher and a kill zone. They only push bodies about; the scene decides the
// rest.
namespace kk::magnets {

/// Marks a body that fields set to `onlyAffectInteractableItems` may move.
class InteractableItem final : public Component {};

/// Pulls, or pushes, every body around it that is farther off than its inner radius.
class Magnet final : public Component {
 public:
  float magnetForce = 15;
  /// The magnet's own switch, apart from the component's.
  bool enabled = true;
  bool attract = true;
  float innerRadius = 2;
  float outerRadius = 5;
  bool onlyAffectInteractableItems = false;
  /// Pulls harder the closer a body comes.
  bool realismMode = false;

  /// The force on an item whose centre is at `item`.
  Vec3 ForceAt(Vec3 item) const;

 private:
  void OnPhysicsStep() override;
};

/// A field volume, which acts on the bodies in its trigger.
class Field : public Component, public ContactListener {
 public:
  bool onlyAffectInteractableItems = false;

 protected:
  /// The body of the collider that came in, if the field may move it.
  Ref<Body3D> Qualifying(const Contact& other) const;
  void MakeTrigger() const;
};

/// Destroys whatever comes into it.
class DestroyObjects final : public Component, public ContactListener {
  void OnTriggerEnter(const Contact& other) override;
};

/// Throws up what lands on it, and keeps on while it stays.
class BouncePlate final : public Field {
 public:
  float bounce = 10;

 private:
  void OnCreate() override { MakeTrigger(); }
  void OnTriggerEnter(const Contact& other) override { Kick(other); }
  void OnTriggerStay(const Contact& other) override { Kick(other); }
  void Kick(const Contact& other);
};

/// Floats what is in it up, and slows it.
class Water final : public Field {
 public:
  float pressure = 3;
  float waterDrag = 1;
  Vec3 size{1};

 private:
  void OnCreate() override;
  void OnTriggerStay(const Contact& other) override;
  void OnTriggerExit(const Contact& other) override;
};

/// Lifts what is in it along its own up.
class Wind final : public Field {
 public:
  float lift = 30;

 private:
  void OnCreate() override;
  void OnTriggerStay(const Contact& other) override;
};

/// Lets what is in it float free of gravity.
class ZeroGravity final : public Field {
 private:
  void OnCreate() override { MakeTrigger(); }
  void OnTriggerEnter(const Contact& other) override;
  void OnTriggerExit(const Contact& other) override;
};

/// Pushes a body along its own up, or holds it hovering over what lies below.
class ThrustEngine final : public Component {
 public:
  bool enabled = true;
  float maxPower = 500;
  float currentPowerPercentage = 0.25f;
  bool hoverMode = false;
  float hoverDistance = 2;
  float hoverSafeRange = 0.5f;
  Ref<Body3D> boundObject;
  Ref<Body3D> thruster;
  /// Not read: the engine pushes `thruster` whichever body that is.
  bool targetingParent = false;
  bool forceDisableThruster = false;
  float lastHoverPerc = 0;

 private:
  void OnCreate() override;
  void OnPhysicsStep() override;
};

/// Throws copies of its templates forwards, now and then, a little off aim.
class ProjectileSpawn final : public Component {
 public:
  bool enabled = true;
  float inaccuracy = 0.5f;
  /// Seconds between throws.
  float emitRate = 1;
  float speed = 1.5f;
  bool addRandomInertiaToProjectiles = false;
  bool limitObjectsInScene = false;
  int limitAmount = 10;
  std::vector<Template> objects;
  float time = 0;
  int inertiaCount = 0;
  int inertiaRatio = 0;
  std::vector<Ref<Node>> objectManager;
  int objectManagerIndex = 0;

 private:
  void OnCreate() override;
  void OnFrame() override;
  void Throw(Vec3 aim);
};

}  // namespace kk::magnets
