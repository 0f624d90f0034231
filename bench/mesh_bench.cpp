/*
 * Times mesh cutting on its own and the drawing of whole frames of moving meshes. The three
 * drawing benches each pass a scene builder to DrawMoving, which opens it, turns its meshes and
 * renders. DiceSoap serves both sides: one bench times the cutting itself, another draws the
 * pieces.
 */
#include <benchmark/benchmark.h>

#include "engine/core.h"
#include "engine/mesh/fracture.h"
#include "engine/render/render.h"
#include "kit/studio.h"
#include "playtest/driver.h"

namespace kk {
namespace {

constexpr Color kCoral = Color::Hex(0xff5a4e);

/// Ten strips of thirty cells, cut as the soap toy cuts them.
std::vector<MeshData> DiceSoap() {
  // Cuts a mesh into equal parts along one axis with parts - 1 slices. The box is measured once,
  // before the first cut, so the fractions refer to the whole mesh and not to the shrinking rest.
  const auto cutInto = [](MeshData rest, int parts, int axis, std::vector<MeshData>& out) {
    const Bounds box = rest.bounds();
    for (int i = 1; i < parts; ++i) {
      // The 1.f keeps the division from being done in integers, which would give 0 for each cut.
      auto halves =
          mesh::Slice(rest, box.PointAt(Vec3(1.f * i / parts)), Mat3(1)[axis], {.submesh = 1}).value();
      out.push_back(std::move(halves.lower));
      rest = std::move(halves.upper);
    }
    out.push_back(std::move(rest));
  };
  std::vector<MeshData> strips, cells;
  cutInto(mesh::RoundedBox({6, 0.8f, 10}, 0.3f), 10, 0, strips);
  for (MeshData& strip : strips) cutInto(std::move(strip), 30, 2, cells);
  return cells;
}

/// Draws whole frames at 540 by 960 while every mesh turns, so that the shadows are never reused.
void DrawMoving(benchmark::State& state, scenes::Builder build) {
  playtest::Driver driver;
  driver.Open("Bench", std::move(build));
  const auto meshes = scenes::Active().FindAll<MeshRenderer>();
  // One picture is drawn before the loop, so that first-time work stays out of the timed frames.
  render::DrawOffscreen(540, 960);
  for (auto _ : state) {
    for (const Ref<MeshRenderer>& mesh : meshes) mesh->node().Rotate({0, 0.01f * mesh->buildOrder(), 0});
    driver.Step();
    render::DrawOffscreen(540, 960);
  }
  state.counters["draw_calls"] = render::stats().drawCalls;
  state.counters["triangles"] = render::stats().triangles;
}

void Draw300Pieces(benchmark::State& state) {
  DrawMoving(state, [](Scene& scene) {
    kit::AddTableStudio(scene);
    const Material soap = kit::Soap(kCoral);
    for (MeshData& cell : DiceSoap()) {
      const Vec3 center = cell.bounds().center();
      // Each cell is moved to its own origin, so that it turns in place. Spreading the centres by
      // 1.3 opens gaps: strips 0.6 apart become 0.78 apart.
      scene.Add("Cell").At(center * 1.3f + kUp).With<MeshRenderer>(cell.Move(-center), soap);
    }
  });
}

void DrawPlasticToy(benchmark::State& state) {
  DrawMoving(state, [](Scene& scene) {
    kit::AddTableStudio(scene);
    scene.Add("Toy")
        .At(0, 1.5f, 0)
        .With<MeshRenderer>(mesh::RoundedBox({8, 3, 9}, 0.8f), kit::Plastic(kCoral));
  });
}

void DrawPopIt(benchmark::State& state) {
  DrawMoving(state, [](Scene& scene) {
    kit::AddFrontStudio(scene);
    const Material silicone = kit::Rubber(kCoral);
    mesh::Extrusion tray{.depth = 0.5f, .bevelSegments = 2};
    for (int i = 0; i < 36; ++i) {
      // A centred grid of six by six: i = 8 is column 2, row 1, which lands at (-0.7, -2.1).
      const Vec2 at = (Vec2(i % 6, i / 6) - 2.5f) * 1.4f;
      tray.holes.push_back(outline::Circle(0.55f, at, 12));
      scene.Add("Bubble").At(WithZ(at, -0.25f)).With<MeshRenderer>(mesh::Dimple(0.66f, 0.35f), silicone);
    }
    // Extruded last, because the tray needs all 36 holes gathered first.
    scene.Add("Tray").With<MeshRenderer>(mesh::Extrude(outline::Rectangle({9, 9}, 1), tray), silicone);
  });
}

void Dice300Cells(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DiceSoap());
}

void FractureSphere(benchmark::State& state) {
  const playtest::Driver driver;
  for (auto _ : state) benchmark::DoNotOptimize(mesh::Fracture(mesh::Sphere(1), 24));
}

// The drawing benches go by wall-clock time, which also covers waits and work on other threads.
BENCHMARK(Draw300Pieces)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DrawPlasticToy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DrawPopIt)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Dice300Cells)->Unit(benchmark::kMillisecond);
BENCHMARK(FractureSphere)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk
