#pragma once

#include "engine/ui/box.h"

namespace kk::shell {

/// The wash that the boot scene, the menu and its loading screen share. It fills `canvas`.
void AddWallpaper(ui::NodeArg canvas);

/// The wallpaper with the logo on it: the mascot among its toys, above the app's name.
void AddSplash(ui::NodeArg canvas);

}  // namespace kk::shell
