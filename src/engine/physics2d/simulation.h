/*
 * Plugs Box2D into the shared physics simulation and keeps bare pointers to the hinges, which
 * therefore have to be removed before they are destroyed.
 */
#pragma once

#include "engine/physics/detail/simulation.h"
#include "engine/physics2d/hinge.h"

namespace kk::physics2d {

class Simulation final : public physics::Simulation {
 public:
  void AddHinge(Hinge2D& hinge) { hinges_.push_back(&hinge); }
  void RemoveHinge(Hinge2D& hinge);

 private:
  std::unique_ptr<physics::World> MakeWorld() override;
  void AddJoints() override;
  void Join(Hinge2D& hinge, const Body2D& body);
  void Unjoin(const Hinge2D& hinge);

  std::vector<Hinge2D*> hinges_;
};

}  // namespace kk::physics2d
