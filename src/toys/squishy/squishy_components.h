#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/render/material.h"

/// The small parts that stand round the soft bodies: a colour picker and a swipe that turns a body.
namespace kk::squishy {

/// Paints the ball's material in one of its colours, from the colour buttons.
class SquishBallController final : public Component {
 public:
  std::vector<Color> ballColors;
  Material BallMaterial;

  void ColorChange(int colorNumber);
};

/// Turns `cube` about its own up axis under one finger that moves across the lower part of the screen.
class CubeSwipeSquishy final : public Component {
 public:
  Ref<Node> cube;
  /// Screen pixels from the bottom: a finger above this line turns nothing.
  static constexpr float kSwipeLine = 650;

 private:
  void OnFrame() override;
};

}  // namespace kk::squishy
