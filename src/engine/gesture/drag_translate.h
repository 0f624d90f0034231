#pragma once

#include <limits>
#include <optional>

#include "engine/core/node.h"

namespace kk {

/// Moves its node as far as the finger moves: while its `Selectable` is selected, or with the
/// pointer anywhere on the screen if it has none.
///
///   brick.With<SelectByFinger>();
///   brick.With<DragTranslate>().planeNormal = kUp;
///   brick.With<PositionLimits>().LimitX(-3, 3);
class DragTranslate final : public Component {
 public:
  /// The node slides in a plane with this normal; by default one that faces the camera.
  std::optional<Vec3> planeNormal;
  float sensitivity = 1;
  /// If above 0, the node trails the finger by about this many seconds.
  float lag = 0;

 private:
  void OnFrame() override;
  void OnDisable() override { owed_ = Vec3(0); }

  /// What the finger has moved and the node has not yet.
  Vec3 owed_{0};
};

/// Keeps its node's local position within a box, whatever moves it. Equal bounds lock an axis.
class PositionLimits final : public Component {
 public:
  Vec3 lower{std::numeric_limits<float>::lowest()};
  Vec3 upper{std::numeric_limits<float>::max()};

  PositionLimits& LimitX(float low, float high) { return Limit(0, low, high); }
  PositionLimits& LimitY(float low, float high) { return Limit(1, low, high); }
  PositionLimits& LimitZ(float low, float high) { return Limit(2, low, high); }

  /// Clamps now. It also does so after every drag and at the end of every frame.
  void Apply();

 private:
  void OnLateFrame() override { Apply(); }
  PositionLimits& Limit(int axis, float low, float high);
};

}  // namespace kk
