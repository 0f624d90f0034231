#pragma once

#include <limits>
#include <optional>

#include "engine/core/event.h"
#include "engine/core/node.h"

namespace kk {

/// Turns its node about one of its own axes to follow a finger around its centre. It takes a finger
/// that landed on its collider or a child's, even one that landed before it was enabled.
///
///   auto& dial = wheel.With<Dial>();
///   dial.lowest = -120;
///   dial.highest = 120;
class Dial final : public Component {
 public:
  Vec3 axis = kForward;
  float lowest = std::numeric_limits<float>::lowest();
  float highest = std::numeric_limits<float>::max();
  /// Raised with the new angle whenever that changes.
  Event<float> onTurned;

  /// Degrees from the pose that the node was created in, counting whole turns. About the default
  /// axis, positive is anticlockwise on the screen.
  float angle() const { return angle_; }
  /// Works while the dial is switched off, too.
  void SetAngle(float degrees);

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnDisable() override { finger_.reset(); }

  std::optional<Quat> rest_;
  float angle_ = 0;
  std::optional<int> finger_;
};

}  // namespace kk
