#pragma once

#include "shell/ads/ad_state.h"

namespace kk::shell {

/// Whether the loading bar of a game's launch may show an interstitial. `spared` counts the launches that
/// went without one, and is raised when this is another.
bool GameLaunchAllowsAd(AdState state, int& spared);

/// The same for an editor activity, which is spared one launch fewer.
bool EditorLaunchAllowsAd(AdState state, int& spared);

}  // namespace kk::shell
