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

/// Settings of the game scene that keep a value per tube skin and per background, and one for the undos;
/// no part of the game reads them. The unlocks themselves live in the store.
class SkinSettings final : public Component {
 public:
  int Bottle0 = 0, Bottle1 = 0, Bottle2 = 0, Bottle3 = 0, Bottle4 = 0, Bottle5 = 0, Bottle6 = 0;
  int currentUndo = 0;
  int Theme0 = 0, Theme1 = 0, Theme2 = 0, Theme3 = 0, Theme4 = 0, Theme5 = 0;
};

}  // namespace kk::water_sort
