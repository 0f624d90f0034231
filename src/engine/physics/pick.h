#pragma once

#include <functional>

#include "engine/physics/collider.h"

namespace kk {

/// The 2D or 3D collider that the main camera sees at a screen point, triggers included. Of several
/// at the same depth, the one painted on top wins.
///
///   if (const Hit hit = Pick(input::PointerPosition()); hit.Tagged("Pop")) Pop(*hit.node);
Hit Pick(Vec2 screenPoint, float maxDistance = kAnyDistance, LayerMask layers = kAllLayers);

/// The same, looking through the colliders that `accepts` turns down.
Hit PickWhere(Vec2 screenPoint, const std::function<bool(const Collider&)>& accepts,
              float maxDistance = kAnyDistance);

/// Derive a component from this as well to hear of the pointer on its node's 2D or 3D collider. If
/// nothing on a collider's node listens, its body's node is asked. A solid collider hides what lies
/// behind it; a trigger that nobody listens to does not, and neither does the interface.
///
///   class Pump final : public Component, public PointerListener {
///     void OnPress() override { Inflate(); }
///   };
class PointerListener {
 public:
  virtual void OnPress() {}
  /// Every frame from the press until the release, wherever the pointer has gone.
  virtual void OnDrag() {}
  /// For the node that got the press, wherever the pointer is.
  virtual void OnRelease() {}

  /// The held pointer came onto the collider, is on it (every frame), and left it or lifted.
  virtual void OnHoverEnter() {}
  virtual void OnHover() {}
  virtual void OnHoverExit() {}

 protected:
  ~PointerListener() = default;
};

}  // namespace kk
