/*
 * Turns a stay in the node's trigger into a force on the nearest body at or above the other
 * collider's node; a collider without such a body is passed over.
 */
#include "engine/physics2d/effectors.h"

#include "engine/core/random.h"
#include "engine/physics2d/body.h"

namespace kk {

void AreaEffector2D::OnTriggerStay(const Contact& other) {
  if (const Ref<Body2D> body = other.node->GetInParents<Body2D>()) {
    body->AddForce(Direction(forceAngle) * (forceMagnitude + rng::Range(0.f, forceVariation)));
  }
}

void PointEffector2D::OnTriggerStay(const Contact& other) {
  if (const Ref<Body2D> body = other.node->GetInParents<Body2D>()) {
    body->AddExplosionForce(forceMagnitude, node().position(), fadeRadius);
  }
}

}  // namespace kk
