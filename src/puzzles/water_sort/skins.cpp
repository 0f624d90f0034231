/*
 * Turns skin and backdrop numbers into pictures and names, and keeps the chosen backdrop stretched
 * over the camera's view. The lookups clamp their number, so a bad stored value still gives a
 * picture.
 */
#include "puzzles/water_sort/skins.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>

#include "engine/render/camera.h"
#include "engine/storage/store.h"
#include "kit/backdrop.h"
#include "puzzles/water_sort/board.h"

namespace kk::water_sort {
namespace {

// BackgroundPicture indexes this by theme number, so reordering it changes what a saved number
// shows.
constexpr std::array<kit::Backdrop, kBackgroundCount> kBackdrops{
    kit::Backdrop::Lavender, kit::Backdrop::Mint,   kit::Backdrop::Sky,
    kit::Backdrop::Peach,    kit::Backdrop::Marble, kit::Backdrop::Dusk};

}  // namespace

// Skin 1 gives "water_sort/tube_gold"; a negative number gives the first skin.
Sprite TubeSkinPicture(int skin) {
  static constexpr std::array kNames{"clear", "gold", "frost", "rose", "lab", "mint", "royal"};
  return fmt::format("water_sort/tube_{}", kNames[std::clamp(skin, 0, kSkinCount - 1)]);
}

// Keeps the order of the picture names above: number 1 is "gold" there and "Gilded" here.
std::string TubeSkinName(int skin) {
  static constexpr std::array kNames{"Clear", "Gilded", "Frost", "Rose", "Lab", "Mint", "Royal"};
  return kNames[std::clamp(skin, 0, kSkinCount - 1)];
}

Sprite BackgroundPicture(int theme) {
  return kit::BackdropSprite(kBackdrops[std::clamp(theme, 0, kBackgroundCount - 1)]);
}

// For a 10 by 20 picture and a view 10 high, aspect 0.4 gives 0.5, and aspect 1 gives 1.
float FillScreenWaterSort::CoverScale(float viewHeight, float aspect, Vec2 picture) {
  // A screen narrower than the picture fits its height; a wider one fits its width.
  return aspect < picture.x / picture.y ? viewHeight / picture.y : viewHeight * aspect / picture.x;
}

void FillScreenWaterSort::OnLateFrame() {
  const Ref<Camera> camera = Camera::Main();
  if (!camera || !image) return;
  // Read every frame, so a new choice needs no signal.
  const int chosen = store::GetInt("selectedBackground");
  if (chosen >= 0 && chosen < std::ssize(selecteBackground) &&
      image->sprite().name() != selecteBackground[chosen].name())
    image->SetSprite(selecteBackground[chosen]);
  const Vec2 view = camera->ViewSize();
  const Vec2 picture = image->sprite().size();
  // Guards the divisions below against empty sizes.
  if (picture.x <= 0 || picture.y <= 0 || view.y <= 0) return;
  node().SetLocalScale(CoverScale(view.y, view.x / view.y, picture));
  node().SetPosition(Vec3(Vec2(camera->node().position()), 0));
}

}  // namespace kk::water_sort
