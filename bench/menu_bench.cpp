// The menu of a full app, 130 tiles, and of four times as many, flung up and down by a finger. Every frame
// is stepped and drawn, and the figures are those of single frames. The two rows should differ little:
// a tile out of view costs next to nothing.

#include <benchmark/benchmark.h>

#include "playtest/driver.h"
#include "shell/catalogue.h"
#include "shell/scene_names.h"
#include "stopwatch.h"

namespace kk::bench {
namespace {

void FillCatalogue(int tiles) {
  const CatalogueEntry model = Catalogue().front();
  static std::vector<std::string> names;
  names.clear();
  for (int i = 0; i < tiles; ++i) names.push_back(fmt::format("Toy {}", i));
  Catalogue().clear();
  for (const std::string& name : names)
    Catalogue().push_back({Listing::Tile, name, name, model.icon, model.build});
}

void MenuScrolls(benchmark::State& state) {
  playtest::Driver driver;
  FillCatalogue(static_cast<int>(state.range(0)));
  driver.Boot();
  driver.WaitForScene(shell::kMenuScene);
  driver.Wait(3.5s);

  // How far the list travels, so that a scroll that stops working shows here.
  Node& content = playtest::Find("Main Panel/Content");
  const float rest = playtest::ScreenRectOf(content).center().y;
  float travel = 0;

  std::vector<double> logic, whole;
  driver.runFrame = [&](App& app) {
    const double logicMs = Milliseconds([&] { app.Step(); });
    travel = std::max(travel, std::abs(playtest::ScreenRectOf(content).center().y - rest));
    logic.push_back(logicMs);
    whole.push_back(logicMs + Milliseconds([&] { driver.Draw(); }));
  };
  for (auto _ : state) {
    driver.Drag(Vec2(540, 500), Vec2(540, 1500), 0.2s);
    driver.Wait(0.8s);
    driver.Drag(Vec2(540, 500), Vec2(540, 1500), 0.2s);
    driver.Wait(0.8s);
    driver.Drag(Vec2(540, 1500), Vec2(540, 500), 0.2s);
    driver.Wait(0.8s);
    driver.Drag(Vec2(540, 1500), Vec2(540, 500), 0.2s);
    driver.Wait(0.8s);
  }
  driver.runFrame = &App::Step;
  // A return to the menu builds all its tiles again.
  const double openMs = Milliseconds([&] {
    driver.Open(shell::kMenuScene);
    driver.Draw();
  });
  if (const auto faults = driver.TakeFaults(); !faults.empty()) state.SkipWithError(faults.front().c_str());

  state.counters["open_ms"] = openMs;
  state.counters["travel_px"] = travel;
  state.counters["frames"] = static_cast<double>(whole.size());
  state.counters["logic_p50_ms"] = Percentile(logic, 50);
  state.counters["logic_p99_ms"] = Percentile(logic, 99);
  state.counters["frame_p50_ms"] = Percentile(whole, 50);
  state.counters["frame_p99_ms"] = Percentile(whole, 99);
}
BENCHMARK(MenuScrolls)->ArgName("tiles")->Arg(130)->Arg(520)->Iterations(6)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench
