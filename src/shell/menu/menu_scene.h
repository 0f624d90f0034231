#pragma once

#include "engine/core/scene.h"
#include "shell/menu/selection_controller.h"

namespace kk::shell {

/// Builds the menu from the catalogue, and then runs the builders of the games that live inside it.
void BuildMenuScene(Scene& scene);

/// For the builder of such a game, which runs at every load of the menu:
///
///   auto& menu = shell::MenuOf(scene);
///   host.mainCanvas = menu.mainCanvas;
///   menu.embeddedGameTapped.Add(host, &Host::Open);
SelectionScenesController& MenuOf(Scene& scene);

}  // namespace kk::shell
