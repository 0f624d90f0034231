#pragma once

#include "engine/core/system.h"
#include "engine/render/lit/detail/shadows.h"

namespace kk {
class Camera;
}  // namespace kk

namespace kk::render {

/// Before each camera draws, places the lamps around it and brings the shadows up to date.
class Lighting final : public System {
 public:
  Lighting();
  void OnSceneChanged() override { shadows_ = {}; }
  /// Where the shadows on the ground may show to the camera that draws, as fractions of its picture.
  const Rect& groundShadowCover() const { return shadows_.groundCover(); }

 private:
  void Prepare(const Camera& camera);

  Shadows shadows_;
};

}  // namespace kk::render
