/*
 * Keeps one Box2D body in line with a node's settings, colliders and pose. Parts become fixtures,
 * which in turn decide how the mass is spread and how far the body reaches. Poses enter by
 * teleport or sweep, velocities and forces by Drive, and results leave through Read. Box2D sees
 * only x, y and the turn about z; depth and the remaining tilt are kept aside, and the tilt also
 * shapes the fixtures. The order matters throughout: fixtures first, then mass, then the joint
 * anchored at the centre of mass.
 */
#include "engine/physics2d/box2d/actor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics2d/box2d/shapes.h"
#include "engine/physics2d/collider.h"

namespace kk::physics2d {
namespace {

using physics::Motion;
using physics::Part;
using physics::Pose;

// The least inertia per unit of mass that is left about the centre of mass.
constexpr float kLeastInertia = 1e-4f;

Quat AboutZ(float radians) { return glm::angleAxis(radians, Vec3(0, 0, 1)); }

/// The turn about z that takes the x axis to where `rotation` shows it.
float ZAngle(const Quat& rotation) {
  const Vec3 right = rotation * Vec3(1, 0, 0);
  return std::atan2(right.y, right.x);
}

}  // namespace

Box2dActor::Box2dActor(b2World& world, b2Body& ground, const Pose& pose) : ground_(ground) {
  const b2BodyDef definition;
  body_ = world.CreateBody(&definition);
  // Contacts and world queries find the actor again through this pointer, so the actor must keep
  // its address while the body lives.
  body_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  Teleport(pose);
}

// Destroying the body also destroys its fixtures and the joints attached to it, the pin included.
Box2dActor::~Box2dActor() { body_->GetWorld()->DestroyBody(body_); }

const Part& Box2dActor::PartOf(b2Fixture& fixture) {
  return *reinterpret_cast<const Part*>(fixture.GetUserData().pointer);
}

const Box2dActor* Box2dActor::Of(const b2Body& body) {
  return reinterpret_cast<const Box2dActor*>(const_cast<b2Body&>(body).GetUserData().pointer);
}

float Box2dActor::NextTravel(b2Vec2 gravity, float seconds) const {
  // Adds the gravity that the coming step will apply. At 3 m/s in all, spinning at 2 rad/s with a
  // reach of 0.5 m, a step of 0.02 s may cover (3 + 2 * 0.5) * 0.02 = 0.08 m.
  const b2Vec2 velocity = body_->GetLinearVelocity() + (seconds * body_->GetGravityScale()) * gravity;
  return (velocity.Length() + std::abs(body_->GetAngularVelocity()) * reach_) * seconds;
}

void Box2dActor::MeasureShapes() {
  // Starts at the largest float so that the first fixture sets the minimum; a body without
  // fixtures gets 0.
  halfWidth_ = fixtures_.empty() ? 0 : b2_maxFloat;
  reach_ = 0;
  const b2Vec2 centre = body_->GetLocalCenter();
  const auto reach = [&](b2Vec2 point, float radius) {
    reach_ = std::max(reach_, b2Distance(point, centre) + radius);
  };
  for (const b2Fixture* fixture : fixtures_) {
    const b2Shape& shape = *fixture->GetShape();
    float depth = 0;
    if (shape.GetType() == b2Shape::e_circle) {
      reach(static_cast<const b2CircleShape&>(shape).m_p, shape.m_radius);
    } else if (shape.GetType() == b2Shape::e_polygon) {
      const auto& polygon = static_cast<const b2PolygonShape&>(shape);
      depth = b2_maxFloat;
      for (int i = 0; i < polygon.m_count; ++i) {
        // The distance from the centroid to a side along its outward normal; the nearest side
        // counts. A box of 2 by 1 gives 0.5.
        depth = std::min(depth, b2Dot(polygon.m_normals[i], polygon.m_vertices[i] - polygon.m_centroid));
        reach(polygon.m_vertices[i], shape.m_radius);
      }
    } else if (shape.GetType() == b2Shape::e_edge) {
      const auto& edge = static_cast<const b2EdgeShape&>(shape);
      reach(edge.m_vertex1, shape.m_radius);
      reach(edge.m_vertex2, shape.m_radius);
    }
    // Circles and edges have kept a depth of 0, so only their radius counts.
    halfWidth_ = std::min(halfWidth_, std::max(depth, 0.f) + shape.m_radius);
  }
}

void Box2dActor::Configure(const BodySettings& settings, const std::vector<Part>& parts) {
  settings_ = settings;
  parts_ = parts;
  // Scenery stays static until it first moves: static bodies keep piles in separate islands.
  if (!settings.kinematic) {
    body_->SetType(b2_dynamicBody);
  } else if (body_->GetType() == b2_dynamicBody) {
    // Only a body that was dynamic goes back to static; one that has been swept stays kinematic.
    body_->SetType(b2_staticBody);
  }
  body_->SetGravityScale(settings.gravityScale);
  body_->SetLinearDamping(settings.drag);
  body_->SetAngularDamping(settings.angularDrag);
  body_->SetFixedRotation(settings.IsFrozen(Freeze::RotationZ));
  body_->SetBullet(settings.continuous);
  // Comes after the type and rotation settings, which can make Box2D recompute the mass, and
  // before the pin, which needs the new centre of mass.
  FitFixtures();
  PinFrozenAxes();
  WakeNeighbours();
}

// Fixtures are reshaped in place where they can be, so that a body whose scale is being tweened
// keeps its contacts and the pile on top of it stays calm.
void Box2dActor::FitFixtures() {
  std::vector<Piece> pieces;
  size_t used = 0;
  const Mat4 tilt = glm::mat4_cast(tilt_);
  for (const Part& part : parts_) {
    pieces.clear();
    // With the tilt applied first, the pieces are the outline that the tilted collider shows in
    // the plane.
    static_cast<const Collider2D*>(part.collider)->AddPieces(tilt * part.matrix, pieces);
    for (const Piece& piece : pieces) {
      const AnyShape shape = ShapeOf(piece);
      if (used == fixtures_.size()) fixtures_.push_back(nullptr);
      b2Fixture*& fixture = fixtures_[used++];
      // An equal type makes the cast below valid. A polygon may still change its number of
      // corners, since the shape holds them itself.
      if (fixture && fixture->GetType() == Base(shape).GetType()) {
        std::visit([&]<class S>(const S& s) { *static_cast<S*>(fixture->GetShape()) = s; }, shape);
        // The part's layers may have changed, so existing contacts must pass the filter again.
        fixture->Refilter();
      } else {
        if (fixture) body_->DestroyFixture(fixture);
        // Density is 0 because ShareOutMass sets the mass afterwards.
        fixture = body_->CreateFixture(&Base(shape), 0);
      }
      // Points into `parts_`, so replacing that vector must be followed by a refit.
      fixture->GetUserData().pointer = reinterpret_cast<uintptr_t>(&part);
      fixture->SetFriction(part.friction);
      fixture->SetRestitution(part.bounce);
    }
  }
  // Going from five pieces to three destroys the last two fixtures.
  for (; fixtures_.size() > used; fixtures_.pop_back()) body_->DestroyFixture(fixtures_.back());

  if (body_->GetType() == b2_dynamicBody) ShareOutMass();
  MeasureShapes();
  body_->SetTransform(body_->GetPosition(), body_->GetAngle());  // Renews the fixtures' bounds.
  // A contact keeps the friction and bounce it was made with until it is told to mix them again.
  for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) {
    edge->contact->ResetFriction();
    edge->contact->ResetRestitution();
  }
}

