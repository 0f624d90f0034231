// Runs build/knickknack itself, as a player's shell would.

#include <gmock/gmock.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/app.h"
#include "platform/system.h"
#include "playtest/process.h"
#include "support/play_test.h"

namespace kk {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

struct Outcome {
  // The raw status from waitpid, to be read through ExitCode. It stays -1 if no child was started,
  // which ExitCode also reports as -1.
  int status = -1;
  std::string output;
};

// The program is expected beside the asset folder, so the tests find it whatever folder they are
// started from.
const std::filesystem::path kProgram = platform::AssetFolder().parent_path() / "knickknack";

/// Runs the app from the root folder with `setup` before it, and kills it once it has printed `until`, or
/// after half a minute.
Outcome Program(const std::string& setup, const std::string& arguments, const std::string& until = "",
                const std::filesystem::path& program = kProgram) {
  // With exec the program takes over the shell's process, so the pid that is killed and waited for
  // below is the program's own. The setup is either an assignment in front of exec or a command
  // that ends in its own semicolon.
  const std::string command = fmt::format("{} exec '{}' {} 2>&1", setup, program.string(), arguments);
  int ends[2];
  if (pipe(ends) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    // The shell inherits this as its standard output, and the 2>&1 in the command sends errors
    // down the same pipe.
    dup2(ends[1], STDOUT_FILENO);
    close(ends[0]);
    if (chdir("/") == 0) execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
    // Reached when chdir or execl fails. _exit leaves out the exit handlers and buffered output
    // that the child copied from the test process.
    _exit(127);
  }
  // While the parent held a writing end, read would never report the end of the output, and each
  // run would last until the deadline.
  close(ends[1]);
  Outcome run;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  pollfd reading{ends[0], POLLIN, 0};
  for (char chunk[4096];;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // poll gets only the time still left, so a program that keeps printing cannot push the
    // deadline back. A result of 0 is a timeout and -1 an error; both end the reading.
    if (left.count() <= 0 || poll(&reading, 1, static_cast<int>(left.count())) <= 0) break;
    const ssize_t got = read(ends[0], chunk, sizeof chunk);
    if (got <= 0) break;
    run.output.append(chunk, got);
    // The whole output is searched, not just the new chunk, because the text may be split between
    // two reads.
    if (!until.empty() && run.output.find(until) != std::string::npos) break;
  }
  // A program that has already exited keeps its own status until waitpid collects it, so the
  // signal matters only to one still running. waitpid then cannot block for long and leaves no
  // zombie behind.
  kill(child, SIGKILL);
  waitpid(child, &run.status, 0);
  close(ends[0]);
  return run;
}

// A run ended by a signal gives -1, so one that was killed at the deadline cannot pass for an exit
// with 0 or 1.
int ExitCode(const Outcome& run) { return WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1; }

// Counts line ends: a last line without one is not counted.
int Lines(const std::string& text) { return static_cast<int>(std::ranges::count(text, '\n')); }

constexpr char kNoDisplay[] = "unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER;";
constexpr char kOffscreen[] = "SDL_VIDEODRIVER=offscreen";

TEST(Program, HelpNamesEveryFlag) {
  const Outcome run = Program("", "--help");
  EXPECT_EQ(ExitCode(run), 0);
  EXPECT_THAT(run.output, AllOf(HasSubstr("--scene NAME"), HasSubstr("--data DIR"), HasSubstr("--size WxH")));
}

TEST(Program, WhatCannotStartSaysWhyInOneLineAndFails) {
  const playtest::TemporaryFolder data;
  const std::string keep = fmt::format("--data '{}'", data.path().string());
  const struct {
    const char* setup;
    std::string arguments;
    const char* reason;
  } cases[] = {
      {kNoDisplay, keep, "cannot open an OpenGL ES 3.0 window"},
      {"SDL_VIDEODRIVER=dummy", keep, "cannot open an OpenGL ES 3.0 window"},
      {kOffscreen, keep + " --size 5x5", "\"5x5\" is not a size"},
      {kOffscreen, keep + " --scene 'Nowhere'", "there is no scene named \"Nowhere\""},
      {kOffscreen, keep + " --scene 'Nowhere'", "--list-scenes lists them all"},
      {kOffscreen, keep + " --fullscreen", "\"--fullscreen\" is not an option"},
      {kOffscreen, keep + " --scene", "--scene needs a NAME"},
      {kOffscreen, keep + " --size", "--size needs a WxH"},
      {kOffscreen, fmt::format("--data '{}'", (data.path() / "store.db/data").string()),
       "cannot keep progress in"},
  };
  // A file where the folder should be.
  std::ofstream(data.path() / "store.db") << "not a folder";
  // The file has to exist by now, not when the table is built, since the table only puts strings
  // together. "store.db/data" cannot be made as long as "store.db" is a file.
  for (const auto& [setup, arguments, reason] : cases) {
    const Outcome run = Program(setup, arguments);
    EXPECT_EQ(ExitCode(run), 1) << arguments;
    EXPECT_EQ(Lines(run.output), 1) << run.output;
    EXPECT_THAT(run.output, AllOf(testing::StartsWith("knickknack: "), HasSubstr(reason)));
  }
}

TEST(Program, AnAssetFolderThatCannotCarryTheAppSaysWhyInOneLineAndFails) {
  namespace fs = std::filesystem;
  const fs::path real = platform::AssetFolder();
  // Mirrors the real assets as links, leaving out one file. The iterator gives a folder before
  // what is in it, so the parent of each link is there in time; the missing file's own folder is
  // made as well.
  const auto linkAllBut = [&](const fs::path& assets, const std::string& left) {
    fs::create_directories(assets / fs::path(left).parent_path());
    for (const auto& entry : fs::recursive_directory_iterator(real)) {
      const fs::path name = entry.path().lexically_relative(real);
      if (entry.is_regular_file() && name != left) fs::create_symlink(entry.path(), assets / name);
      if (entry.is_directory()) fs::create_directories(assets / name);
    }
  };
  const struct {
    const char* state;
    std::function<void(const fs::path&)> fill;
    const char* reason;
  } cases[] = {
      {"empty", [](const fs::path&) {}, "were never baked"},
      {"only the list of files", [&](const fs::path& a) { fs::copy(real / ".manifest.json", a); },
       "without \"fonts/medium.ttf\""},
      {"one sound short", [&](const fs::path& a) { linkAllBut(a, "shell/favourite.wav"); },
       "without \"shell/favourite.wav\""},
  };
  for (const auto& [state, fill, reason] : cases) {
    const playtest::TemporaryFolder beside;
    // The copy has an asset folder of its own beside it, which each case fills as it likes without
    // touching the real one.
    fs::copy(kProgram, beside.path() / "knickknack");
    fs::create_directory(beside.path() / "assets");
    fill(beside.path() / "assets");
    const Outcome run = Program(kOffscreen, fmt::format("--data '{}'", (beside.path() / "data").string()), "",
                                beside.path() / "knickknack");
    EXPECT_EQ(ExitCode(run), 1) << state;
    EXPECT_EQ(Lines(run.output), 1) << run.output;
    EXPECT_THAT(run.output, AllOf(HasSubstr("knickknack: the assets at "), HasSubstr(reason))) << state;
  }
}

TEST(Program, ListsEverySceneWithItsTitleAndOpensOneByEither) {
  const Outcome list = Program(kNoDisplay, "--list-scenes");
  EXPECT_EQ(ExitCode(list), 0);
  const std::vector<SceneChoice> scenes = App::Scenes();
  // One line a scene, in the order of App::Scenes(): the loop below pairs them by position.
  EXPECT_EQ(Lines(list.output), std::ssize(scenes));
  std::istringstream lines(list.output);
  for (const SceneChoice& scene : scenes) {
    std::string line;
    std::getline(lines, line);
    EXPECT_TRUE(line.starts_with(scene.name)) << line;
    // The titles stand in a column.
    if (!scene.title.empty()) {
      // The two spaces also prove that a gap is left between the name and its title.
      EXPECT_TRUE(line.ends_with("  " + scene.title)) << line;
    }
  }

  // The first tile's title, as a person might type it.
  const auto tile = std::ranges::find(scenes, true, &SceneChoice::onATile);
  // Stops the test here, since the end iterator must not be dereferenced below.
  ASSERT_NE(tile, scenes.end());
  std::string typed = tile->title;
  for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const playtest::TemporaryFolder data;
  const std::string opened = "scene " + tile->name;
  // The run is stopped as soon as the scene's name is logged. If that never comes, Program returns
  // what was printed by the exit or the deadline, and the check below fails.
  const Outcome run = Program(
      kOffscreen,
      fmt::format("--verbose --size 540x960 --scene '{}' --data '{}'", typed, data.path().string()), opened);
  EXPECT_THAT(run.output, HasSubstr(opened));
}

TEST(Program, FindsItsAssetsFromAnyFolderAndPlaysWithoutASoundCard) {
  const playtest::TemporaryFolder data;
  const std::string game = FirstGame();
  // Stopping at the first frame means a kill, so the exit code says nothing here; the checks go by
  // what was printed up to then.
  const Outcome run =
      Program(kOffscreen,
              fmt::format("--verbose --size 540x960 --scene '{}' --data '{}'", game, data.path().string()),
              "app first frame");
  EXPECT_THAT(run.output, HasSubstr("scene " + game));
  // The music starts with every run, whichever games the build has.
  EXPECT_THAT(run.output, HasSubstr("sound kit/music"));
  EXPECT_THAT(run.output, Not(HasSubstr("] fault")));
  // Whether or not this machine has a sound card, the sound libraries keep their complaints to themselves.
  EXPECT_THAT(run.output, AllOf(Not(HasSubstr("ALSA")), Not(HasSubstr("AL lib"))));
  // Shows that --data was followed: the store was created in the folder given.
  EXPECT_TRUE(std::filesystem::exists(data.path() / "store.db"));
}

}  // namespace
}  // namespace kk
