/*
 * Casts the main camera's ray through both simulations, and turns the held pointer into press,
 * drag, hover and release calls. Both raycasts work on the same hit. The router looks up the node
 * under the pointer once in its phase and compares it with the pressed and hovered nodes it
 * remembers from earlier runs.
 */
#include "engine/physics/pick.h"

#include <utility>

#include "engine/input/input.h"
#include "engine/physics/detail/look.h"
#include "engine/physics/detail/pointer_router.h"
#include "engine/physics2d/simulation.h"
#include "engine/physics3d/simulation.h"
#include "engine/render/camera.h"

namespace kk {
namespace {

Ref<Node> ListeningNode(const Collider& collider) {
  if (physics::HasListener<PointerListener>(collider.node())) return collider.node();
  const Ref<Body> body = collider.node().GetInParents<Body>();
  return body && physics::HasListener<PointerListener>(body->node()) ? &body->node() : nullptr;
}

Ref<Node> UnderPointer() {
  const Hit hit = PickWhere(input::PointerPosition(), [](const Collider& collider) {
    // Solid colliders stop the ray even if nobody listens, in which case the pointer is over no
    // node.
    return !collider.trigger || ListeningNode(collider);
  });
  return hit ? ListeningNode(*hit.collider) : nullptr;
}

void Tell(const Ref<Node>& node, void (PointerListener::*call)()) {
  if (!node) return;
  Notify<PointerListener>(*node, "A pointer event",
                          [call](PointerListener& listener) { (listener.*call)(); });
}

}  // namespace

Hit PickWhere(Vec2 screenPoint, const physics::Filter& accepts, float maxDistance) {
  Hit best;
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return best;
  const Ray ray = camera->ScreenToRay(screenPoint);
  Use<physics3d::Simulation>().Raycast(ray, maxDistance, accepts, best);
  Use<physics2d::Simulation>().Raycast(ray, maxDistance, accepts, best);
  return best;
}

Hit Pick(Vec2 screenPoint, float maxDistance, LayerMask layers) {
  return PickWhere(screenPoint, physics::OnLayers(layers), maxDistance);
}

void physics::PointerRouter::Run(Phase phase) {
  if (phase != Phase::Pointer) return;
  const bool held = input::PointerHeld();
  // Also runs on a new press, so a lift and press between two runs still releases the old node
  // before the new one is pressed.
  if (!held || input::PointerDown()) Tell(std::exchange(pressed_, nullptr), &PointerListener::OnRelease);

  // Without a held pointer this is null, so the comparison below sends the hover exit.
  const Ref<Node> under = held ? UnderPointer() : nullptr;
  if (input::PointerDown()) {
    pressed_ = under;
    Tell(pressed_, &PointerListener::OnPress);
  }
  Tell(pressed_, &PointerListener::OnDrag);

  if (under != hovered_) {
    // The new node is stored before the old one hears of its exit, and exit comes before enter.
    Tell(std::exchange(hovered_, under), &PointerListener::OnHoverExit);
    Tell(hovered_, &PointerListener::OnHoverEnter);
  }
  Tell(hovered_, &PointerListener::OnHover);
}

}  // namespace kk
