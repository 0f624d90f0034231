// The drawing toys while they are drawn on: a finger scribbles loops and lifts every second, so that the
// strokes pile up as the figures are taken. The logic of every frame is timed, and every twelfth frame is
// also drawn, at 540x960.

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "playtest/driver.h"
#include "stopwatch.h"

namespace kk::bench {
namespace {

constexpr int kFramesPerDraw = 12;

/// Opens `scene`, gets it ready, and plays `round` once for each iteration, timing its frames. `round`
/// returns how many strokes or taps it made.
void TimeWhileDrawing(benchmark::State& state, const std::string& scene,
                      const std::function<void(playtest::Driver&)>& setUp,
                      const std::function<int(playtest::Driver&)>& round) {
  if (std::ranges::count(App::SceneNames(), scene) == 0) {
    state.SkipWithError("this build leaves the scene out");
    return;
  }
  playtest::Driver driver;
  driver.Boot();
  // The scene's first picture, with all that it decodes, belongs to its opening, as in the scenes' table:
  // drawn inside the timed frames, it would be their slowest by far.
  driver.Open(scene);
  driver.Draw();
  setUp(driver);
  driver.Draw();

  std::vector<double> logic, whole;
  double drawCalls = 0;
  driver.runFrame = [&](App& app) {
    logic.push_back(Milliseconds([&] { app.Step(); }));
    if (logic.size() % kFramesPerDraw != 1) return;
    whole.push_back(logic.back() +
                    Milliseconds([&] { drawCalls = std::max<double>(drawCalls, driver.Draw()); }));
  };
  int made = 0;
  for (auto _ : state) made += round(driver);
  driver.runFrame = &App::Step;
  if (const auto faults = driver.TakeFaults(); !faults.empty()) state.SkipWithError(faults.front().c_str());

  state.counters["strokes"] = made;
  state.counters["logic_p99_ms"] = Percentile(logic, 99);
  state.counters["frame_p50_ms"] = Percentile(whole, 50);
  state.counters["frame_max_ms"] = Percentile(whole, 100);
  state.counters["draw_calls"] = drawCalls;
}

/// Five strokes of a second each, looping about `centre`, each taken up at `grip`.
std::function<int(playtest::Driver&)> Scribbles(playtest::Target grip, Vec2 centre, float reach) {
  return [grip, centre, reach, frame = 0](playtest::Driver& driver) mutable {
    for (int stroke = 0; stroke < 5; ++stroke) {
      driver.Down(0, grip);
      for (int step = 0; step < 60; ++step, ++frame) {
        const float t = static_cast<float>(frame);
        driver.Move(
            0, centre + reach * Vec2(std::cos(0.21f * t) + 0.3f * std::cos(0.05f * t), std::sin(0.37f * t)));
      }
      driver.Up(0);
    }
    return 5;
  };
}

void ScratchPadWhileScratching(benchmark::State& state) {
  TimeWhileDrawing(
      state, "13 Scratchpad",
      [](playtest::Driver& driver) {
        driver.Tap("Pad Navy");
        driver.Wait(0.6s);
      },
      Scribbles("Stylus", {540, 1050}, 300));
}
BENCHMARK(ScratchPadWhileScratching)->Iterations(8)->Unit(benchmark::kMillisecond);

void SketchPadWhileDrawing(benchmark::State& state) {
  TimeWhileDrawing(
      state, "Paint", [](playtest::Driver& driver) { driver.Wait(2.6s); },
      Scribbles(Vec2(540, 1000), {540, 1000}, 330));
}
BENCHMARK(SketchPadWhileDrawing)->Iterations(8)->Unit(benchmark::kMillisecond);

// Its squares are painted by taps, with a new colour every twentieth.
void PixelColouringWhileTapping(benchmark::State& state) {
  TimeWhileDrawing(
      state, "PixelArtSimple", [](playtest::Driver& driver) { driver.Wait(2.6s); },
      [tap = 0](playtest::Driver& driver) mutable {
        for (int i = 0; i < 60; ++i, ++tap) {
          if (tap % 20 == 0) driver.Tap(fmt::format("Colour {}", 1 + tap / 20 % 12));
          driver.Tap(Vec2(150 + 130 * (tap % 7), 560 + 130 * (tap / 7 % 8)));
        }
        return 60;
      });
}
BENCHMARK(PixelColouringWhileTapping)->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench
