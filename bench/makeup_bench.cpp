// The painting toys of the make-up family while a stroke is being drawn: the tool is taken up and swept over
// its surface along a looping path, briskly, for two seconds at a time. Every sixth frame is drawn too.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "busy_scene.h"

namespace kk::bench {
namespace {

struct Sweep {
  const char* scene;
  /// Where the finger takes the tool, then the middle and half the size of its path, in screen pixels.
  Vec2 grip, middle, reach;
};

void StrokeOver(benchmark::State& state, const Sweep& sweep) {
  playtest::Driver driver;
  if (!OpenScene(state, driver, sweep.scene, "this build has no make-up toys")) return;
  driver.Wait(1s);
  driver.Down(0, sweep.grip);
  for (int step = 1; step <= 20; ++step) driver.Move(0, Lerp(sweep.grip, sweep.middle, step / 20.f));

  FrameTimes times(driver);
  int frame = 0;
  for (auto _ : state) {
    for (int step = 0; step < 120; ++step, ++frame) {
      const auto t = static_cast<float>(frame);
      driver.Move(0, sweep.middle + sweep.reach * Vec2(std::sin(0.09f * t), std::sin(0.23f * t)));
    }
  }
  driver.Up(0);
  times.Report(state);
}

// The lipstick's bullet over the lips, the brush over the nail, the knife over the pancakes and the bread.
void LipstickStroke(benchmark::State& state) {
  StrokeOver(state, {"58 Lipstick", {880, 440}, {540, 870}, {300, 90}});
}
void NailPolishStroke(benchmark::State& state) {
  StrokeOver(state, {"59 Nails", {920, 400}, {460, 1070}, {150, 230}});
}
void PancakeJamStroke(benchmark::State& state) {
  StrokeOver(state, {"47 Jam", {472, 410}, {325, 910}, {280, 100}});
}
void BreadJamStroke(benchmark::State& state) {
  StrokeOver(state, {"Bread Jam", {540, 1100}, {540, 1070}, {240, 260}});
}
BENCHMARK(LipstickStroke)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(NailPolishStroke)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(PancakeJamStroke)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BreadJamStroke)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench
