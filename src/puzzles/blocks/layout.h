#pragma once

#include "engine/math/vector.h"
#include "engine/render/sprite.h"
#include "puzzles/blocks/rules.h"

/// Where the board, the tray and a held shape sit on the play screen, and the pictures of the blocks.
namespace kk::blocks {

/// A board cell's side, and the gap between cells, in pixels.
inline constexpr int kCellSide = 91;
inline constexpr int kBlockSpace = 5;
/// Distance between cell centres on the board.
inline constexpr float kPitch = kCellSide + kBlockSpace;
inline constexpr float kCell = kCellSide;
/// The board's panel is drawn at this scale, a little below the cells' middle.
inline constexpr float kPanelScale = 0.92f;
inline constexpr float kPanelDrop = 10;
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

/// Where the cells of a board go: the top-left one's place, and each next one a cell and a gap further on.
struct BoardLayout {
  int TotalRows = 10;
  int TotalColumns = 10;
  int blockSpace = kBlockSpace;
  int blockWidth = kCellSide;
  int blockHeight = kCellSide;
  int startPosx = 0;
  int startPosy = 0;

  /// Works out the top-left cell's place, in whole pixels as the board's builder does.
  void GenerateBoard();
  /// The middle of a cell, from the board's middle.
  Vec2 CellAt(int row, int column) const;
};

/// The body colour of each block picture, for the sparkles when one is cleared.
inline constexpr int kBlockColours[] = {0xffd84a, 0xff8c2e, 0xe5404b, 0xffa3cc,
                                        0x3aab57, 0x0d716d, 0x1e4aa8, 0x4a2394};

/// The picture of a shape's cells in that colour.
Sprite BlockSprite(int colour);

}  // namespace kk::blocks
