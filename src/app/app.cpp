#include "app/app.h"

#include "app/catalogue.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"

namespace kk {

App::App(EngineOptions options, IVec2 displaySize) : engine_(std::move(options)) {
  screen::Fit(displaySize);
  Catalogue() = BuiltInScenes();
  scenes::Register("Boot", [](Scene&) {});
  for (const CatalogueEntry& entry : Catalogue()) {
    if (entry.listing != Listing::Embedded) scenes::Register(std::string(entry.name), entry.build);
  }
}

void App::Boot() {
  if (std::exchange(booted_, true)) return;
  scenes::Load(0);
  Step();
}

bool App::Open(std::string_view scene) {
  if (!scenes::Exists(scene)) return false;
  Boot();
  scenes::Load(scene);
  Step();
  return true;
}

}  // namespace kk
