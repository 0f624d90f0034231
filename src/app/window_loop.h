#pragma once

#include "app/app.h"
#include "platform/window.h"

namespace kk {

/// Plays the app in a window, by the wall clock, until the player or the app quits.
void RunInWindow(App& app, platform::Window& window);

}  // namespace kk
