#pragma once

// Four fingers kneading a scene: each circles a little around where it landed, so that every frame moves all
// four. Measures the logic of single frames, without drawing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "busy_scene.h"

namespace kk::bench {

inline void KneadWithFourFingers(benchmark::State& state, const std::string& scene, const char* missing,
                                 const std::array<Vec2, 4>& fingers, float reach) {
  playtest::Driver driver;
  if (!OpenScene(state, driver, scene, missing)) return;
  driver.Wait(0.5s);

  for (int finger = 0; finger < 4; ++finger) driver.Down(finger, fingers[finger]);
  std::vector<double> logic;
  driver.runFrame = [&](App& app) { logic.push_back(Milliseconds([&] { app.Step(); })); };
  int frame = 0;
  for (auto _ : state) {
    for (int step = 0; step < 120; ++step, ++frame) {
      for (int finger = 0; finger < 4; ++finger) {
        const float angle = 0.15f * static_cast<float>(frame) + 1.6f * static_cast<float>(finger);
        driver.Move(finger, fingers[finger] + reach * Vec2(std::cos(angle), std::sin(angle)));
      }
    }
  }
  driver.runFrame = &App::Step;
  for (int finger = 0; finger < 4; ++finger) driver.Up(finger);
  if (const auto faults = driver.TakeFaults(); !faults.empty()) state.SkipWithError(faults.front().c_str());

  state.counters["frames"] = static_cast<double>(logic.size());
  state.counters["logic_p50_ms"] = Percentile(logic, 50);
  state.counters["logic_p99_ms"] = Percentile(logic, 99);
  state.counters["logic_max_ms"] = Percentile(logic, 100);
}

}  // namespace kk::bench
