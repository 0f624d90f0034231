#include <CLI/CLI.hpp>
#include <random>

#include "app/display_size.h"
#include "app/window_loop.h"
#include "engine/audio/audio.h"
#include "engine/device/simulated_device.h"
#include "platform/system.h"

namespace {

using namespace kk;

constexpr char kControls[] =
    "The mouse is a finger; Ctrl or Alt adds a mirrored second one.\n"
    "The arrow keys tilt the phone, and Escape is its back key.";

struct Flags {
  std::string scene;
  std::filesystem::path data;
  std::string size;
  bool verbose = false;
};

std::optional<platform::Size> WindowSize(const Flags& flags) {
  if (flags.size.empty()) return std::nullopt;
  const IVec2 size = ParseDisplaySize(flags.size);
  return platform::Size{size.x, size.y};
}

EngineOptions OptionsFrom(const Flags& flags) {
  EngineOptions options{.assetFolder = platform::AssetFolder(),
                        .dataFolder = flags.data.empty() ? platform::UserDataFolder() : flags.data,
                        .seed = std::random_device()()};
  if (!std::filesystem::is_directory(options.assetFolder)) {
    throw std::runtime_error(fmt::format("the assets are not at {}", options.assetFolder.string()));
  }
  if (options.dataFolder.empty()) LogWarning("There is no folder to save in; progress will not be kept");
  if (flags.verbose) {
    options.logSink = [](const LogRecord& record) { fmt::print(stderr, "{}\n", Format(record)); };
  }
  return options;
}

void Play(const Flags& flags) {
  // Before the window and the sound, so that the mistake is all that is said.
  const std::vector<std::string> scenes = App::SceneNames();
  if (!flags.scene.empty() && std::ranges::find(scenes, flags.scene) == scenes.end()) {
    throw std::runtime_error(fmt::format("there is no scene named \"{}\"", flags.scene));
  }
  platform::Window window("Knickknack", WindowSize(flags));
  App app(OptionsFrom(flags), {window.viewport().width, window.viewport().height});
  device::UseRealDevice();
  audio::OpenDevice();
  app.Boot();
  if (!flags.scene.empty()) std::ignore = app.Open(flags.scene);
  RunInWindow(app, window);
}

}  // namespace

int main(int argc, char** argv) {
  Flags flags;
  CLI::App parser("Knickknack: a pocketful of calming toys and small games.");
  parser.add_option("--scene", flags.scene, "Go straight to this scene")->type_name("NAME");
  parser.add_option("--data", flags.data, "Keep progress here, not in your data folder")->type_name("DIR");
  parser.add_option("--size", flags.size, "The window's size, such as 540x960")->type_name("WxH");
  parser.add_flag("--verbose", flags.verbose, "Print every log line, sound and event");
  parser.footer(kControls);
  CLI11_PARSE(parser, argc, argv);

  try {
    Play(flags);
  } catch (const std::exception& error) {
    fmt::print(stderr, "knickknack: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
