/*
 * Turns pushes, twists and blasts into changes of one motion record, which is marked as changed
 * for the simulation. Instant modes alter the velocity directly, while the others add to a force.
 * Turning effects are gathered as torque in all modes, so AsForce first spreads an instant amount
 * over one step.
 */
#include "engine/physics/body.h"

#include <algorithm>

#include "engine/core/timing.h"
#include "engine/physics/detail/link.h"
#include "engine/physics/detail/simulation.h"

namespace kk {
namespace {

bool IsInstant(ForceMode mode) { return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange; }

bool IgnoresMass(ForceMode mode) {
  return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
}

}  // namespace

Body::Body(const BodySettings& settings) : BodySettings(settings) {}

Body::~Body() = default;

// Replaces the whole record, so speed and gathered forces are dropped too.
void Body::Sleep() { motion_ = {.asleep = true, .changed = true}; }

void Body::Wake() { Stir(); }

void Body::OnEnable() {
  Wake();
  simulation().Add(*this);
}

void Body::OnDisable() { simulation().Remove(*this); }

physics::Motion& Body::Stir() {
  motion_.asleep = false;
  motion_.changed = true;
  return motion_;
}

// If a step took 0.02 s, an impulse of 2 would become a force of 100.
Vec3 Body::AsForce(Vec3 amount, ForceMode mode) const {
  if (IgnoresMass(mode)) amount *= mass;
  return IsInstant(mode) ? amount / static_cast<float>(timing::kPhysicsStep) : amount;
}

void Body::Push(Vec3 force, ForceMode mode) {
  if (IsInstant(mode)) {
    Stir().velocity += IgnoresMass(mode) ? force : force / std::max(mass, physics::kLeastMass);
  } else {
    Stir().force += AsForce(force, mode);
  }
}

void Body::PushAt(Vec3 force, Vec3 point, ForceMode mode) {
  Push(force, mode);
  // Push has already woken and marked the motion, so it is written directly.
  motion_.torque += glm::cross(point - node().position(), AsForce(force, mode));
  motion_.leverForce += AsForce(force, mode);
}

void Body::Twist(Vec3 torque, ForceMode mode) { Stir().torque += AsForce(torque, mode); }

void Body::Blast(float force, Vec3 away, float radius, ForceMode mode) {
  const float distance = glm::length(away);
  if (radius > 0 && distance >= radius) return;
  const Vec3 direction = distance > 0 ? away / distance : Vec3(0, 1, 0);
  // At distance 4 of radius 10, 0.6 of the force is left.
  Push(direction * force * (radius > 0 ? 1 - distance / radius : 1), mode);
}

}  // namespace kk
