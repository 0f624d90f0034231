#pragma once

#include "engine/ui/layout.h"
#include "shell/menu/selection_controller.h"

namespace kk::shell {

inline constexpr Vec2 kTileSize{324, 392};

struct TileGrids {
  ui::Grid& all;
  ui::Grid& favourites;
  ui::Grid& recent;
  ui::Grid& picks;
};

/// Gives each game of the catalogue its tiles, which are named after its scene, and hands them to the menu.
void AddTiles(const TileGrids& grids, SelectionScenesController& menu);

/// The hearts that fly from a tile as it becomes a favourite.
Template HeartBurst();

}  // namespace kk::shell
