#pragma once

#include "engine/math/vector.h"

namespace kk::physics {

inline constexpr float kLeastMass = 1e-4f;

/// How a body moves, and what has been asked of it since the last step. Angles are radians.
struct Motion {
  Vec3 velocity{0};
  Vec3 spin{0};
  /// Acts at the centre of mass.
  Vec3 force{0};
  Vec3 torque{0};
  /// The sum of off-centre forces whose torque was taken about the node's origin. Only the backend
  /// knows the centre of mass, so it makes up the difference.
  Vec3 leverForce{0};
  bool asleep = false;
  /// Game code has written to this since the last step.
  bool changed = false;

  /// The torque about a centre of mass that lies at `offset` from the node's origin.
  Vec3 TorqueAbout(Vec3 offset) const { return torque - glm::cross(offset, leverForce); }
};

}  // namespace kk::physics
