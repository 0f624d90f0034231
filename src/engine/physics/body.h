#pragma once

#include <memory>

#include "engine/core/node.h"
#include "engine/physics/body_settings.h"
#include "engine/physics/detail/motion.h"

namespace kk {

namespace physics {
class Link;
class Simulation;
}  // namespace physics

/// What `Body2D` and `Body3D` have in common; the settings are in `BodySettings`.
///
/// Physics writes the node's position and rotation after each step, and writing them moves the
/// body. Between steps the node is drawn part of the way along, which game code never sees.
class Body : public Component, public BodySettings {
 public:
  ~Body() override;

  /// Stops the body until something touches or pushes it.
  void Sleep();
  void Wake();
  bool asleep() const { return motion_.asleep; }

 protected:
  explicit Body(const BodySettings& settings);

  void OnEnable() override;
  void OnDisable() override;

  const physics::Motion& motion() const { return motion_; }
  /// The motion, woken and marked for handing to the simulation.
  physics::Motion& Stir();
  void Push(Vec3 force, ForceMode mode);
  void PushAt(Vec3 force, Vec3 point, ForceMode mode);
  void Twist(Vec3 torque, ForceMode mode);
  /// Pushes along `away`, fading to nothing at `radius` unless that is 0.
  void Blast(float force, Vec3 away, float radius, ForceMode mode);

 private:
  friend class physics::Simulation;

  virtual physics::Simulation& simulation() const = 0;
  /// The force that has the effect of `amount` within one step.
  Vec3 AsForce(Vec3 amount, ForceMode mode) const;

  physics::Motion motion_;
  Vec3 velocityBeforeStep_{0};
  std::unique_ptr<physics::Link> link_;
};

}  // namespace kk
