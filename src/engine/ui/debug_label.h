#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/math/shapes.h"
#include "engine/ui/placement.h"

namespace kk::ui {

/// Writes on top of everything, for this frame only. `rect` is in screen pixels.
void DebugLabel(const Rect& rect, std::string text, float fontSize, Color color = kWhite,
                Vec2 align = TopLeft);

}  // namespace kk::ui
