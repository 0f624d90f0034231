#pragma once

#include "arcade/dalgona/shapes.h"
#include "engine/core.h"

namespace kk::dalgona {

/// A candy to carve, hidden, under the tray. Its first child holds, in order, the glass with the stamp and
/// the "ground" trigger, the pieces that fall away at the end, the sides with their checkpoints, and the
/// weak spots.
Node& AddCandy(Node& tray, const CandyShape& shape);

/// The carved shape alone, for the table after the carving.
Node& AddCarvedCandy(Node& tray, const CandyShape& shape);

/// The candies sit in the tray's units, three to the world's.
inline constexpr float kTableScale = 3;

}  // namespace kk::dalgona
