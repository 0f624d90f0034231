#pragma once

#include <algorithm>

#include "engine/math/shapes.h"

/// The screen as the games see it, whatever the window: 1080 pixels wide, origin at the bottom left.
namespace kk::screen {

inline constexpr float kWidth = 1080;
inline constexpr float kMinHeight = 1920;
inline constexpr float kMaxHeight = 2400;

/// The scale of art and of 2D scenes, whose camera shows 10.8 units across.
inline constexpr float kPixelsPerUnit = 100;

float Height();
inline Vec2 Size() { return {kWidth, Height()}; }

/// The part that no notch or system bar covers.
Rect SafeArea();
/// How much taller than the shortest screen the safe area is: the room a tall phone gives a layout.
inline float ExtraHeight() { return std::max(0.f, SafeArea().height() - kMinHeight); }

/// Takes the height from the display's shape, within the limits above. Insets are in screen pixels.
void Fit(IVec2 displaySize, float topInset = 0, float bottomInset = 0);
/// The display's size in its own pixels, as last fitted.
IVec2 DisplaySize();

}  // namespace kk::screen
