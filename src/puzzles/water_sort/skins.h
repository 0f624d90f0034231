#pragma once

#include <string>
#include <vector>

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
  /// The backgrounds by number.
  std::vector<Sprite> selecteBackground;
  Ref<SpriteRenderer> image;

  /// How much a picture of `picture` size must grow to cover a view `viewHeight` high of that `aspect`.
  static float CoverScale(float viewHeight, float aspect, Vec2 picture);

 private:
  void OnLateFrame() override;
};

}  // namespace kk::water_sort
