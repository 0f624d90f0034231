#pragma once

// What the benches of a scene at its busiest share: opening the scene, timing the frames the bench plays
// (the logic of each, and some of them drawn whole as well), and reporting the figures.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "playtest/driver.h"
#include "stopwatch.h"

namespace kk::bench {

/// Boots `driver` into `scene` and gives true; in a build without that scene, skips the bench with `missing`.
inline bool OpenScene(benchmark::State& state, playtest::Driver& driver, std::string_view scene,
                      const char* missing) {
  if (std::ranges::count(App::SceneNames(), scene) == 0) {
    state.SkipWithError(missing);
    return false;
  }
  driver.Boot();
  driver.Open(scene);
  return true;
}

/// Times every frame the driver plays from its making until `Stop` or `Report`: the logic of each in
/// `logic`, and every `framesPerDraw`th frame drawn too, logic and picture together, in `whole`.
class FrameTimes {
 public:
  explicit FrameTimes(playtest::Driver& driver, std::size_t framesPerDraw = 6) : driver_(driver) {
    driver_.runFrame = [this, framesPerDraw](App& app) {
      const double ms = Milliseconds([&] { app.Step(); });
      logic.push_back(ms);
      if (logic.size() % framesPerDraw == 0) whole.push_back(ms + Milliseconds([&] { driver_.Draw(); }));
    };
  }
  FrameTimes(const FrameTimes&) = delete;
  FrameTimes& operator=(const FrameTimes&) = delete;
  ~FrameTimes() { Stop(); }

  void Stop() { driver_.runFrame = &App::Step; }

  /// Stops timing. A fault the driver caught skips the bench; the figures are its counters either way.
  void Report(benchmark::State& state) {
    Stop();
    if (const auto faults = driver_.TakeFaults(); !faults.empty())
      state.SkipWithError(faults.front().c_str());
    state.counters["logic_p99_ms"] = Percentile(logic, 99);
    state.counters["frame_p50_ms"] = Percentile(whole, 50);
    state.counters["frame_p99_ms"] = Percentile(whole, 99);
  }

  std::vector<double> logic, whole;

 private:
  playtest::Driver& driver_;
};

}  // namespace kk::bench
