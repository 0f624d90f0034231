/*
 * Holds the touch and ray tests that the gestures share: finding a finger, deciding whether a
 * point picks a node, and projecting a point onto a plane. The last two work through the main
 * camera; IsOn answers false without one, while PointOnPlane needs it to exist.
 */
#include "engine/gesture/fingers.h"

#include "engine/gesture/selectable.h"
#include "engine/input/input.h"
#include "engine/physics/pick.h"
#include "engine/render/camera.h"

namespace kk::gesture {

const Touch* FindTouch(std::optional<int> finger) {
  for (const Touch& touch : input::Touches()) {
    if (finger ? touch.id == *finger : touch.primary) return &touch;
  }
  return nullptr;
}

bool IsOn(Node& node, Vec2 screenPoint) {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return false;
  // Every selectable asks this of every new finger, so most are turned away without a full pick.
  const Ray ray = camera->ScreenToRay(screenPoint);
  // Tests this node's colliders alone. Crossing one is necessary but not enough, as something else
  // may be picked at the same point.
  const auto crossed = [&ray](const Ref<Collider>& collider) {
    return static_cast<bool>(collider->Raycast(ray));
  };
  if (std::ranges::none_of(node.GetAllInChildren<Collider>(), crossed)) return false;
  // A trigger counts if it belongs to this node or has a Selectable on it or above it, so another
  // selectable's trigger can still take the pick.
  const Hit hit = PickWhere(screenPoint, [&node](const Collider& collider) {
    return !collider.trigger || collider.node().IsWithin(node) || collider.node().GetInParents<Selectable>();
  });
  return hit && hit.node->IsWithin(node);
}

std::optional<Vec3> PointOnPlane(Vec2 screenPoint, Vec3 through, Vec3 normal) {
  const Ray ray = Camera::Main()->ScreenToRay(screenPoint);
  const std::optional<float> distance = Plane::Through(through, normal).Raycast(ray);
  return distance ? std::optional(ray.PointAt(*distance)) : std::nullopt;
}

}  // namespace kk::gesture
