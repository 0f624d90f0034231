#include "scene_table.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "app/catalogue.h"
#include "playtest/inspect.h"
#include "playtest/monkey.h"
#include "sdk/local/cards.h"
#include "shell/catalogue.h"
#include "shell/scene_names.h"
#include "stopwatch.h"

namespace kk::bench {
namespace {

constexpr Seconds kPlayTime = 12s;
/// Rows of games that live inside the menu are named after the menu and the game's title.
constexpr std::string_view kEmbeddedPrefix = "NewSelectionMenu > ";
// Drawing every frame of every scene in software would take a quarter of an hour.
constexpr int kFramesPerDraw = 12;

struct Figures {
  double openMs;
  double logicMs;
  double frameMs;
  double drawCalls;
  double peakMb;
};

constexpr Figures kTargets{.openMs = 150, .logicMs = 2, .frameMs = 16, .drawCalls = 60, .peakMb = 300};

Figures Measure(playtest::Driver& driver, const std::string& scene) {
  driver.Boot();
  driver.Draw();

  Figures figures{};
  figures.openMs = Milliseconds([&] {
    driver.Open(scene);
    driver.Draw();
  });

  std::vector<double> logic, whole;
  driver.runFrame = [&](App& app) {
    const float age = timing::SinceSceneLoad();
    const double logicMs = Milliseconds([&] { app.Step(); });
    const bool loaded = timing::SinceSceneLoad() < age || timing::SinceSceneLoad() == 0;
    if (loaded || driver.SceneName() != scene) return;
    logic.push_back(logicMs);
    if (logic.size() % kFramesPerDraw != 1) return;
    whole.push_back(logicMs + Milliseconds([&] {
                      figures.drawCalls = std::max<double>(figures.drawCalls, driver.Draw());
                    }));
  };
  playtest::Monkey(driver, 1).Play(kPlayTime);
  driver.runFrame = &App::Step;

  figures.logicMs = Percentile(logic, 99);
  figures.frameMs = Percentile(whole, 50);
  figures.peakMb = playtest::PeakResidentMegabytes();
  return figures;
}

/// A game that lives inside the menu shows while the menu's own canvas is hidden.
bool EmbeddedShowing(playtest::Driver& driver) {
  return driver.SceneName() == shell::kMenuScene && !playtest::IsShowing("Menu Canvas");
}

/// Taps the game's tile in the menu, waits out the loading bar and its ad, and says whether it came.
bool EnterEmbedded(playtest::Driver& driver, std::string_view title) {
  if (driver.SceneName() != shell::kMenuScene) driver.Open(shell::kMenuScene);
  if (!driver.WaitUntil([] { return playtest::IsShowing("Menu Canvas") && !playtest::IsShowing("Loading"); },
                        20s))
    return false;
  const std::string tile = fmt::format("Main Panel/Content/{}", title);
  driver.ScrollTo(tile);
  driver.Tap(tile);
  for (int tries = 0; tries < 2 && driver.WaitUntil(sdk::AdCardOnScreen, 2s); ++tries) {
    driver.Tap(fmt::format("{}/Close", sdk::kAdCardName));
  }
  return driver.WaitUntil([&] { return EmbeddedShowing(driver) && !playtest::IsShowing("Loading"); }, 6s);
}

/// The same figures for a game inside the menu: opening runs from the tap on its tile, and frames count only
/// while the game shows. When the monkey leaves it, the tile is tapped again.
Figures MeasureEmbedded(playtest::Driver& driver, std::string_view title) {
  driver.Boot();
  driver.Open(shell::kMenuScene);
  driver.Draw();

  Figures figures{};
  bool entered = false;
  figures.openMs = Milliseconds([&] {
    entered = EnterEmbedded(driver, title);
    driver.Draw();
  });
  if (!entered) throw std::runtime_error(fmt::format("{} did not open from its tile", title));

  std::vector<double> logic, whole;
  driver.runFrame = [&](App& app) {
    const double logicMs = Milliseconds([&] { app.Step(); });
    if (!EmbeddedShowing(driver)) return;
    logic.push_back(logicMs);
    if (logic.size() % kFramesPerDraw != 1) return;
    whole.push_back(logicMs + Milliseconds([&] {
                      figures.drawCalls = std::max<double>(figures.drawCalls, driver.Draw());
                    }));
  };
  playtest::Monkey monkey(driver, 1);
  const auto counted = [&] { return logic.size(); };
  for (int round = 0; round < 40 && counted() < 60 * 12; ++round) {
    if (!EmbeddedShowing(driver) && !EnterEmbedded(driver, title)) break;
    monkey.Play(1s);
  }
  driver.runFrame = &App::Step;

  figures.logicMs = Percentile(logic, 99);
  figures.frameMs = Percentile(whole, 50);
  figures.peakMb = playtest::PeakResidentMegabytes();
  return figures;
}

void PrintRow(std::string_view name, const Figures& figures) {
  const auto cell = [&](double Figures::*field, int decimals) {
    return fmt::format("{:11.{}f}{}", figures.*field, decimals, figures.*field > kTargets.*field ? '!' : ' ');
  };
  fmt::print("{:34}{}{}{}{}{}\n", name, cell(&Figures::openMs, 0), cell(&Figures::logicMs, 2),
             cell(&Figures::frameMs, 1), cell(&Figures::drawCalls, 0), cell(&Figures::peakMb, 0));
}

bool PrintScene(const std::string& scene) {
  playtest::Driver driver;
  if (scene.starts_with(kEmbeddedPrefix)) {
    const std::string_view title = std::string_view(scene).substr(kEmbeddedPrefix.size());
    PrintRow(scene, MeasureEmbedded(driver, title));
  } else {
    PrintRow(scene, Measure(driver, scene));
  }
  return driver.TakeFaults().empty();
}

// So that the peak memory and the cold caches are this scene's own.
bool PrintSceneInOwnProcess(const std::string& scene) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    const bool sound = PrintScene(scene);
    std::fflush(stdout);
    _exit(sound ? EXIT_SUCCESS : EXIT_FAILURE);
  }
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && status == 0) return true;
  fmt::print("{:34} FAILED: play it with build/playtest to see why\n", scene);
  return false;
}

}  // namespace

bool PrintSceneTable(std::string_view filter) {
  std::vector<std::string> scenes = App::SceneNames();
  for (const CatalogueEntry& entry : BuiltInScenes()) {
    if (entry.listing == Listing::Embedded)
      scenes.push_back(fmt::format("{}{}", kEmbeddedPrefix, entry.title));
  }
  std::erase_if(scenes, [&](const std::string& name) { return name.find(filter) == name.npos; });
  if (scenes.empty()) {
    fmt::print(stderr, "No scene's name contains \"{}\"\n", filter);
    return false;
  }

  fmt::print("{:34}{:>11} {:>11} {:>11} {:>11} {:>11}\n", "scene (! misses its target)", "open_ms",
             "logic_p99", "frame_ms", "draw_calls", "peak_mb");
  PrintRow("(target)", kTargets);
  return std::ranges::count_if(scenes, PrintSceneInOwnProcess) == std::ssize(scenes);
}

}  // namespace kk::bench