// The body's mass is given; its shapes only say how that mass is spread.
void Box2dActor::ShareOutMass() {
  float area = 0;
  float inertia = 0;
  b2Vec2 moment(0, 0);
  for (const b2Fixture* fixture : fixtures_) {
    b2MassData share;
    // A density of 1 makes the mass equal to the area, and the inertia is about the body's origin.
    // Edges add nothing.
    fixture->GetShape()->ComputeMass(&share, 1);
    area += share.mass;
    inertia += share.I;
    moment += share.mass * share.center;
  }

  // Without any area, as with edges alone, the centre stays at the origin and the inertia equals
  // the mass.
  b2MassData data{settings_.mass, {0, 0}, settings_.mass};
  if (area > 0) {
    // A body that can only turn does so about its node's origin.
    if (!settings_.IsFrozen(Freeze::X | Freeze::Y)) data.center = (1 / area) * moment;
    // Box2D subtracts mass times the squared distance of the centre from this inertia and needs a
    // positive rest. For a centre at (3, 4) the floor is 25 * 1.001 + 0.0001 = 25.0251 per unit of
    // mass, which leaves 0.0251.
    const float least = data.center.LengthSquared() * 1.001f + kLeastInertia;
    data.I = data.mass * std::max(inertia / area, least);
  }
  body_->SetMassData(&data);
}

