#pragma once

#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "shell/toy_frame.h"

namespace kk::water_sort {

void BuildMenu(Scene& scene);
void BuildGame(Scene& scene);

/// The power-up shop and the skin screen, with their buttons and the settings drawer's rows, as both
/// scenes have them.
void AddShopsAndSettings(Scene& scene, const shell::Frame& frame);

/// A tube of the given skin, filled with `Init`.
Template MenuTube(int skin);

}  // namespace kk::water_sort
