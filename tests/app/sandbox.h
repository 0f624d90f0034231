#pragma once

#include "engine/core/scene.h"

namespace kk {

/// A little of everything, for testing the app around a scene. "Drop" drops a "Ball" at a random place, with
/// a sound and a pulse, and adds one to the key "Drops", which "Count" shows. "Leave" loads the boot scene,
/// "Break" throws, and "List" scrolls over "Row 0" to "Row 29", which log their names when clicked.
void BuildSandbox(Scene& scene);

}  // namespace kk
