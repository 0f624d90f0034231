/*
 * Ties 2D hinges to joints in the Box2D world. A hinge registers when enabled, and AddJoints then
 * either hands the world an axle for it or takes its joint away, depending on whether the bodies
 * at both ends are running. The hinge's build order is the key of its joint. The first Join
 * records the rest pose that later ones measure from.
 */
#include "engine/physics2d/simulation.h"

#include "engine/physics2d/box2d/world.h"

namespace kk {

physics::Simulation& Body2D::simulation() const { return Use<physics2d::Simulation>(); }

void Hinge2D::OnEnable() {
  // Forgetting the rest pose makes the next Join pin the body where it is by then.
  rest_.reset();
  Use<physics2d::Simulation>().AddHinge(*this);
}

void Hinge2D::OnDisable() { Use<physics2d::Simulation>().RemoveHinge(*this); }

namespace physics2d {
namespace {

float Heading(const Node& node) { return AngleOf(Vec2(node.right())); }

/// A world point relative to the node's place and turn, as its actor has them.
Vec2 RelativeTo(const Node& node, Vec3 point) { return Rotated(point - node.position(), -Heading(node)); }

}  // namespace

void Simulation::RemoveHinge(Hinge2D& hinge) {
  Unjoin(hinge);
  std::erase(hinges_, &hinge);
}

std::unique_ptr<physics::World> Simulation::MakeWorld() { return std::make_unique<Box2dWorld>(); }

void Simulation::AddJoints() {
  for (Hinge2D* hinge : hinges_) {
    const Ref<Body2D> body = hinge->node().Get<Body2D>();
    // A destroyed `connected_` is null while `hasBase_` is still true, so the hinge lets go. With
    // no body ever given both are false, and it hangs from the parent or the world.
    const bool baseInPlay = hinge->connected_ ? hinge->connected_->running() : !hinge->hasBase_;
    if (body && body->running() && baseInPlay && body != hinge->connected_) {
      Join(*hinge, *body);
    } else {
      Unjoin(*hinge);
    }
  }
}

void Simulation::Join(Hinge2D& hinge, const Body2D& body) {
  const Node& node = body.node();
  const Body2D* base = hinge.connected_.get();
  const Ref<Node> holder = base ? base->node() : node.parent();
  const Vec3 anchor = node.TransformPoint(Vec3(hinge.anchor_, 0));
  if (!hinge.rest_) {
    hinge.rest_ = {holder ? holder->InverseTransformPoint(anchor) : anchor,
                   Heading(node) - (base ? Heading(*holder) : 0)};
  }
  // The pin is stored in the holder's space and so travels with it. With a parent at (1, 0) and
  // the anchor at (1, 2.5) it is (0, 2.5); once the parent is at (3, 0), the pin lies at (3, 2.5).
  const Vec3 pin = holder ? holder->TransformPoint(hinge.rest_->pin) : hinge.rest_->pin;

  // Without a base body the pin is given as a world point, even if a parent carries it. Hinge
  // angles are in degrees, the axle's in radians.
  Axle axle{.swinging = ActorOf(body),
            .base = base ? ActorOf(*base) : nullptr,
            .baseBody = base,
            .anchor = RelativeTo(node, anchor),
            .baseAnchor = base ? RelativeTo(*holder, pin) : Vec2(pin),
            .restAngle = Radians(hinge.rest_->angle)};
  if (hinge.limits) axle.limits = Vec2(Radians(hinge.limits->lowest), Radians(hinge.limits->highest));
  static_cast<Box2dWorld*>(world())->Join(hinge.buildOrder(), axle);
}

void Simulation::Unjoin(const Hinge2D& hinge) {
  // A hinge can be disabled while there is no world, and then there is no joint to remove. The
  // cast holds because MakeWorld makes nothing but a Box2dWorld.
  if (world()) static_cast<Box2dWorld*>(world())->Unjoin(hinge.buildOrder());
}

}  // namespace physics2d
}  // namespace kk
