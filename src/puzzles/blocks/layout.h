#pragma once

#include "engine/math/vector.h"
#include "engine/render/sprite.h"
#include "puzzles/blocks/rules.h"

/// Where the board, the tray and a held shape sit on the play screen, and the pictures of the blocks.
namespace kk::blocks {

/// Distance between cell centres on the board, in pixels.
inline constexpr float kPitch = 96;
inline constexpr float kCell = 90;
/// On a 9:16 screen the board hangs this far below the top of the play area, just under the
/// scoreboard and timer, and the tray's middle sits this far above the bottom, right under the board.
inline constexpr float kBoardTop = 235;
inline constexpr float kTrayY = 272;
/// A taller screen, up to 9:20 (480 pixels more), grows the tray and its shapes, so that they are
/// easier to take, and shares out the rest: a little above the board, which stays by the scoreboard,
/// and the most between the board and the tray, where a held shape travels.
inline constexpr float kTallest = 480;
inline constexpr float kBoardDrop = 0.06f;
inline constexpr float kTrayRise = 0.4f;
inline constexpr float kTrayGrowth = 1.0f / 6;
inline constexpr float kSlotGap = 340;
inline constexpr float kTrayScale = 0.6f;
/// How far above the finger a held shape floats, so that the finger does not hide it.
inline constexpr float kLift = 230;

/// How much of the way to 9:20 the screen is, from 0 at 9:16.
float Tallness();
float TrayScale();

/// The middle of a board cell, from the board's middle.
Vec2 CellAt(const Board& board, int row, int column);

/// The picture of a shape's cells in that colour.
Sprite BlockSprite(int colour);

}  // namespace kk::blocks
