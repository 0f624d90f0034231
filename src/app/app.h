#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/scene_search.h"
#include "engine/core/engine.h"
#include "engine/math/vector.h"

namespace kk {

/// One run of Knickknack: the engine with every scene registered. It knows nothing of windows or
/// clocks, so that the program and the play-test driver run exactly the same thing.
class App {
 public:
  App(EngineOptions options, IVec2 displaySize);

  /// Every scene, by build index. Needs no running app.
  static std::vector<std::string> SceneNames();
  /// The same, with the titles that the menu shows.
  static std::vector<SceneChoice> Scenes();

  /// Opens the boot scene, which starts the services and leads on to the menu. Only the first call counts.
  void Boot();
  /// Boots, then goes straight to a scene. False if there is none of that name.
  [[nodiscard]] bool Open(std::string_view scene);

  /// Runs the logic of one frame.
  void Step() { engine_.Step(); }

 private:
  Engine engine_;
  bool booted_ = false;
};

/// As the programs print it: frame, channel, text.
std::string Format(const LogRecord& record);

}  // namespace kk
