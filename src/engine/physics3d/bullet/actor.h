#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/world.h"
#include "engine/physics3d/solid.h"

namespace kk::physics3d {

/// A Bullet body, whose user pointer leads back here. It takes its layer and surface from its first
/// part.
class BulletActor final : public physics::Actor {
 public:
  /// How many bodies and pieces of scenery one world holds. Any more stay out of it, with a fault.
  static constexpr int kMostInWorld = 8192;

  BulletActor(btDiscreteDynamicsWorld& world, const physics::Pose& pose);
  ~BulletActor() override;

  void Configure(const BodySettings& settings, const std::vector<physics::Part>& parts) override;
  void Teleport(const physics::Pose& pose) override;
  void Sweep(const physics::Pose& pose, float seconds) override;
  void Halt() override;
  void Drive(const physics::Motion& motion) override;
  void Read(physics::Motion& motion, physics::Pose& pose) override;

  static BulletActor& Of(const btCollisionObject& object);
  bool Meets(const BulletActor& other) const;
  void Weigh(const btVector3& gravity) { body_.setGravity(gravity * settings_.gravityScale); }
  /// The collider that a contact's shape index stands for.
  Collider* ColliderAt(int index) const;

 private:
  void BuildShape();
  void ApplySettings();
  void Enter();
  void Leave();
  void WakeNeighbours();
  void MoveTo(const btTransform& nodeTransform);

  btDiscreteDynamicsWorld& world_;
  BodySettings settings_;
  std::vector<physics::Part> parts_;
  std::vector<Solid> solids_;
  /// One for each part, then the compound of them if there are several.
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  /// Bullet puts a body's origin at its centre of mass. This is that frame, seen from the node.
  btTransform center_ = btTransform::getIdentity();
  btRigidBody body_{0, nullptr, nullptr};
  bool wasAwake_ = true;
};

}  // namespace kk::physics3d
