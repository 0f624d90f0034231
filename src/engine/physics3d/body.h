#pragma once

#include "engine/physics/body.h"

namespace kk {

/// Lets 3D physics move and turn its node. A dynamic body with several colliders has the layer,
/// friction and bounce of the first.
///
///   brick.With<BoxCollider3D>();
///   brick.With<Body3D>(BodySettings{.mass = 2, .frozen = Freeze::Z});
class Body3D final : public Body {
 public:
  explicit Body3D(const BodySettings& settings = {}) : Body(settings) {}

  /// A kinematic body has no velocity of its own.
  Vec3 velocity() const { return motion().velocity; }
  void SetVelocity(Vec3 velocity) { Stir().velocity = velocity; }
  /// Degrees a second about the world's axes.
  Vec3 angularVelocity() const { return glm::degrees(motion().spin); }
  void SetAngularVelocity(Vec3 degrees) { Stir().spin = glm::radians(degrees); }

  /// Forces, torques and points are in world space.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force) { Push(force, mode); }
  void AddForceAt(Vec3 force, Vec3 point, ForceMode mode = ForceMode::Force) { PushAt(force, point, mode); }
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force) { Twist(torque, mode); }
  /// Pushes away from `center`, fading to nothing at `radius`; a radius of 0 does not fade.
  void AddExplosionForce(float force, Vec3 center, float radius, ForceMode mode = ForceMode::Force) {
    Blast(force, node().position() - center, radius, mode);
  }

 private:
  physics::Simulation& simulation() const override;
};

}  // namespace kk
