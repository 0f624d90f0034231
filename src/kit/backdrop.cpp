/*
 * Maps backdrops to the paths of their pictures, and adds sprite renderers for a scene's
 * background and for contact shadows.
 */
#include "kit/backdrop.h"

namespace kk::kit {

Sprite BackdropSprite(Backdrop backdrop) {
  // Without a default, a compiler that checks enum switches can point out an enumerator that has
  // no picture.
  switch (backdrop) {
    case Backdrop::Sky: return "kit/backdrop_sky";
    case Backdrop::Mint: return "kit/backdrop_mint";
    case Backdrop::Peach: return "kit/backdrop_peach";
    case Backdrop::Rose: return "kit/backdrop_rose";
    case Backdrop::Lavender: return "kit/backdrop_lavender";
    case Backdrop::Lemon: return "kit/backdrop_lemon";
    case Backdrop::Dusk: return "kit/backdrop_dusk";
    case Backdrop::Night: return "kit/backdrop_night";
    case Backdrop::Wood: return "kit/table_wood";
    case Backdrop::Walnut: return "kit/table_walnut";
    case Backdrop::Birch: return "kit/table_birch";
    case Backdrop::Felt: return "kit/cloth_felt";
    case Backdrop::Paper: return "kit/cloth_paper";
    case Backdrop::Slate: return "kit/cloth_slate";
    case Backdrop::Marble: return "kit/marble";
    case Backdrop::Tiles: return "kit/tiles";
  }
  // Reached only by a value cast from outside the enumerators.
  return {};
}

SpriteRenderer& AddBackdrop(Scene& scene, Sprite picture) {
  constexpr int kBehindAll = -1000;
  auto& renderer = scene.Add("Backdrop").With<SpriteRenderer>(std::move(picture), kBehindAll);
  renderer.sortingLayer = SortingLayer::Background;
  return renderer;
}

SpriteRenderer& AddShadow(Node& parent, Vec2 at, Vec2 size, int order) {
  // The blurred edge takes up part of the picture, so it is drawn larger: a size of 2 by 1 becomes
  // 2.6 by 1.3.
  constexpr float kBlurMargin = 1.3f;
  return parent.Add("Shadow").At(at).With<SpriteRenderer>("kit/shadow", order).SetSize(size * kBlurMargin);
}

}  // namespace kk::kit
