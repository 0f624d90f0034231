/*
 * Turns screen height and board size into positions and scales, with y growing upwards from the
 * board's middle.
 */
#include "puzzles/blocks/layout.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/core/screen.h"

namespace kk::blocks {

float Tallness() { return std::min(1.0f, screen::ExtraHeight() / kTallest); }
// Goes from 0.6 on a 9:16 screen to 0.7 at the tallest.
float TrayScale() { return kTrayScale * (1 + kTrayGrowth * Tallness()); }

void BoardLayout::GenerateBoard() {
  // Whole pixels, truncated towards zero: a 10-wide board of 80-pixel cells starts at -382.
  startPosx = -((blockWidth + blockSpace) * (TotalColumns - 1)) / 2;
  startPosy = ((blockHeight + blockSpace) * (TotalRows - 1)) / 2;
}

// On a 10 by 10 board, row 2 and column 3 give (-432 + 288, 432 - 192), that is (-144, 240).
Vec2 BoardLayout::CellAt(int row, int column) const {
  return {static_cast<float>(startPosx + column * (blockWidth + blockSpace)),
          static_cast<float>(startPosy - row * (blockHeight + blockSpace))};
}

Sprite BlockSprite(int colour) { return Sprite(fmt::format("blocks/block_{}", colour)); }

}  // namespace kk::blocks
