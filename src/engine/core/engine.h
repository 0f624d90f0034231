#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/core/log.h"

namespace kk {

struct EngineOptions {
  std::filesystem::path assetFolder;
  std::filesystem::path dataFolder;  ///< Empty: nothing is kept.
  std::uint64_t seed = 1;
  LogSink logSink;
};

/// One run of the app. There is at most one at a time, and each starts from nothing but the data folder.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  /// Sends OnQuit, destroys every object, and ends the systems.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Runs the logic of one frame, a sixtieth of a second. It draws nothing.
  void Step();
};

/// Where the app keeps what must survive a restart.
const std::filesystem::path& DataFolder();

/// The app's standing with the device. Changing it tells the components, and then the systems.
namespace lifecycle {

bool IsPaused();
void SetPaused(bool paused);
bool IsFocused();
void SetFocused(bool focused);

/// True from OnQuit on, so that an OnDisable can tell the end of the app from the end of a scene.
bool IsQuitting();

}  // namespace lifecycle
}  // namespace kk
