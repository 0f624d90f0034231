#pragma once

#include <vector>

#include "engine/physics/contact.h"
#include "engine/physics/layers.h"
#include "engine/physics/pick.h"
#include "engine/physics/scene_gravity.h"
#include "engine/physics3d/collider.h"

/// All of 3D physics. Queries see triggers, and everything as it is at the moment of the call.
namespace kk::physics3d {

/// (0, -9.81, 0) at first. It outlasts the scene; changing it wakes every body.
Vec3 gravity();
void SetGravity(Vec3 gravity);

/// The first collider along a ray, leaving out the boxes, spheres and capsules that it starts in.
/// For a ray from the camera, see `Pick`.
Hit Raycast(const Ray& ray, float maxDistance = kAnyDistance, LayerMask layers = kAllLayers);

std::vector<Ref<Collider3D>> OverlapSphere(Vec3 center, float radius, LayerMask layers = kAllLayers);
/// `size` is the whole box's.
std::vector<Ref<Collider3D>> OverlapBox(Vec3 center, Vec3 size, Quat rotation = kNoRotation,
                                        LayerMask layers = kAllLayers);

}  // namespace kk::physics3d

namespace kk {

/// Gives a scene its own 3D gravity, and restores the former one when the scene ends.
///
///   scene.Add("Gravity").With<SceneGravity3D>(Vec3(0, -40, 0));
using SceneGravity3D = physics::SceneGravity<Vec3, physics3d::gravity, physics3d::SetGravity>;

}  // namespace kk
