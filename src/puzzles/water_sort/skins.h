#pragma once

#include <string>

#include "engine/core.h"
#include "engine/render/sprite_renderer.h"

namespace kk::water_sort {

Sprite TubeSkinPicture(int skin);
Sprite BackgroundPicture(int theme);
/// What a player calls each one.
std::string TubeSkinName(int skin);

/// Keeps the chosen background over the whole view, whatever the camera shows.
class FillScreenWaterSort final : public Component {
 public:
  Ref<SpriteRenderer> image;

 private:
  void OnLateFrame() override;
};

}  // namespace kk::water_sort
