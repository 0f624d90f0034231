#pragma once

#include "engine/physics/contact.h"

namespace kk {

/// Pushes the bodies inside its node's 2D trigger in one direction: a wind or a current.
class AreaEffector2D final : public Component, public ContactListener {
 public:
  float forceMagnitude = 10;
  /// Up to this much more, drawn afresh for every push.
  float forceVariation = 0;
  /// Degrees anticlockwise from the world's x axis.
  float forceAngle = 0;

 private:
  void OnTriggerStay(const Contact& other) override;
};

/// Pushes the bodies inside its node's 2D trigger away from the node. A negative force pulls.
class PointEffector2D final : public Component, public ContactListener {
 public:
  float forceMagnitude = 10;
  /// If above 0, the force fades to nothing at this distance.
  float fadeRadius = 0;

 private:
  void OnTriggerStay(const Contact& other) override;
};

}  // namespace kk
