#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/render/sprite_renderer.h"

namespace kk::fruit_merge {

/// Pictures are named and not held, so that only the chosen theme and bundle are loaded.
struct Themes {
  std::string table;
  std::string background;
  std::string wall;
};

struct Bundles {
  /// The names of the fruit pictures, in the order of the fruits.
  std::vector<std::string> bundleSprite;
};

/// Dresses the crate, and picks the fruit pictures for the order panels.
class ThemeManager final : public Component {
 public:
  enum class Theme { Theme1, Theme2, Theme3 };
  enum class Bundle { Bundle1, Bundle2, Bundle3, Bundle4 };

  static inline Ref<ThemeManager> instance;

  std::vector<Themes> themesList;
  std::vector<Bundles> bundles;
  Ref<SpriteRenderer> table;
  std::vector<Ref<SpriteRenderer>> wall;
  Ref<SpriteRenderer> background;

  Theme theme = Theme::Theme1;
  Bundle bundle = Bundle::Bundle1;
  /// The chosen bundle's pictures. Each enabling appends them again, and readers take the first places.
  std::vector<Sprite> activeBundleSprites;

  void ChangeTheme();
  void ChangeBundle();

 private:
  void OnCreate() override { instance = this; }
  void OnEnable() override;
};

}  // namespace kk::fruit_merge
