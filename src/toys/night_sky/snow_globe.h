#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

/// A snow globe on a table, and the glow that lights it.
namespace kk::night_sky {

/// Makes what is bright in its camera's picture glow. The glow is worked out on small pictures, a quarter of
/// the screen and smaller, so it costs a few small draws a frame.
class CameraBloom final : public Component, public ImageEffect {
 public:
  float threshold = 0.25f;
  float intensity = 1;
  float blurSize = 1;
  int blurIterations = 2;
  /// Four passes: keep the bright, blur while halving, blur while doubling, lay over.
  Material bloomMaterial;

 private:
  void OnRenderImage(const Texture& source, const Texture& destination) override;
  /// Draws `from` into a new picture of that size with the pass, and lets `from` go.
  Texture Resample(Texture from, int width, int height, int pass);
};

/// The globe's switch: the glow comes on, the toy inside plays and its tune starts, and the room goes dark.
class SnowBallManager final : public Component {
 public:
  /// The table in the dark.
  Sprite blackBG;

  void TurnOn();
};

}  // namespace kk::night_sky
