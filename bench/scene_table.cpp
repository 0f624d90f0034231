#include "scene_table.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "playtest/monkey.h"
#include "stopwatch.h"

namespace kk::bench {
namespace {

constexpr Seconds kPlayTime = 12s;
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

void PrintRow(std::string_view name, const Figures& figures) {
  const auto cell = [&](double Figures::*field, int decimals) {
    return fmt::format("{:11.{}f}{}", figures.*field, decimals, figures.*field > kTargets.*field ? '!' : ' ');
  };
  fmt::print("{:34}{}{}{}{}{}\n", name, cell(&Figures::openMs, 0), cell(&Figures::logicMs, 2),
             cell(&Figures::frameMs, 1), cell(&Figures::drawCalls, 0), cell(&Figures::peakMb, 0));
}

bool PrintScene(const std::string& scene) {
  playtest::Driver driver;
  PrintRow(scene, Measure(driver, scene));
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
