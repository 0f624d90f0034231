#pragma once

#include "engine/core/node.h"
#include "engine/physics/collider.h"

namespace kk {

/// The other side of a collision or a trigger contact.
struct Contact {
  /// The node of the other collider. It is always alive when the callback begins.
  Ref<Node> node;
  /// The other collider and this side's own; none if an earlier callback has destroyed them.
  Ref<Collider> collider;
  Ref<Collider> own;

  /// Collisions only: where they touch, the way this side is pushed, and how fast the two were
  /// closing, which suits the volume of a knock.
  Vec3 point{0};
  Vec3 normal{0};
  float speed = 0;
};

/// Derive a component from this as well to hear of its node's contacts, 2D and 3D alike. A body's
/// node also hears of the colliders on its children.
///
///   class Apple final : public Component, public ContactListener {
///     void OnTriggerEnter(const Contact& other) override {
///       if (other.node->tag() == "Knife") Splat();
///     }
///   };
///
/// Two colliders collide if neither is a trigger and one has a dynamic body. They meet as triggers
/// if either is one and either has a body of any kind. Enter comes in the first physics step of a
/// contact, stay in every later one (at rest too), and exit when they part or one is switched off.
/// There is no exit from a node that has been destroyed. The calls come after the step, so they may
/// change or destroy anything.
class ContactListener {
 public:
  virtual void OnCollisionEnter(const Contact&) {}
  virtual void OnCollisionStay(const Contact&) {}
  virtual void OnCollisionExit(const Contact&) {}
  virtual void OnTriggerEnter(const Contact&) {}
  virtual void OnTriggerStay(const Contact&) {}
  virtual void OnTriggerExit(const Contact&) {}

 protected:
  ~ContactListener() = default;
};

}  // namespace kk
