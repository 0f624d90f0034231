#pragma once

#include <box2d/box2d.h>

#include "engine/physics/detail/world.h"

namespace kk::physics2d {

/// A Box2D body. Each fixture's user data points to its part.
class Box2dActor final : public physics::Actor {
 public:
  Box2dActor(b2World& world, b2Body& ground, const physics::Pose& pose);
  ~Box2dActor() override;

  void Configure(const BodySettings& settings, const std::vector<physics::Part>& parts) override;
  void Teleport(const physics::Pose& pose) override;
  void Sweep(const physics::Pose& pose, float seconds) override;
  void Halt() override;
  void Drive(const physics::Motion& motion) override;
  void Read(physics::Motion& motion, physics::Pose& pose) override;

  b2Body& body() { return *body_; }
  static const physics::Part& PartOf(b2Fixture& fixture);
  /// The actor of a body that has one; the ground has none.
  static const Box2dActor* Of(const b2Body& body);
  bool continuous() const { return settings_.continuous; }
  /// The least of its fixtures' depths from centroid to side, Box2D's skin included, in metres.
  float halfWidth() const { return halfWidth_; }
  /// How far it may move in its next step, the tip of a spinning body included. `gravity` is the world's.
  float NextTravel(b2Vec2 gravity, float seconds) const;

 private:
  void FitFixtures();
  void MeasureShapes();
  void ShareOutMass();
  void PinFrozenAxes();
  void WakeNeighbours();
  void KeepOutOfPlane(const physics::Pose& pose);
  float TurnTo(const physics::Pose& pose) const;

  b2Body& ground_;
  b2Body* body_;
  b2Joint* pin_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  std::vector<physics::Part> parts_;
  BodySettings settings_;
  /// The node's depth and its turn out of the plane, both of which physics leaves alone.
  float depth_ = 0;
  Quat tilt_ = kNoRotation;
  bool wasAwake_ = true;
  float halfWidth_ = 0;
  /// The furthest that a fixture reaches from the centre of mass.
  float reach_ = 0;
};

}  // namespace kk::physics2d
