/*
 * Runs one dimension's physics. In each step the nodes' poses and settings go to the library's
 * world, the world advances, and the dynamic bodies' nodes are moved to the result. Solid contacts
 * come from the world and trigger contacts from the colliders' own shapes; both go into one book,
 * whose callbacks run last. Between steps, bodies are drawn part of the way and put back at the
 * next input phase. Finding each collider's body is repeated only when the node structure changes.
 */
#include "engine/physics/detail/simulation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "engine/physics/detail/layer_matrix.h"
#include "engine/physics/detail/link.h"
#include "engine/physics/detail/look.h"

namespace kk::physics {
namespace {

// Used for colliders that no dynamic body carries as well as for kinematic bodies.
constexpr BodySettings kScenery{.kinematic = true};

int DepthOf(const Body* body) {
  int depth = 0;
  for (Ref<Node> node = body->node().parent(); node; node = node->parent()) ++depth;
  return depth;
}

bool IsFinite(const Motion& motion) {
  const Vec3 sum = motion.velocity + motion.spin + motion.force + motion.torque;
  return std::isfinite(glm::dot(sum, sum));
}

/// The first, cheap test of a pair. It leaves out depth, which 2D colliders ignore.
bool OverlapInPlane(const Bounds& a, const Bounds& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

}  // namespace

void Simulation::SetGravity(Vec3 gravity) {
  if (gravity == gravity_ || !std::isfinite(glm::dot(gravity, gravity))) return;
  gravity_ = gravity;
  // A sleeping body would otherwise not notice that gravity has changed.
  for (Body* body : bodies_) body->Wake();
}

// The library's world comes with the first body, so that making it is part of building a scene rather
// than of its first frame.
void Simulation::Add(Body& body) {
  bodies_.push_back(&body);
  if (!world_) world_ = MakeWorld();
}

void Simulation::Remove(Collider& collider) {
  collider.link_.reset();
  std::erase(colliders_, &collider);
}

void Simulation::Remove(Body& body) {
  body.link_.reset();
  std::erase(bodies_, &body);
  if (!bodies_.empty()) return;
  // Actors must not outlive their world, so the colliders' links go first. The bodies' links went
  // as each was removed.
  for (Collider* collider : colliders_) collider->link_.reset();
  world_.reset();
}

void Simulation::Raycast(const Ray& ray, float maxDistance, const Filter& accepts, Hit& best) const {
  for (Collider* collider : colliders_) {
    const Hit hit = collider->Raycast(ray, maxDistance);
    // `accepts` is asked only about colliders that the ray hits. `best` may already hold a hit,
    // which then has to be beaten.
    if (hit && accepts(*collider) && (!best || IsInFront(hit, best))) best = hit;
  }
}

// Null until the body's first step, which is when its link is made.
Actor* Simulation::ActorOf(const Body& body) { return body.link_ ? &body.link_->actor() : nullptr; }

void Simulation::Run(Phase phase) {
  // The sum restarts with each frame's input phase, and every later step or phase adds to it.
  if (phase == Phase::Input) frameMilliseconds_ = 0;
  if (phase != Phase::Input && phase != Phase::Physics && phase != Phase::Output) return;
  const auto start = std::chrono::steady_clock::now();
  Work(phase);
  frameMilliseconds_ +=
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Simulation::Work(Phase phase) {
  if (phase == Phase::Physics) return Step();
  if (phase != Phase::Input && phase != Phase::Output) return;
  // Bodies stand between two steps only while no game code runs.
  for (Body* body : bodies_) {
    if (!body->link_) continue;
    if (phase == Phase::Input) {
      // Kinematic bodies are included, as one may have been dynamic when it was last shown.
      body->link_->Restore();
    } else if (!body->kinematic) {
      body->link_->ShowBetweenSteps(timing::PhysicsStepFraction());
    }
  }
}

void Simulation::Step() {
  if (!bodies_.empty()) {
    constexpr auto kSeconds = static_cast<float>(timing::kPhysicsStep);
    if (structureVersion_ != Node::structureVersion()) Regroup();
    HandOver(kSeconds);
    AddJoints();
    // The world appends to this list, so last step's touches have to go first.
    touches_.clear();
    world_->Step(kSeconds, gravity_, touches_);
    // Comes before the trigger tests, which must see the nodes where the step has left them.
    TakeBack();
    for (const Touch& touch : touches_) Note(touch, false);
    NoteTriggers();
  }
  // Last, because a callback may remove colliders, bodies or even the world, and the touches hold
  // plain pointers. It runs without bodies too, so that open contacts still get their exits.
  book_.Deliver();
}

// Finds each collider's body, and whether anything would hear of its contacts.
void Simulation::Regroup() {
  structureVersion_ = Node::structureVersion();
  // A parent has a smaller depth than its children, so this puts it before them. `TakeBack` relies
  // on that: moving a parent later would drag along a child already placed.
  std::ranges::stable_sort(bodies_, {}, DepthOf);
  std::unordered_map<const Node*, Body*> bodyOn;
  for (Body* body : bodies_) bodyOn.emplace(&body->node(), body);

  for (Collider* collider : colliders_) {
    // `body` is a reference to the collider's own field, so the search below writes straight into
    // it and stops at the nearest body, starting with the collider's own node.
    Body*& body = collider->body_ = nullptr;
    for (Ref<Node> node = collider->node(); node && !body; node = node->parent()) {
      if (const auto found = bodyOn.find(node.get()); found != bodyOn.end()) body = found->second;
    }
    collider->heard_ = HasListener<ContactListener>(collider->node()) ||
                       (body && HasListener<ContactListener>(body->node()));
  }
}

void Simulation::HandOver(float seconds) {
  for (Body* body : bodies_) {
    if (!body->link_) body->link_ = std::make_unique<Link>(*world_, body->node());
    // Every body must begin before any collider adds a part, since beginning clears the parts and
    // fixes the pose they are measured from.
    body->link_->Begin();
  }
  for (Collider* collider : colliders_) HandOver(*collider, seconds);
  for (Body* body : bodies_) HandOver(*body, seconds);
}

void Simulation::HandOver(Collider& collider, float seconds) {
  Body* body = collider.body_;
  const bool carried = body && !body->kinematic;
  // A trigger needs no actor, and a carried collider is part of its body's. Dropping the link
  // removes the actor it had by itself.
  if (collider.trigger || carried) collider.link_.reset();
  if (collider.trigger) return;

  const int layer = collider.node().layer();
  const Part part{.collider = &collider,
                  .body = body,
                  .colliderId = collider.buildOrder(),
                  .shapeVersion = collider.shapeVersion_,
                  .matrix = collider.matrix(),
                  .layerBit = LayerBit(layer),
                  .meets = Use<LayerMatrix>().Meets(layer),
                  .friction = std::max(collider.friction, 0.f),
                  .bounce = std::max(collider.bounce, 0.f)};
  // The body commits later, once all its parts are in.
  if (carried) return body->link_->AddPart(part);

  if (!collider.link_) collider.link_ = std::make_unique<Link>(*world_, collider.node());
  collider.link_->Begin();
  collider.link_->AddPart(part);
  collider.link_->Commit(kScenery, seconds);
}

void Simulation::HandOver(Body& body, float seconds) {
  BodySettings settings = body.kinematic ? kScenery : static_cast<BodySettings&>(body);
  // Changes the copy only; the body keeps the mass that the game gave it.
  settings.mass = std::max(settings.mass, kLeastMass);
  body.link_->Commit(settings, seconds);

  Motion& motion = body.motion_;
  // Marked as changed so that a dynamic body's actor is really told to stop. A kinematic one keeps
  // the mark, and so starts from rest if it turns dynamic.
  if (body.kinematic || !IsFinite(motion)) motion = {.changed = true};
  // Kept because the step alters the velocity, while a contact reports how fast the two were
  // closing before it.
  body.velocityBeforeStep_ = motion.velocity;
  if (body.kinematic) return;
  if (motion.changed) body.link_->actor().Drive(motion);
}

void Simulation::TakeBack() {
  for (Body* body : bodies_) {
    if (body->kinematic) continue;
    // Clears the forces, which last for one step, and the `changed` mark.
    body->motion_ = {};
    body->link_->Follow(body->motion_);
  }
}

void Simulation::NoteTriggers() {
  if (std::ranges::none_of(colliders_, &Collider::trigger)) return;

  // Scenery never meets scenery, so a field of checkpoints is only tested against the few bodies.
  std::vector<Collider*> withBody;
  for (Collider* collider : colliders_) {
    // Brings the bounds up to date for the quick test below.
    collider->Refresh();
    if (collider->body_) withBody.push_back(collider);
  }
  for (Collider* trigger : colliders_) {
    if (!trigger->trigger) continue;
    const LayerMask meets = Use<LayerMatrix>().Meets(trigger->node().layer());
    for (Collider* other : trigger->body_ ? colliders_ : withBody) {
      // Different bodies also rules out the collider itself and two without a body. Of two
      // triggers the older notes the pair: 4 notes 9, and 9 skips 4.
      const bool wanted = other->body_ != trigger->body_ && (trigger->heard_ || other->heard_) &&
                          !(other->trigger && other->buildOrder() < trigger->buildOrder());
      if (wanted && OverlapInPlane(trigger->bounds_, other->bounds_) &&
          (meets & LayerBit(other->node().layer())) && trigger->Overlaps(*other)) {
        Note({trigger, other}, true);
      }
    }
  }
}

void Simulation::Note(Touch touch, bool trigger) {
  if (!touch.a->heard_ && !touch.b->heard_) return;
  // The book wants the older collider as side `a`, and the normal has to turn with the swap.
  if (touch.b->buildOrder() < touch.a->buildOrder()) {
    touch = {touch.b, touch.a, touch.point, -touch.normal};
  }
  const auto side = [](Collider& collider) {
    // Left empty when both are the same node, which would otherwise be told twice.
    const bool apart = collider.body_ && &collider.body_->node() != &collider.node();
    return ContactBook::Side{collider, collider.node(), apart ? &collider.body_->node() : nullptr};
  };
  const auto velocity = [](const Collider& collider) {
    return collider.body_ ? collider.body_->velocityBeforeStep_ : Vec3(0);
  };
  // The normal points from `b` to `a`. If it is (1, 0, 0), `b` moves at 3 along x and `a` rests,
  // they close at 3; if `a` moves at 5, the result is -2 and is reported as 0. Triggers have a
  // zero normal and so no speed.
  const float closing = glm::dot(velocity(*touch.b) - velocity(*touch.a), touch.normal);
  book_.Note({{touch.a->buildOrder(), touch.b->buildOrder(), trigger},
              side(*touch.a),
              side(*touch.b),
              touch.point,
              touch.normal,
              std::max(closing, 0.f)});
}

}  // namespace kk::physics