// Box2D cannot freeze a direction, so a joint to the ground does it.
void Box2dActor::PinFrozenAxes() {
  b2World& world = *body_->GetWorld();
  // The old joint holds the old anchor and would pull the body back to it, so it is always made
  // anew.
  if (pin_) world.DestroyJoint(std::exchange(pin_, nullptr));
  if (body_->GetType() != b2_dynamicBody) return;

  const bool x = settings_.IsFrozen(Freeze::X);
  const bool y = settings_.IsFrozen(Freeze::Y);
  if (x && y) {
    b2RevoluteJointDef axle;
    axle.Initialize(&ground_, body_, body_->GetWorldCenter());
    pin_ = world.CreateJoint(&axle);
  } else if (x || y) {
    b2WheelJointDef rail;
    // The rail runs along the axis that stays free: y if x is frozen. A wheel joint also lets the
    // body turn, which leaves rotation to the fixed-rotation setting.
    rail.Initialize(&ground_, body_, body_->GetWorldCenter(), x ? b2Vec2(0, 1) : b2Vec2(1, 0));
    pin_ = world.CreateJoint(&rail);
  }
}

// A sleeping pile would not notice that the body beneath it moved or changed shape.
void Box2dActor::WakeNeighbours() {
  body_->SetAwake(true);
  for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) {
    edge->other->SetAwake(true);
  }
}

// The short way round, because hinges count whole turns.
float Box2dActor::TurnTo(const Pose& pose) const {
  // From 350 to 10 degrees this gives +20, not -340 (in radians here).
  return std::remainder(ZAngle(pose.rotation) - body_->GetAngle(), 2 * b2_pi);
}

void Box2dActor::Teleport(const Pose& pose) {
  const float turn = TurnTo(pose);
  // Adding the turn to the current angle keeps the whole turns already made.
  body_->SetTransform(ToB2(pose.position), body_->GetAngle() + turn);
  // May refit the fixtures and so shift the centre of mass; the pin must follow.
  KeepOutOfPlane(pose);
  PinFrozenAxes();
  WakeNeighbours();
}

void Box2dActor::Sweep(const Pose& pose, float seconds) {
  const float turn = TurnTo(pose);
  body_->SetType(b2_kinematicBody);
  // Velocities that bring the body to the pose after one step of this length: 0.5 m in 0.02 s is
  // 25 m/s. `seconds` must be above zero, and the velocity lasts until it is replaced or halted.
  body_->SetLinearVelocity((1 / seconds) * (ToB2(pose.position) - body_->GetPosition()));
  body_->SetAngularVelocity(turn / seconds);
  KeepOutOfPlane(pose);
}

// Turning a node out of the plane changes the outline that its colliders cast on it.
void Box2dActor::KeepOutOfPlane(const Pose& pose) {
  depth_ = pose.position.z;
  // Takes the turn about z off the rotation. Read multiplies it back on in the same order.
  const Quat tilt = AboutZ(-ZAngle(pose.rotation)) * pose.rotation;
  // Moves within the plane end here without a refit. Matrices are compared because a quaternion
  // and its negative mean the same turn.
  if (physics::NearlyEqual(glm::mat4_cast(tilt), glm::mat4_cast(tilt_))) return;
  tilt_ = tilt;
  FitFixtures();
}

void Box2dActor::Halt() {
  body_->SetLinearVelocity({0, 0});
  body_->SetAngularVelocity(0);
}

void Box2dActor::Drive(const Motion& motion) {
  body_->SetAwake(!motion.asleep);
  // Leaves before the forces, which would wake the body again.
  if (motion.asleep) return;
  const Vec2 offset = FromB2(body_->GetWorldCenter() - body_->GetPosition());
  body_->SetLinearVelocity(ToB2(motion.velocity));
  body_->SetAngularVelocity(motion.spin.z);
  body_->ApplyForceToCenter(ToB2(motion.force), true);
  // The force acts at the centre of mass, so the torque is taken about that point, given relative
  // to the body's origin.
  body_->ApplyTorque(motion.TorqueAbout(Vec3(offset, 0)).z, true);
}

void Box2dActor::Read(Motion& motion, Pose& pose) {
  motion.velocity = Vec3(FromB2(body_->GetLinearVelocity()), 0);
  motion.spin = Vec3(0, 0, body_->GetAngularVelocity());
  motion.asleep = !body_->IsAwake();
  const bool wasAwake = std::exchange(wasAwake_, body_->IsAwake());
  // The pose is still written on the read that first finds the body asleep, then left alone until
  // it wakes.
  if (motion.asleep && !wasAwake) return;
  pose = {Vec3(FromB2(body_->GetPosition()), depth_), AboutZ(body_->GetAngle()) * tilt_};
}

}  // namespace kk::physics2d
