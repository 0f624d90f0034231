/*
 * Pushes physics bodies about: magnets, trigger zones, an engine and a projectile thrower. Magnet
 * searches a sphere on each physics step, while the zones act on contact callbacks, and most of
 * them pass the contact through Qualifying to get a body they may affect. ThrustEngine pushes its
 * bound body on physics steps, and ProjectileSpawn counts time per frame and throws copies of its
 * templates.
 */
#include "toys/magnets/fields.h"

#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d.h"

namespace kk::magnets {
namespace {

constexpr float kTiny = 1e-5f;

bool MayMove(const Node& node, bool onlyItems) { return !onlyItems || node.Get<InteractableItem>(); }

}  // namespace

Vec3 Magnet::ForceAt(Vec3 item) const {
  const Vec3 toMagnet = node().position() - item;
  const float distance = glm::length(toMagnet);
  if (distance <= innerRadius) return Vec3(0);
  // Matters when innerRadius is almost zero: an item on the magnet's centre would otherwise divide
  // by zero.
  const Vec3 direction = distance > kTiny ? toMagnet / distance : Vec3(0);
  const float sign = attract ? 1.f : -1.f;
  float strength = magnetForce;
  // With radii of 10 and 1, the factor is |2 - 12| / 10 = 1 at distance 2 and 0.2 at distance 10.
  if (realismMode) strength *= std::abs(distance - (outerRadius + 2 * innerRadius)) / outerRadius;
  return sign * strength * direction;
}

// Colliders are found by their extents but measured by their centres, so a long one reaches in from outside.
void Magnet::OnPhysicsStep() {
  if (!enabled) return;
  for (const Ref<Collider3D>& collider : physics3d::OverlapSphere(node().position(), outerRadius)) {
    const Ref<Body3D> body = collider->node().Get<Body3D>();
    if (!body || !MayMove(collider->node(), onlyAffectInteractableItems)) continue;
    body->AddForce(ForceAt(collider->node().position()));
  }
}

// Gives an empty reference for a contact without a node, a node without a body, or one that the
// item filter rejects, so callers need a single test.
Ref<Body3D> Field::Qualifying(const Contact& other) const {
  if (!other.node) return {};
  const Ref<Body3D> body = other.node->Get<Body3D>();
  return body && MayMove(*other.node, onlyAffectInteractableItems) ? body : Ref<Body3D>();
}

void Field::MakeTrigger() const {
  if (const Ref<Collider3D> collider = node().Get<Collider3D>()) collider->trigger = true;
}

void DestroyObjects::OnTriggerEnter(const Contact& other) {
  if (other.node) other.node->Destroy();
}

void BouncePlate::Kick(const Contact& other) {
  // This is the world's up, so a tilted plate still kicks straight up; Water and Wind push along
  // their own up.
  if (const Ref<Body3D> body = Qualifying(other)) body->AddForce(kUp * bounce, ForceMode::Impulse);
}

void Water::OnCreate() {
  // Scaled in place once, as the push repeats for as long as a body stays: 5 becomes 0.5. A
  // pressure set after creation is used undivided.
  pressure /= 10;
  if (const Ref<SphereCollider3D> sphere = node().Get<SphereCollider3D>()) {
    // A round collider goes at once, so that the box below takes its place as the trigger.
    sphere->DestroyNow();
  } else if (const Ref<CapsuleCollider3D> capsule = node().Get<CapsuleCollider3D>()) {
    capsule->DestroyNow();
  }
  auto& box = node().Ensure<BoxCollider3D>();
  box.trigger = true;
  box.SetSize({1, 0.7f, 1});
}

void Water::OnTriggerStay(const Contact& other) {
  const Ref<Body3D> body = Qualifying(other);
  if (!body) return;
  body->AddForce(node().up() * pressure, ForceMode::Impulse);
  body->drag = waterDrag;
  body->angularDrag = 2;
}

void Water::OnTriggerExit(const Contact& other) {
  if (const Ref<Body3D> body = Qualifying(other)) {
    // Leaving gives fixed values, whatever drag the body had before it entered.
    body->drag = 0;
    body->angularDrag = 0.05f;
  }
}

void Wind::OnCreate() {
  MakeTrigger();
  lift /= 100;
}

void Wind::OnTriggerStay(const Contact& other) {
  if (const Ref<Body3D> body = Qualifying(other)) body->AddForce(node().up() * lift, ForceMode::Impulse);
}

void ZeroGravity::OnTriggerEnter(const Contact& other) {
  if (const Ref<Body3D> body = Qualifying(other)) {
    body->gravityScale = 0;
    body->drag = 0.5f;
  }
}

void ZeroGravity::OnTriggerExit(const Contact& other) {
  if (const Ref<Body3D> body = Qualifying(other)) {
    body->gravityScale = 1;
    body->drag = 0;
  }
}

void ThrustEngine::OnCreate() {
  thruster = boundObject ? boundObject : node().Get<Body3D>();
  if (!thruster) {
    // Without a body to push, the engine stays off, and OnPhysicsStep returns early.
    forceDisableThruster = true;
    return;
  }
  if (hoverMode) {
    thruster->drag = thruster->mass / 10;
    thruster->angularDrag = thruster->mass / 10;
  }
}

void ThrustEngine::OnPhysicsStep() {
  if (!enabled || forceDisableThruster || !thruster) return;
  const Vec3 at = node().position();
  if (!hoverMode) {
    thruster->AddForceAt(node().up() * (maxPower * currentPowerPercentage), at);
    return;
  }
  const Hit hit = physics3d::Raycast({at, -kUp}, hoverDistance + hoverSafeRange);
  if (!hit || hit.distance >= hoverDistance) return;
  const float speed = glm::length(thruster->velocity());
  // The push grows with speed: at 5 the share is 0.1. At 0.5 or slower the last share is kept, so
  // it does not fade out as the body comes to rest.
  if (speed > 0.5f) lastHoverPerc = speed / 50;
  thruster->AddForceAt(kUp * (maxPower * lastHoverPerc), at, ForceMode::Acceleration);
}

void ProjectileSpawn::OnCreate() {
  inertiaRatio = rng::Range(5, 15);
  // A negative limit is raised to 0, since converting it to an unsigned size would ask for a huge
  // list.
  if (limitObjectsInScene) objectManager.assign(static_cast<std::size_t>(std::max(limitAmount, 0)), {});
}

void ProjectileSpawn::OnFrame() {
  if (!enabled || objects.empty()) return;
  time += timing::Delta();
  // emitRate is the wait between throws, not a count per second. At 0.5 with frames of 0.2, a
  // throw comes at 0.6, and the extra 0.1 is dropped.
  if (time <= emitRate) return;
  Throw(node().position() - node().forward() + rng::InsideSphere() * inaccuracy);
  time = 0;
}

void ProjectileSpawn::Throw(Vec3 aim) {
  // The last template is never chosen, unless it is the only one.
  const int last = static_cast<int>(objects.size()) - 1;
  const Template& pick = objects[last == 0 ? 0 : rng::Range(0, last)];

  if (limitObjectsInScene && !objectManager.empty()) {
    // The list is a ring: with a limit of 3 the index goes 0, 1, 2, 0. Once it is full, the next
    // slot holds the oldest projectile, which is destroyed before its successor is stored there.
    objectManagerIndex = objectManagerIndex >= limitAmount - 1 ? 0 : objectManagerIndex + 1;
    if (Ref<Node>& old = objectManager[objectManagerIndex]) old->Destroy();
  }
  Node& projectile = Spawn(pick, node().position(), node().rotation());
  // Turned before the push, because the force follows the projectile's new forward.
  projectile.LookAt(aim);
  auto& body = projectile.Ensure<Body3D>();
  body.AddForce(projectile.forward() * speed * 1000.f);
  if (addRandomInertiaToProjectiles) {
    if (inertiaCount >= inertiaRatio) {
      // A relative torque: its up, read in its own frame.
      body.AddTorque(projectile.rotation() * (projectile.up() * 150.f));
      inertiaCount = 0;
      inertiaRatio = rng::Range(5, 15);
    }
    ++inertiaCount;
  }
  if (limitObjectsInScene && !objectManager.empty()) objectManager[objectManagerIndex] = projectile;
}

}  // namespace kk::magnets
