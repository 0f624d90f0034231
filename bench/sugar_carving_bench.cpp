// The sugar carving at its busiest: the needle held on the candy and swept round and round its rim,
// scratching all the while, with the tip meeting the sugar's trigger in every step; then the candy carved
// whole, its pieces falling away under confetti while the tray slides off and the finish panel comes up.
// Every sixth frame of the sweep is drawn too, and every frame of the finish.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "busy_scene.h"
#include "playtest/inspect.h"

namespace kk::bench {
namespace {

/// The ring the tip runs round, in screen pixels from the candy's middle: inside the rim, outside its weak
/// spots.
constexpr float kRing = 385;

void NeedleScratch(benchmark::State& state) {
  playtest::Driver driver;
  if (!OpenScene(state, driver, "CookieCuttingScene", "this build has no sugar carving")) return;
  driver.Wait(1.2s);
  const Vec2 middle = playtest::ScreenPointOf(playtest::Find("Tray/triangle").position());
  const Vec2 tip = playtest::ScreenPointOf(playtest::Find("Needle/Tip").position());
  const Vec2 grip = playtest::ScreenRectOf(playtest::Find("Needle/Grip")).center();
  const float start = std::atan2(tip.y - middle.y, tip.x - middle.x);
  const auto onRing = [&](float angle) {
    return middle + kRing * Vec2(std::cos(angle), std::sin(angle)) + grip - tip;
  };
  driver.Down(0, grip);
  for (int step = 1; step <= 20; ++step) driver.Move(0, Lerp(grip, onRing(start), step / 20.f));

  FrameTimes times(driver);
  int frame = 0;
  for (auto _ : state) {
    for (int step = 0; step < 120; ++step, ++frame)
      driver.Move(0, onRing(start + 0.05f * static_cast<float>(frame)));
  }
  times.Stop();
  driver.Up(0);
  if (!playtest::IsShowing("Needle")) state.SkipWithError("the needle cracked the candy");

  // The triangle's sides, from the one nearest the needle round to the last: each along its checkpoints.
  const Vec2 rest = playtest::ScreenPointOf(playtest::Find("Needle/Tip").position());
  const Vec2 hold = playtest::ScreenRectOf(playtest::Find("Needle/Grip")).center() - rest;
  driver.Down(0, rest + hold);
  for (const int side : {2, 0, 1}) {
    for (Node& checkpoint : playtest::Find(fmt::format("Side {}", side)).children()) {
      if (checkpoint.name() == "Checkpoint")
        driver.Slide(0, playtest::ScreenPointOf(checkpoint.position()) + hold, 0.25s);
    }
  }
  std::vector<double> finish;
  driver.runFrame = [&](App& app) {
    finish.push_back(Milliseconds([&] { app.Step(); }) + Milliseconds([&] { driver.Draw(); }));
  };
  driver.Up(0);
  driver.Wait(2.5s);
  driver.runFrame = &App::Step;
  if (!playtest::IsShowing("Claim")) state.SkipWithError("the candy was not carved whole");
  times.Report(state);
  state.counters["finish_p50_ms"] = Percentile(finish, 50);
  state.counters["finish_p99_ms"] = Percentile(finish, 99);
}
BENCHMARK(NeedleScratch)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench
