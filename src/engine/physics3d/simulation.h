/*
 * Runs the general physics simulation on a Bullet world, and changes nothing else.
 */
#pragma once

#include "engine/physics/detail/simulation.h"
#include "engine/physics3d/bullet/world.h"

namespace kk::physics3d {

class Simulation final : public physics::Simulation {
  std::unique_ptr<physics::World> MakeWorld() override { return MakeBulletWorld(); }
};

}  // namespace kk::physics3d
