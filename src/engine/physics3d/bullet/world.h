/*
 * Hands out the Bullet world behind the general `physics::World` interface.
 */
#pragma once

#include "engine/physics/detail/world.h"

namespace kk::physics3d {

std::unique_ptr<physics::World> MakeBulletWorld();

}  // namespace kk::physics3d
