#include "engine/physics2d/box2d/world.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/box2d/actor.h"
#include "engine/physics2d/box2d/shapes.h"

namespace kk::physics2d {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

physics::Touch TouchOf(b2Contact& contact) {
  b2WorldManifold manifold;
  contact.GetWorldManifold(&manifold);
  const b2Vec2 last = manifold.points[contact.GetManifold()->pointCount - 1];
  return {Box2dActor::PartOf(*contact.GetFixtureB()).collider,
          Box2dActor::PartOf(*contact.GetFixtureA()).collider,
          Vec3(FromB2(0.5f * (manifold.points[0] + last)), 0), Vec3(FromB2(manifold.normal), 0)};
}

/// Box2D keeps jointed bodies apart itself, but a kinematic body's colliders are actors of their own.
bool HangsFrom(b2Fixture& fixture, const Body* body) {
  for (b2JointEdge* edge = fixture.GetBody()->GetJointList(); body && edge; edge = edge->next) {
    if (edge->joint->GetUserData().pointer == reinterpret_cast<uintptr_t>(body)) return true;
  }
  return false;
}

bool Near(b2Vec2 a, Vec2 b) { return b2Distance(a, ToB2(b)) < b2_linearSlop / 4; }

}  // namespace

Box2dWorld::Box2dWorld() {
  const b2BodyDef ground;
  ground_ = world_.CreateBody(&ground);
  world_.SetContactFilter(this);
  world_.SetContactListener(this);
  world_.SetDestructionListener(this);
}

std::unique_ptr<physics::Actor> Box2dWorld::MakeActor(const physics::Pose& pose) {
  return std::make_unique<Box2dActor>(world_, *ground_, pose);
}

void Box2dWorld::Step(float seconds, Vec3 gravity, std::vector<physics::Touch>& touches) {
  touches_ = &touches;
  world_.SetGravity(ToB2(gravity));
  world_.SetContinuousPhysics(MayPassThrough(seconds));
  world_.Step(seconds, kVelocityIterations, kPositionIterations);
  for (b2Contact* contact = world_.GetContactList(); contact; contact = contact->GetNext()) {
    if (contact->IsTouching()) touches.push_back(TouchOf(*contact));
  }
}

// Box2D's continuous collision keeps moving bodies from passing through scenery, but it sweeps every one
// of them in every step, which in a crowd costs more than the rest of the step. So it runs only while a
// thrown thing is awake, or a body may move in one step further than it and the thinnest scenery are
// thick together (contacts are found only where a step ends), or further than Box2D mends an overlap in a
// step (a landing would bounce).
bool Box2dWorld::MayPassThrough(float seconds) const {
  float thinnest = b2_maxFloat;
  for (const b2Body* body = world_.GetBodyList(); body; body = body->GetNext()) {
    const Box2dActor* actor = Box2dActor::Of(*body);
    if (actor && body->GetType() != b2_dynamicBody) thinnest = std::min(thinnest, actor->halfWidth());
  }
  for (const b2Body* body = world_.GetBodyList(); body; body = body->GetNext()) {
    const Box2dActor* actor = Box2dActor::Of(*body);
    if (!actor || body->GetType() == b2_staticBody || !body->IsAwake()) continue;
    const float room = std::min(actor->halfWidth() + thinnest, b2_maxLinearCorrection);
    if (actor->continuous() || actor->NextTravel(world_.GetGravity(), seconds) > room) return true;
  }
  return false;
}

// A fast body can touch and leave again within one step.
void Box2dWorld::BeginContact(b2Contact* contact) { touches_->push_back(TouchOf(*contact)); }

bool Box2dWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const physics::Part& partA = Box2dActor::PartOf(*a);
  const physics::Part& partB = Box2dActor::PartOf(*b);
  return (partA.meets & partB.layerBit) && !HangsFrom(*a, partB.body) && !HangsFrom(*b, partA.body);
}

void Box2dWorld::Join(uint64_t id, const Axle& axle) {
  const auto found = joints_.find(id);
  if (found != joints_.end() && !(Near(found->second->GetLocalAnchorA(), axle.baseAnchor) &&
                                  Near(found->second->GetLocalAnchorB(), axle.anchor))) {
    Unjoin(id);
  }
  b2RevoluteJoint*& joint = joints_[id];
  if (!joint) joint = MakeJoint(axle);
  joint->EnableLimit(axle.limits.has_value());
  if (axle.limits)
    joint->SetLimits(std::min(axle.limits->x, axle.limits->y), std::max(axle.limits->x, axle.limits->y));
}

b2RevoluteJoint* Box2dWorld::MakeJoint(const Axle& axle) {
  b2RevoluteJointDef definition;
  definition.bodyA = axle.base ? &static_cast<Box2dActor*>(axle.base)->body() : ground_;
  definition.bodyB = &static_cast<Box2dActor*>(axle.swinging)->body();
  definition.localAnchorA = ToB2(axle.baseAnchor);
  definition.localAnchorB = ToB2(axle.anchor);
  const float angle = definition.bodyB->GetAngle() - definition.bodyA->GetAngle();
  definition.referenceAngle = angle - std::remainder(angle - axle.restAngle, kTau);
  definition.userData.pointer = reinterpret_cast<uintptr_t>(axle.baseBody);
  definition.bodyB->SetAwake(true);
  return static_cast<b2RevoluteJoint*>(world_.CreateJoint(&definition));
}

void Box2dWorld::Unjoin(uint64_t id) {
  if (const auto entry = joints_.extract(id)) world_.DestroyJoint(entry.mapped());
}

void Box2dWorld::SayGoodbye(b2Joint* joint) {
  std::erase_if(joints_, [joint](const auto& entry) { return entry.second == joint; });
}

}  // namespace kk::physics2d
