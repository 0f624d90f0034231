#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/body_settings.h"
#include "engine/physics/detail/motion.h"
#include "engine/physics/detail/pose.h"

// What a physics library has to provide. Triggers, queries and callbacks need none of it.

namespace kk {
class Body;
class Collider;
}  // namespace kk

namespace kk::physics {

/// A solid collider as one part of an actor.
struct Part {
  Collider* collider = nullptr;
  /// The collider's body, which for a kinematic one is not the actor's.
  const Body* body = nullptr;
  uint64_t colliderId = 0;
  uint32_t shapeVersion = 0;
  /// From the collider's own space to the actor's.
  Mat4 matrix{1};
  uint32_t layerBit = 1;
  uint32_t meets = ~0u;
  float friction = 0;
  float bounce = 0;

  bool Matches(const Part& other) const {
    return colliderId == other.colliderId && shapeVersion == other.shapeVersion && body == other.body &&
           layerBit == other.layerBit && meets == other.meets && friction == other.friction &&
           bounce == other.bounce && NearlyEqual(matrix, other.matrix);
  }
};

/// Two colliders in contact. `normal` points from `b` towards `a`.
struct Touch {
  Collider* a = nullptr;
  Collider* b = nullptr;
  Vec3 point{0};
  Vec3 normal{0};
};

/// One rigid thing in a world: a dynamic body with its colliders, or a collider by itself.
class Actor {
 public:
  virtual ~Actor() = default;

  /// Called before the first step, and again whenever settings or parts have changed.
  virtual void Configure(const BodySettings& settings, const std::vector<Part>& parts) = 0;
  virtual void Teleport(const Pose& pose) = 0;
  /// Carries a kinematic actor to `pose` during the next step, pushing what is in its way.
  virtual void Sweep(const Pose& pose, float seconds) = 0;
  /// Ends a run of sweeps.
  virtual void Halt() = 0;

  /// Hands a dynamic actor its velocities and the forces of the next step.
  virtual void Drive(const Motion& motion) = 0;
  /// Reads the velocities back, and the pose unless the actor has been asleep.
  virtual void Read(Motion& motion, Pose& pose) = 0;
};

class World {
 public:
  virtual ~World() = default;

  /// The actor must not outlive the world.
  virtual std::unique_ptr<Actor> MakeActor(const Pose& pose) = 0;
  /// Advances time and appends every contact of the step, those of sleeping bodies included.
  virtual void Step(float seconds, Vec3 gravity, std::vector<Touch>& touches) = 0;
};

}  // namespace kk::physics
