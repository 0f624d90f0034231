/*
 * Builds the menu's tiles from the catalogue and fills the controller's lists with them. AddTiles
 * walks the catalogue once and gives a game its tile in the full, recent and favourites grids,
 * plus a plain tile among the picks if it is featured. The recent and favourite tiles start
 * hidden, for the controller to show by game index.
 */
#include "shell/menu/tiles.h"

#include "engine/particles/particle_system.h"
#include "kit/widgets.h"
#include "shell/canvas_order.h"
#include "shell/catalogue.h"
#include "shell/menu/button_controller.h"

namespace kk::shell {
namespace {

using Menu = SelectionScenesController;

ui::Button& AddTile(ui::Grid& grid, const CatalogueEntry& game) {
  auto& tile = ui::AddButton(grid, std::string(game.name));
  ui::AddImage(tile, "Icon", game.icon).Size(296, 296).Anchor(ui::Top, {0, -14}).Touchable(false);
  ui::AddImage(tile, "Card", "shell/tile").Touchable(false);
  kit::AddLabel(tile, "Title", std::string(game.title), 36)
      .SingleLine()
      .Size(292, 68)
      .Anchor(ui::Bottom, {0, 12});
  return tile;
}

// The grids differ only in what AddTiles does with the result: the heart mark starts hidden here,
// and the caller decides whether it or the whole tile shows.
ButtonController& AddGameTile(ui::Grid& grid, const CatalogueEntry& game, int index, Menu& menu) {
  // Clicks only when it opens its game: a release that ends a long press is silent.
  ui::Button& tile = AddTile(grid, game);
  auto& controller = tile.With<ButtonController>();
  controller.gameIndex = index;
  controller.heartMark =
      ui::AddImage(tile, "Heart", "shell/favourite").Anchor(ui::TopRight, {4, 4}).Hidden().node();
  if (game.listing == Listing::Embedded) {
    controller.isConnectedGame = true;
    // The callback holds its own copy of the tile's name, which AddTile took from the game's name.
    controller.connectButtonCallBack.Add(
        menu, [&menu, name = tile.node().name()] { menu.embeddedGameTapped(name); });
  }
  return controller;
}

void AddPickTile(ui::Grid& grid, const CatalogueEntry& game, Menu& menu) {
  kit::Clicky(AddTile(grid, game)).OnClick(menu, [&menu, name = std::string(game.name)] {
    menu.EditorSceneSelection(name);
  });
}

}  // namespace

void AddTiles(const TileGrids& grids, Menu& menu) {
  int index = 0;
  for (const CatalogueEntry& game : Catalogue()) {
    // An inner game gets no tile and uses up no index. With a featured, an inner and an embedded
    // game in that order, the indices are 0, none and 1. The three lists of the menu stay in step
    // because each gets one entry per index.
    if (game.listing == Listing::Inner) continue;
    menu.MainScreenFavIcon.push_back(AddGameTile(grids.all, game, index, menu).heartMark);
    menu.RecentButton.emplace_back(AddGameTile(grids.recent, game, index, menu).node().Hidden());
    ButtonController& favourite = AddGameTile(grids.favourites, game, index, menu);
    // A tile in this grid stands for a favourite whenever it is seen, so its heart stays on and
    // only the tile is hidden.
    favourite.heartMark->SetActive(true);
    menu.FavButton.emplace_back(favourite.node().Hidden());
    if (game.listing == Listing::Featured) AddPickTile(grids.picks, game, menu);
    ++index;
  }
}

Template HeartBurst() {
  return {"Hearts", [](Node& hearts) {
            // Lifted over the neighbouring tiles.
            hearts.With<ui::Canvas>(kDrawerOrder);
            hearts.With<ParticleSystem>(ParticleSettings{.sprites = {"shell/heart"},
                                                         .burst = 12,
                                                         .shape = EmitterShape::Disc(0.4f),
                                                         .lifetime = {0.6f, 0.9f},
                                                         .speed = {4, 9},
                                                         .size = {0.5f, 1},
                                                         .angle = {-25, 25},
                                                         .gravity = -5,
                                                         .drag = 4,
                                                         .destroyWhenDone = true});
          }};
}

}  // namespace kk::shell
