#include "app/catalogue.h"

namespace kk {

// built_scenes.def is catalogue.def without the games that this build leaves out.
#define SCENE(listing, name, title, icon, game, builder) \
  namespace game {                                       \
  void builder(Scene&);                                  \
  }
#include "built_scenes.def"
#undef SCENE

std::vector<CatalogueEntry> BuiltInScenes() {
  return {
#define SCENE(listing, name, title, icon, game, builder) \
  {Listing::listing, name, title, icon, &game::builder},
#include "built_scenes.def"
#undef SCENE
  };
}

}  // namespace kk
