#pragma once

#include <string_view>
#include <vector>

namespace kk {

class Scene;

/// How the menu offers a scene.
enum class Listing {
  Tile,      ///< A tile in the grid.
  Featured,  ///< A tile that is also among the editor's picks.
  Inner,     ///< Not offered: another scene of the same game leads to it.
  Embedded,  ///< A tile whose game lives inside the menu scene; its builder runs as part of the menu's.
};

struct CatalogueEntry {
  Listing listing;
  std::string_view name;   ///< What the scene is loaded by.
  std::string_view title;  ///< What the player reads.
  std::string_view icon;   ///< The picture on its tile.
  void (*build)(Scene&);
};

/// The games of this run of the app, in the menu's order. The app fills it before the first scene loads.
std::vector<CatalogueEntry>& Catalogue();

}  // namespace kk
