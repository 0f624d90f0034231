/*
 * Turns the command line into one of two actions, listing the scenes or playing in a window. The
 * options land in Flags, which the helpers turn into a window size, engine options and a scene
 * name. Helpers report trouble by throwing, and main prints the text after "knickknack: " and
 * returns failure. Play therefore does its checks of the scene name, the assets and the data
 * folder before it opens the window.
 */
#include <fmt/ranges.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <random>
#include <regex>

#include "app/asset_check.h"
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

// A field keeps its default when its option is absent. Empty text or an empty path is read as "not
// given", so the later code tests for that and needs no separate marks.
struct Flags {
  std::string scene;
  std::filesystem::path data;
  std::string size;
  bool verbose = false;
  bool listScenes = false;
};

std::optional<platform::Size> WindowSize(const Flags& flags) {
  if (flags.size.empty()) return std::nullopt;
  // Throws on a malformed size, which main reports like other errors.
  const IVec2 size = ParseDisplaySize(flags.size);
  return platform::Size{size.x, size.y};
}

std::string Lowered(std::string text) {
  // The cast matters: tolower is undefined for negative values, which a plain char can hold.
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

/// A folder that was asked for must keep what is played, or the player would lose it unawares.
void CheckDataFolder(const std::filesystem::path& folder) {
  // Builds the exception but leaves the throwing to the caller, so that each refusal reads alike.
  const auto refuse = [&](const std::string& why) {
    return std::runtime_error(fmt::format("cannot keep progress in {}: {}", folder.string(), why));
  };
  std::error_code error;
  // A folder that already exists is no error here.
  std::filesystem::create_directories(folder, error);
  if (error) throw refuse(Lowered(error.message()));
  const std::filesystem::path probe = folder / ".knickknack-write-test";
  // The temporary stream is destroyed at the end of this statement, so the file is closed before
  // it is removed.
  const bool written = static_cast<bool>(std::ofstream(probe) << "knickknack");
  // The outcome of the removal is ignored; only `written` decides whether the folder is refused.
  std::filesystem::remove(probe, error);
  if (!written) throw refuse("it cannot be written");
}

EngineOptions OptionsFrom(const Flags& flags) {
  // A fresh seed on each run.
  EngineOptions options{.assetFolder = platform::AssetFolder(),
                        .dataFolder = flags.data.empty() ? platform::UserDataFolder() : flags.data,
                        .seed = std::random_device()()};
  if (options.dataFolder.empty()) LogWarning("There is no folder to save in; progress will not be kept");
  if (flags.verbose) {
    options.logSink = [](const LogRecord& record) { fmt::print(stderr, "{}\n", Format(record)); };
  }
  return options;
}

std::string Described(const SceneChoice& scene) {
  // A title equal to the name would only repeat it, so it is left out.
  const bool titled = !scene.title.empty() && scene.title != scene.name;
  return titled ? fmt::format("\"{}\" ({})", scene.name, scene.title) : fmt::format("\"{}\"", scene.name);
}

/// The name of the scene that `--scene` asked for, by its name or its title.
std::string SceneNamed(const std::string& word) {
  const std::vector<SceneChoice> scenes = App::Scenes();
  // The word may be a title or differ in case; what is returned is the exact name that the scene
  // is registered under.
  if (const std::optional<std::string> name = FindScene(scenes, word)) return *name;
  std::string message = fmt::format("there is no scene named \"{}\"", word);
  std::vector<std::string> nearest;
  for (const SceneChoice& scene : NearestScenes(scenes, word, 3)) nearest.push_back(Described(scene));
  if (!nearest.empty()) message += fmt::format("; nearest: {}", fmt::join(nearest, ", "));
  throw std::runtime_error(message + "; --list-scenes lists them all");
}

void ListScenes() {
  const std::vector<SceneChoice> scenes = App::Scenes();
  size_t width = 0;
  for (const SceneChoice& scene : scenes) width = std::max(width, scene.name.size());
  for (const SceneChoice& scene : scenes) {
    if (scene.title.empty()) {
      fmt::print("{}\n", scene.name);
    } else {
      // The inner braces take the width from the next argument. If the longest name has 12
      // letters, each title starts in column 15.
      fmt::print("{:<{}}  {}\n", scene.name, width, scene.title);
    }
  }
}

void Play(const Flags& flags) {
  // Before the window and the sound, so that the mistake is all that is said.
  const std::string scene = flags.scene.empty() ? "" : SceneNamed(flags.scene);
  if (const std::optional<std::string> trouble = AssetTrouble(platform::AssetFolder())) {
    throw std::runtime_error(*trouble);
  }
  // Only a folder given with --data is probed; the default one is not.
  if (!flags.data.empty()) CheckDataFolder(flags.data);
  platform::Window window("Knickknack", WindowSize(flags));
  // The app needs the size of the window's viewport, so the window has to exist first.
  App app(OptionsFrom(flags), {window.viewport().width, window.viewport().height});
  device::UseRealDevice();
  audio::OpenDevice();
  app.Boot();
  // SceneNamed drew the name from the same list that App registers, so the result can be dropped.
  if (!scene.empty()) std::ignore = app.Open(scene);
  RunInWindow(app, window);
}

/// What was wrong with the command line, in a few words.
std::string Wording(const CLI::ParseError& error, const CLI::App& parser) {
  if (dynamic_cast<const CLI::ExtrasError*>(&error) && !parser.remaining().empty()) {
    return fmt::format("\"{}\" is not an option", parser.remaining().front());
  }
  const std::string what = error.what();
  std::smatch parts;
  // For example, "--size: 1 required WxH missing" becomes "--size needs a WxH".
  if (std::regex_match(what, parts, std::regex(R"((-\S+): \d+ required (\S+) missing)"))) {
    return fmt::format("{} needs a {}", parts[1].str(), parts[2].str());
  }
  // Lowered, as the text follows "knickknack: " on the same line.
  return what.empty() ? what
                      : static_cast<char>(std::tolower(static_cast<unsigned char>(what[0]))) + what.substr(1);
}

}  // namespace

int main(int argc, char** argv) {
  Flags flags;
  CLI::App parser("Knickknack: a pocketful of calming toys and small games.");
  parser.add_option("--scene", flags.scene, "Go straight to this scene, by its name or its title")
      ->type_name("NAME");
  parser.add_flag("--list-scenes", flags.listScenes, "Print the name and title of every scene, and stop");
  parser.add_option("--data", flags.data, "Keep progress here, not in your data folder")->type_name("DIR");
  parser.add_option("--size", flags.size, "The window's size, such as 540x960")->type_name("WxH");
  parser.add_flag("--verbose", flags.verbose, "Print every log line, sound and event");
  parser.footer(kControls);
  try {
    parser.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // A request for help also arrives as a ParseError, but with the success code; exit then prints
    // the help and returns 0.
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return parser.exit(error);
    fmt::print(stderr, "knickknack: {}; try --help\n", Wording(error, parser));
    return EXIT_FAILURE;
  }

  try {
    if (flags.listScenes) {
      ListScenes();
    } else {
      Play(flags);
    }
  } catch (const std::exception& error) {
    fmt::print(stderr, "knickknack: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
