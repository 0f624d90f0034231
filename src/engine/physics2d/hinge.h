#pragma once

#include <optional>

#include "engine/physics2d/body.h"

namespace kk {

namespace physics2d {
class Simulation;
}

/// Pins the `Body2D` on its node at one point and lets it swing there. The other end of the pin
/// stays where it is at the first physics step: on `connected`, else on the node's parent, else in
/// the world.
///
///   tube.With<Body2D>();
///   tube.With<Hinge2D>(Vec2(0, 2.5f));
class Hinge2D final : public Component {
 public:
  /// Degrees anticlockwise from the angle at the first physics step.
  struct Limits {
    float lowest = 0;
    float highest = 0;
  };

  /// `anchor` is in the node's own space. The two bodies do not collide with each other.
  explicit Hinge2D(Vec2 anchor = {0, 0}, Ref<Body2D> connected = nullptr)
      : anchor_(anchor), connected_(connected), hasBase_(connected) {}

  std::optional<Limits> limits;

 private:
  friend class physics2d::Simulation;

  struct Rest {
    /// In the space of what it hangs from.
    Vec3 pin;
    float angle;
  };

  void OnEnable() override;
  void OnDisable() override;
  void OnReparent() override { rest_.reset(); }

  Vec2 anchor_;
  Ref<Body2D> connected_;
  /// Tells a body that was never given from one that has been destroyed, which lets go.
  bool hasBase_;
  std::optional<Rest> rest_;
};

}  // namespace kk
