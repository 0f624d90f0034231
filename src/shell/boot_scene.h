#pragma once

#include "engine/core/scene.h"

namespace kk::shell {

/// The logo, and every service that lasts for the run. The back key leads here again from the menu.
void BuildBootScene(Scene& scene);

}  // namespace kk::shell
