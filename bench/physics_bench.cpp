#include <benchmark/benchmark.h>

#include "engine/core.h"
#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/simulation.h"
#include "engine/physics3d/physics3d.h"
#include "engine/physics3d/simulation.h"
#include "engine/render/camera.h"
#include "stopwatch.h"

namespace kk {
namespace {

/// Each iteration is a frame. The runs are short, so that nothing gets cheap by falling asleep.
constexpr int kFrames = 300;

Node& Add(std::string name) { return scenes::Active().Add(std::move(name)); }

/// Runs a frame for each iteration, and tells the slowest frames beside the mean: the physics of each
/// frame, and the whole engine step around it.
template <class Physics, class Frame>
void TimeFrames(benchmark::State& state, Frame frame) {
  std::vector<double> physics, steps;
  for (auto _ : state) {
    steps.push_back(bench::Milliseconds(frame));
    physics.push_back(Use<Physics>().frameMilliseconds());
  }
  state.counters["p50_ms"] = bench::Percentile(physics, 50);
  state.counters["p90_ms"] = bench::Percentile(physics, 90);
  state.counters["p99_ms"] = bench::Percentile(physics, 99);
  state.counters["max_ms"] = bench::Percentile(physics, 100);
  state.counters["step_p99_ms"] = bench::Percentile(steps, 99);
  state.counters["step_max_ms"] = bench::Percentile(steps, 100);
}

void Slosh400LiquidCircles(benchmark::State& state) {
  Engine engine;
  Add("Glass").With<EdgeCollider2D>(std::vector<Vec2>{{-2.5f, 12}, {-2, 0}, {2, 0}, {2.5f, 12}}, 0.2f);
  for (int i = 0; i < 400; ++i) {
    Node& drop = Add("Drop").At(-1.7f + 0.24f * (i % 15) + rng::Range(0.f, 0.02f), 0.3f + 0.24f * (i / 15));
    drop.With<CircleCollider2D>(0.11f).friction = 0;
    drop.With<Body2D>();
  }
  TimeFrames<physics2d::Simulation>(state, [&] {
    physics2d::SetGravity(Direction(-90 + 25 * std::sin(3 * timing::SinceSceneLoad())) * 9.8f);
    engine.Step();
  });
}

void Drop300Boxes(benchmark::State& state) {
  Engine engine;
  Add("Table").At(0, -0.5f).With<BoxCollider3D>(Vec3(30, 1, 30));
  for (int i = 0; i < 300; ++i) {
    Node& box = Add("Box").At(0.4f * (i % 10), 1 + 0.8f * (i / 50), 0.4f * (i / 10 % 5));
    box.Turned(rng::InsideSphere() * 90.f).With<BoxCollider3D>(Vec3(0.22f));
    box.With<Body3D>();
  }
  TimeFrames<physics3d::Simulation>(state, [&] { engine.Step(); });
}

/// The argument says whether a body is falling meanwhile, which brings the sheet into the simulation.
void PickOnASlidingSheetOf500(benchmark::State& state) {
  Engine engine;
  Add("Camera").At(0, 0, -10).With<Camera>();
  Node& sheet = Add("Sheet");
  for (int i = 0; i < 500; ++i)
    sheet.Add("Bubble").At(0.5f * (i % 20), 0.5f * (i / 20)).With<SphereCollider3D>(0.24f);
  if (state.range(0)) Add("Shard").At(0, 0, 5).With<Body3D>();
  for (auto _ : state) {
    sheet.Translate({-0.02f, 0, 0});
    benchmark::DoNotOptimize(Pick({540, 1200}));
    engine.Step();
  }
}

BENCHMARK(Slosh400LiquidCircles)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(Drop300Boxes)->Iterations(kFrames / 2)->Unit(benchmark::kMillisecond);
BENCHMARK(PickOnASlidingSheetOf500)->Arg(0)->Arg(1)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk
