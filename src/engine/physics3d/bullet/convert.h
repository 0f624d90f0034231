/*
 * Carries vectors and poses between the engine's types and Bullet's, in both directions.
 */
#pragma once

#include <LinearMath/btTransform.h>

#include "engine/physics/detail/pose.h"

namespace kk::physics3d {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

inline btTransform ToBt(const physics::Pose& pose) {
  const Quat& q = pose.rotation;
  // Bullet takes w last, while the `Quat` constructor used for the way back takes it first.
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(pose.position));
}

inline physics::Pose FromBt(const btTransform& transform) {
  const btQuaternion q = transform.getRotation();
  return {FromBt(transform.getOrigin()), Quat(q.w(), q.x(), q.y(), q.z())};
}

}  // namespace kk::physics3d
