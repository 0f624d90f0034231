/*
 * Gathers the scenes that can be loaded and starts a run on them. One list, the shell's two scenes
 * followed by the catalogue's, feeds the registration, the plain names and the choices for the
 * command line, so all three agree in content and order. The constructor registers the scenes
 * before Boot or Open can load one, and booted_ makes a second Boot do nothing.
 */
#include "app/app.h"

#include "app/catalogue.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "services/analytics/analytics_manager.h"
#include "shell/boot_scene.h"
#include "shell/menu/menu_scene.h"
#include "shell/scene_names.h"

namespace kk {

namespace {

constexpr int kLongestBootFrames = 30;

/// The shell's own scenes, then the games that have one.
std::vector<CatalogueEntry> LoadableScenes() {
  // Boot loads index 0, so the boot scene has to stay first.
  std::vector<CatalogueEntry> all{{.name = shell::kBootScene, .build = shell::BuildBootScene},
                                  {.name = shell::kMenuScene, .build = shell::BuildMenuScene}};
  std::ranges::copy_if(BuiltInScenes(), std::back_inserter(all),
                       [](const CatalogueEntry& entry) { return entry.listing != Listing::Embedded; });
  return all;
}

}  // namespace

std::vector<std::string> App::SceneNames() {
  std::vector<std::string> names;
  for (const CatalogueEntry& entry : LoadableScenes()) names.emplace_back(entry.name);
  return names;
}

std::vector<SceneChoice> App::Scenes() {
  std::vector<SceneChoice> scenes;
  for (const CatalogueEntry& entry : LoadableScenes()) {
    // An untitled scene is never on a tile, whatever its listing.
    scenes.push_back({std::string(entry.name), std::string(entry.title),
                      !entry.title.empty() && entry.listing != Listing::Inner});
  }
  return scenes;
}

App::App(EngineOptions options, IVec2 displaySize) : engine_(std::move(options)) {
  screen::Fit(displaySize);
  Catalogue() = BuiltInScenes();
  for (const CatalogueEntry& entry : LoadableScenes()) scenes::Register(std::string(entry.name), entry.build);
}

void App::Boot() {
  if (std::exchange(booted_, true)) return;
  scenes::Load(0);
  Step();
}

bool App::Open(std::string_view scene) {
  // An unknown name is turned down before anything boots.
  if (!scenes::Exists(scene)) return false;
  if (!booted_) {
    // Boot has already run one step, so at most 31 pass before the scene loads, with analytics
    // ready or not.
    Boot();
    // A player never reaches a game before analytics is ready, so its first events are not lost here either.
    for (int i = 0; i < kLongestBootFrames && !AnalyticsManager::FirebaseInitialized; ++i) Step();
  }
  scenes::Load(scene);
  Step();
  return true;
}

std::string Format(const LogRecord& record) {
  return fmt::format("[{}] {} {}", record.frame, record.channel, record.text);
}

}  // namespace kk
