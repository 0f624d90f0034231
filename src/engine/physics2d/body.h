#pragma once

#include "engine/physics/body.h"

namespace kk {

/// Lets 2D physics move its node in x and y and turn it about z.
///
///   knife.With<BoxCollider2D>();
///   auto& body = knife.With<Body2D>(BodySettings{.gravityScale = 0, .continuous = true});
///   body.AddForce({0, 40}, ForceMode::Impulse);
class Body2D final : public Body {
 public:
  explicit Body2D(const BodySettings& settings = {}) : Body(settings) {}

  /// A kinematic body has no velocity of its own.
  Vec2 velocity() const { return motion().velocity; }
  void SetVelocity(Vec2 velocity) { Stir().velocity = Vec3(velocity, 0); }
  /// Degrees a second, anticlockwise.
  float angularVelocity() const { return Degrees(motion().spin.z); }
  void SetAngularVelocity(float degrees) { Stir().spin.z = Radians(degrees); }

  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force) { Push(Vec3(force, 0), mode); }
  void AddForceAt(Vec2 force, Vec2 point, ForceMode mode = ForceMode::Force) {
    PushAt(Vec3(force, 0), Vec3(point, node().position().z), mode);
  }
  void AddTorque(float torque, ForceMode mode = ForceMode::Force) { Twist({0, 0, torque}, mode); }
  /// Pushes away from `center`, fading to nothing at `radius`; a radius of 0 does not fade.
  void AddExplosionForce(float force, Vec2 center, float radius, ForceMode mode = ForceMode::Force) {
    Blast(force, Vec3(Vec2(node().position()) - center, 0), radius, mode);
  }

 private:
  physics::Simulation& simulation() const override;
};

}  // namespace kk
