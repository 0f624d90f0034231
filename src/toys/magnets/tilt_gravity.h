#pragma once

#include "engine/core.h"

namespace kk::magnets {

/// Lets the world's gravity fall the way the phone tips, at full strength, for as long as it runs. When it
/// stops, however the player left, gravity is straight down again.
class BallGyroControl final : public Component {
 public:
  /// Not read: the pull is the same however far the phone tips.
  float movementScale = 1;

 private:
  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;
};

}  // namespace kk::magnets
