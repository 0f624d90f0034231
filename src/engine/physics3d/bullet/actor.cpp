/*
 * Keeps one Bullet rigid body in step with a node. Configure builds the shape from the parts,
 * applies the settings and enters the body into the world; Teleport, Sweep and Drive then pass
 * poses and motion in, and Read takes them out. Bullet's origin is the centre of mass, so a node
 * pose is multiplied by `center_` on its way in and by the inverse on its way out.
 */
#include "engine/physics3d/bullet/actor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/physics3d/bullet/collision_mesh.h"
#include "engine/physics3d/bullet/convert.h"
#include "engine/physics3d/collider.h"

namespace kk::physics3d {
namespace {

using physics::Motion;
using physics::Part;
using physics::Pose;

// Bullet lets a body fall asleep once it stays below both speeds for a while. The spin is in
// radians a second.
constexpr float kSleepSpeed = 0.08f;
constexpr float kSleepSpin = 0.2f;
/// A body without solid colliders still turns, like a ball of this radius.
constexpr float kBareRadius = 0.5f;

/// Bullet wants the share of speed lost in a whole second.
float Damping(float drag) { return 1 - std::exp(-drag); }

// Gives 1 for an axis that is free and 0 for a frozen one: with only the third frozen, (1, 1, 0).
btVector3 Freedom(const BodySettings& settings, Freeze x, Freeze y, Freeze z) {
  return ToBt(Vec3(!settings.IsFrozen(x), !settings.IsFrozen(y), !settings.IsFrozen(z)));
}

// Weighs each solid by the volume of its bounding box: volume 1 at x = 0 and volume 2 at x = 3 put
// the centre at x = 2. The list must not be empty, or this divides by zero.
Vec3 CenterOfVolume(const std::vector<Solid>& solids) {
  Vec3 moment(0);
  float volume = 0;
  for (const Solid& solid : solids) {
    const Bounds bounds = BoundsOf(solid);
    // A flat solid has no volume; the least size keeps its weight, and so the divisor, above 0.
    const Vec3 size = glm::max(bounds.size(), Vec3(1e-3f));
    moment += bounds.center() * (size.x * size.y * size.z);
    volume += size.x * size.y * size.z;
  }
  return moment / volume;
}

}  // namespace

BulletActor::BulletActor(btDiscreteDynamicsWorld& world, const Pose& pose) : world_(world) {
  body_.setUserPointer(this);
  // Otherwise Bullet would overwrite the scaled gravity that Weigh sets with the world's own when
  // the body is added.
  body_.setFlags(body_.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body_.setSleepingThresholds(kSleepSpeed, kSleepSpin);
  MoveTo(ToBt(pose));
}

// The world holds a bare pointer to `body_`, so the body has to leave before it is destroyed.
BulletActor::~BulletActor() { Leave(); }

BulletActor& BulletActor::Of(const btCollisionObject& object) {
  return *static_cast<BulletActor*>(object.getUserPointer());
}

bool BulletActor::Meets(const BulletActor& other) const {
  // An actor without parts touches nothing, and has no first part to read a layer from.
  if (parts_.empty() || other.parts_.empty()) return false;
  if (settings_.kinematic && other.settings_.kinematic) return false;
  return (parts_[0].meets & other.parts_[0].layerBit) != 0;
}

// Bullet's index can lie outside the parts, such as -1 for a shape that is no compound or a
// triangle's number for a lone mesh. With three parts -1 gives the first and 5 the last. There
// must be at least one part.
Collider* BulletActor::ColliderAt(int index) const {
  return parts_[std::clamp(index, 0, static_cast<int>(parts_.size()) - 1)].collider;
}

void BulletActor::Configure(const BodySettings& settings, const std::vector<Part>& parts) {
  // Leaving the world forgets every contact, so settings alone are changed in place.
  const bool rebuild = !body_.isInWorld() || settings.kinematic != settings_.kinematic ||
                       !std::ranges::equal(parts, parts_, &Part::Matches);
  settings_ = settings;
  if (rebuild) {
    Leave();
    parts_ = parts;
    // The node's transform has to be worked out with the old centre, before BuildShape replaces
    // it. A body at y = 5 with its centre at y = 1 has its node at 4; if the new centre is at 2,
    // the body moves to 6 and the node stays at 4.
    const btTransform nodeTransform = body_.getWorldTransform() * center_.inverse();
    BuildShape();
    MoveTo(nodeTransform);
  }
  ApplySettings();
  // Bullet sorts a body into static or moving as it is added, so the flags and mass from
  // ApplySettings must be in place first.
  if (rebuild) Enter();
  // A kinematic body rests until Sweep moves it; a dynamic one wakes, so that it responds to its
  // new settings.
  body_.forceActivationState(settings.kinematic ? ISLAND_SLEEPING : ACTIVE_TAG);
  body_.setDeactivationTime(0);
}

void BulletActor::BuildShape() {
  // Frees the shape that the body still points to, so the body must be out of the world. Shapes go
  // before solids because a triangle shape refers to its solid's mesh.
  shapes_.clear();
  solids_.clear();
  for (const Part& part : parts_) {
    const Solid& solid =
        solids_.emplace_back(static_cast<const Collider3D*>(part.collider)->SolidAt(part.matrix));
    // Bullet's triangle meshes are only for bodies that no force moves, so a dynamic body gets a
    // convex shape.
    shapes_.push_back(settings_.kinematic ? MakeShape(solid) : MakeConvexShape(solid));
  }

  if (solids_.empty()) {
    center_.setIdentity();
    shapes_.push_back(std::make_unique<btSphereShape>(kBareRadius));
  } else if (solids_.size() == 1 && (settings_.kinematic || !solids_[0].mesh)) {
    // A lone solid needs no compound: its own pose becomes the centre. A dynamic mesh goes the
    // other way, as its origin may be far from its middle.
    center_ = ToBt(solids_[0].pose);
  } else {
    center_ = ToBt(Pose{CenterOfVolume(solids_)});
    auto compound = std::make_unique<btCompoundShape>(false);
    for (size_t i = 0; i < solids_.size(); ++i) {
      // Children are placed relative to the centre: a solid at x = 3 with the centre at x = 2 sits
      // at 1. They keep the order of the parts, which lets ColliderAt use a child's index.
      compound->addChildShape(center_.inverseTimes(ToBt(solids_[i].pose)), shapes_[i].get());
    }
    shapes_.push_back(std::move(compound));
  }
  body_.setCollisionShape(shapes_.back().get());
}

void BulletActor::ApplySettings() {
  if (!parts_.empty()) {
    // The product of the roots is the geometric mean: frictions of 0.9 and 0.4 give 0.6.
    body_.setFriction(std::sqrt(parts_[0].friction));  // Bullet multiplies the two of a pair.
    body_.setRestitution(parts_[0].bounce);
  }
  btVector3 inertia(0, 0, 0);
  if (settings_.kinematic) {
    body_.setMassProps(0, inertia);
    body_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    body_.updateInertiaTensor();
    Halt();
    return;
  }

  btCollisionShape& shape = *shapes_.back();
  shape.calculateLocalInertia(settings_.mass, inertia);
  body_.setCollisionFlags(0);
  body_.setMassProps(settings_.mass, inertia);
  body_.updateInertiaTensor();
  // A drag of 1 gives 1 - 1/e, so about 63% of the speed is lost each second.
  body_.setDamping(Damping(settings_.drag), Damping(settings_.angularDrag));
  body_.setLinearFactor(Freedom(settings_, Freeze::X, Freeze::Y, Freeze::Z));
  body_.setAngularFactor(Freedom(settings_, Freeze::RotationX, Freeze::RotationY, Freeze::RotationZ));
  // Bullet keeps integrating a speed it already had along an axis that is then frozen.
  body_.setLinearVelocity(body_.getLinearVelocity() * body_.getLinearFactor());
  body_.setAngularVelocity(body_.getAngularVelocity() * body_.getAngularFactor());

  btVector3 min, max;
  shape.getAabb(btTransform::getIdentity(), min, max);
  // Half the shortest side of the bounds. A box of 2 by 1 by 4 gives 0.5: a step longer than that
  // is swept with a sphere of radius 0.4. A threshold of 0 turns sweeping off.
  const float innerRadius = (max - min)[(max - min).minAxis()] / 2;
  body_.setCcdMotionThreshold(settings_.continuous ? innerRadius : 0);
  body_.setCcdSweptSphereRadius(innerRadius * 0.8f);
}

void BulletActor::Enter() {
  // A body that is turned away is tried again at the next Configure, which rebuilds whatever is
  // not in the world.
  if (world_.getNumCollisionObjects() < kMostInWorld) return world_.addRigidBody(&body_);
  LogFault("The 3D world holds {} things already; one more is left out of it", kMostInWorld);
}

void BulletActor::Leave() {
  if (!body_.isInWorld()) return;
  // Has to come before the removal, which discards the contacts that name the neighbours.
  WakeNeighbours();
  world_.removeRigidBody(&body_);
}

// Bullet would leave a sleeping body in the air when what it lay on is taken away.
void BulletActor::WakeNeighbours() {
  btDispatcher& dispatcher = *world_.getDispatcher();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    if (manifold.getBody0() == &body_) manifold.getBody1()->activate();
    if (manifold.getBody1() == &body_) manifold.getBody0()->activate();
  }
}

void BulletActor::MoveTo(const btTransform& nodeTransform) {
  body_.setWorldTransform(nodeTransform * center_);
  // Setting both transforms keeps Bullet from taking the jump for movement. Sweep leaves this one
  // behind on purpose, since the difference gives the velocity.
  body_.setInterpolationWorldTransform(body_.getWorldTransform());
  body_.updateInertiaTensor();
}

void BulletActor::Teleport(const Pose& pose) {
  WakeNeighbours();
  MoveTo(ToBt(pose));
  // Refreshes the bounds at once, so that queries before the next step find the body in its new
  // place.
  world_.updateSingleAabb(&body_);
  body_.activate();
}

// Bullet works out an awake kinematic body's velocity from how far it was moved.
void BulletActor::Sweep(const Pose& pose, float) {
  if (!body_.isActive()) WakeNeighbours();
  body_.setWorldTransform(ToBt(pose) * center_);
  body_.forceActivationState(ACTIVE_TAG);
}

void BulletActor::Halt() {
  body_.setLinearVelocity({0, 0, 0});
  body_.setAngularVelocity({0, 0, 0});
  body_.forceActivationState(ISLAND_SLEEPING);
}

void BulletActor::Drive(const Motion& motion) {
  if (motion.asleep) return Halt();
  // The way from the node to the centre of mass, in world space. A vector times a matrix applies
  // the transpose, which cancels the centre's own turn and leaves only the node's. Bullet takes
  // torque about the centre of mass, hence the offset.
  const btVector3 offset = body_.getWorldTransform().getBasis() * (center_.getOrigin() * center_.getBasis());
  body_.activate();
  // Bullet applies the factors to forces but not to a velocity set directly, so frozen axes are
  // masked here.
  body_.setLinearVelocity(ToBt(motion.velocity) * body_.getLinearFactor());
  body_.setAngularVelocity(ToBt(motion.spin) * body_.getAngularFactor());
  body_.applyCentralForce(ToBt(motion.force));
  body_.applyTorque(ToBt(motion.TorqueAbout(FromBt(offset))));
}

void BulletActor::Read(Motion& motion, Pose& pose) {
  motion.velocity = FromBt(body_.getLinearVelocity());
  motion.spin = FromBt(body_.getAngularVelocity());
  motion.asleep = !body_.isActive();
  // The first Read after the body falls asleep still delivers its final pose; the ones after that
  // leave `pose` untouched until it wakes.
  const bool wasAwake = std::exchange(wasAwake_, body_.isActive());
  if (motion.asleep && !wasAwake) return;
  pose = FromBt(body_.getWorldTransform() * center_.inverse());
}

}  // namespace kk::physics3d
