#pragma once

#include <box2d/box2d.h>

#include <map>
#include <optional>

#include "engine/physics/detail/world.h"

namespace kk::physics2d {

/// A hinge as the world sees it. Each anchor is relative to its actor, or to the world if there is
/// no `base`. Angles are in radians.
struct Axle {
  physics::Actor* swinging = nullptr;
  physics::Actor* base = nullptr;
  const Body* baseBody = nullptr;
  Vec2 anchor{0};
  Vec2 baseAnchor{0};
  float restAngle = 0;
  std::optional<Vec2> limits;
};

class Box2dWorld final : public physics::World, b2ContactFilter, b2ContactListener, b2DestructionListener {
 public:
  Box2dWorld();

  std::unique_ptr<physics::Actor> MakeActor(const physics::Pose& pose) override;
  void Step(float seconds, Vec3 gravity, std::vector<physics::Touch>& touches) override;

  /// Makes the joint known as `id`, or brings it up to date.
  void Join(uint64_t id, const Axle& axle);
  void Unjoin(uint64_t id);

 private:
  b2RevoluteJoint* MakeJoint(const Axle& axle);
  /// Whether this step needs Box2D's continuous collision.
  bool MayPassThrough(float seconds) const;

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture*) override {}

  b2World world_{b2Vec2(0, 0)};
  b2Body* ground_;
  std::map<uint64_t, b2RevoluteJoint*> joints_;
  /// Set during a step.
  std::vector<physics::Touch>* touches_ = nullptr;
};

}  // namespace kk::physics2d
