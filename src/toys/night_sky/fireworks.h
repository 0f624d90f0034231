#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/input/touch.h"

/// A trail of light under the finger that bursts into a firework where the finger lifts.
namespace kk::night_sky {

/// Glides after the finger, humming and pulsing while it moves; the lift sets off a random one of `Part`
/// where the finger last was. Touches that begin on a collider are left to it.
class FollowMouse final : public Component {
 public:
  /// The last point of the finger, in the world.
  Vec3 mousePosition{0};
  /// The share of the way to the finger that the trail goes each frame.
  float moveSpeed = 0.3f;
  /// The fireworks, each with its particles and its sound.
  std::vector<Template> Part;
  /// Its sound is the trail's.
  Ref<Node> Play;
  /// Sends the trail out of view between touches.
  bool isFireworksScene = false;

 private:
  void OnFrame() override;
  void Burst();
  /// Holds back the streak and the glitter while the trail comes back from out of view, until it has caught
  /// up with the finger, so that neither is drawn in from the edge.
  void HideStreakUntilInView();

  bool parked_ = false;
};

/// Holds what a scene of fireworks sets up for them; it does nothing by itself.
class SpawnFireworks final : public Component {
 public:
  Ref<Node> Part;
  std::vector<Touch> touchList;
  std::vector<Touch> touchesOld;
};

}  // namespace kk::night_sky
