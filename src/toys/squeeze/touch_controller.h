#pragma once

#include <utility>

#include "engine/core.h"
#include "engine/input/touch.h"
#include "engine/physics/hit.h"
#include "engine/render/camera.h"
#include "toys/squeeze/squeezer.h"

namespace kk::Squeezer {

/// Sends each finger that lands on the body, moves on it and lifts to the body's finger slots.
class TouchController final : public Component {
 public:
  Ref<Camera> camera;
  Ref<SqueezerOpt> squeezer;

  /// The body under a screen point, if any, with the hit.
  std::pair<SqueezerOpt*, Hit> GetHit(Vec2 screenPosition) const;

 private:
  void OnFrame() override;
  void TouchBegan(const kk::Touch& touch);
  void TouchHold(const kk::Touch& touch);
  void TouchEnded(const kk::Touch& touch);
};

}  // namespace kk::Squeezer
