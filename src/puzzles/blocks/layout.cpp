#include "puzzles/blocks/layout.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/core/screen.h"

namespace kk::blocks {

float Tallness() { return std::min(1.0f, screen::ExtraHeight() / kTallest); }
float TrayScale() { return kTrayScale * (1 + kTrayGrowth * Tallness()); }

Vec2 CellAt(const Board& board, int row, int column) {
  return {(column - (board.columns() - 1) * 0.5f) * kPitch, ((board.rows() - 1) * 0.5f - row) * kPitch};
}

Sprite BlockSprite(int colour) { return Sprite(fmt::format("blocks/block_{}", colour)); }

}  // namespace kk::blocks
