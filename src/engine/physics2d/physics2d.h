#pragma once

#include <vector>

#include "engine/physics/contact.h"
#include "engine/physics/layers.h"
#include "engine/physics/pick.h"
#include "engine/physics/scene_gravity.h"
#include "engine/physics2d/collider.h"
#include "engine/physics2d/effectors.h"
#include "engine/physics2d/hinge.h"

/// All of 2D physics. Queries see triggers, and everything as it is at the moment of the call.
namespace kk::physics2d {

/// (0, -9.81) at first. It outlasts the scene; changing it wakes every body.
Vec2 gravity();
void SetGravity(Vec2 gravity);

/// The collider at a world point. Of several, the nearest to the viewer, then the one painted on top.
Ref<Collider2D> OverlapPoint(Vec2 point, LayerMask layers = kAllLayers);
std::vector<Ref<Collider2D>> OverlapCircle(Vec2 center, float radius, LayerMask layers = kAllLayers);
std::vector<Ref<Collider2D>> OverlapBox(Vec2 center, Vec2 size, float degrees = 0,
                                        LayerMask layers = kAllLayers);

/// The first collider along a ray within the plane, leaving out those that it starts in.
Hit Raycast(Vec2 origin, Vec2 direction, float maxDistance = kAnyDistance, LayerMask layers = kAllLayers);

}  // namespace kk::physics2d

namespace kk {

/// Gives a scene its own 2D gravity, and restores the former one when the scene ends.
///
///   scene.Add("Gravity").With<SceneGravity2D>(Vec2(0, -20));
using SceneGravity2D = physics::SceneGravity<Vec2, physics2d::gravity, physics2d::SetGravity>;

}  // namespace kk
