#pragma once

#include "engine/math/scalar.h"

/// The measures of the crate, in world units.
namespace kk::fruit_merge {

inline constexpr float kViewWidth = 6.75f;
/// Screen pixels to a world unit.
inline constexpr float kPixelsPerUnit = 160;
/// Shows a picture at the size at which it was drawn.
inline constexpr float kDrawnScale = 100 / kPixelsPerUnit;

/// How far the held object can be dragged.
inline constexpr float kDragLeft = -3;
inline constexpr float kDragRight = 2.16f;

inline constexpr float kCrateMiddle = (kDragLeft + kDragRight) / 2;
inline constexpr float kCrateHalfWidth = 2.86f;
inline constexpr float kCrateFloor = -4;

/// `x`, moved just enough for a fruit of this radius to fall clear of the walls.
constexpr float ClearOfWalls(float x, float radius) {
  const float reach = kCrateHalfWidth - radius - 0.01f;
  return Clamp(x, kCrateMiddle - reach, kCrateMiddle + reach);
}

/// Sorting orders, from the back.
enum Order { kPaneOrder = -10, kGuideOrder, kHaloOrder, kFruitOrder, kMaskOrder, kCrateOrder, kToolOrder };

}  // namespace kk::fruit_merge
