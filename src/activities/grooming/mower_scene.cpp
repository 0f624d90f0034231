#include "activities/grooming/mower.h"
#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/physics3d/body.h"
#include "engine/physics3d/collider.h"
#include "engine/render/line_renderer.h"
#include "kit/hint.h"
#include "shell/toy_frame.h"

namespace kk::grooming {
namespace {

enum Order { kTrack = 1, kTuft, kFlowers, kWheel, kMower, kClippings };

// The lawn covers every shape of screen, so that wherever a finger lands the mower goes.
constexpr Vec2 kLawn{12, 26};
constexpr float kTuftsAcross = 0.6f;
constexpr float kTuftsDown = 0.5f;
/// The tufts' boxes lie just behind the ground's, so that a finger finds the ground through them.
constexpr float kTuftDepth = 0.3f;
/// The mower is drawn a good deal larger than its picture, so that it reads as the toy on a phone.
constexpr float kMowerScale = 1.7f;
constexpr float kTrackWidth = 1.4f * kMowerScale;
constexpr Vec2 kStart{0, -5};
constexpr Color kMown = Color::Hex(0x8ccc5c);
/// Clumps of flowers in the lawn, which the blade leaves standing.
constexpr struct {
  Vec2 at;
  const char* picture;
} kDaisies[] = {{{-3.6f, 3.4f}, "grooming/daisies_white"},
                {{3.3f, 5.6f}, "grooming/daisies_pink"},
                {{2.9f, -1.2f}, "grooming/daisies_white"},
                {{-3.1f, -3.6f}, "grooming/daisies_pink"}};
constexpr Vec2 kWheels[] = {{-0.72f, 0.45f}, {0.72f, 0.45f}, {-0.72f, -0.6f}, {0.72f, -0.6f}};

ParticleSettings Clippings() {
  return {.sprites = {"kit/particle_ribbon", "kit/particle_crumb"},
          .colors = {Color::Hex(0x7cc452), Color::Hex(0x5aa83e), Color::Hex(0xa8dc78)},
          .rate = 40,
          .shape = EmitterShape::Box(1.2f, 0.3f),
          .spread = 180,
          .lifetime = {0.3f, 0.6f},
          .speed = {1, 3},
          .size = {0.08f, 0.16f},
          .angle = {0, 360},
          .spin = {-400, 400},
          .drag = 3,
          .playOnEnable = false,
          .order = kClippings};
}

void AddTufts(Scene& scene) {
  Node& lawn = scene.Add("Grass");
  int column = 0;
  // From the top down, so that the lower tufts stand in front.
  for (float y = kLawn.y / 2 - 1; y > -kLawn.y / 2 + 1; y -= kTuftsDown, ++column) {
    for (float x = -5.1f + (column % 2) * kTuftsAcross / 2; x < 5.4f; x += kTuftsAcross) {
      const Vec2 at = Vec2(x, y) + 0.12f * rng::InsideCircle();
      Node& tuft = lawn.Add("Tuft").Tagged("lawn1").At(at.x, at.y, kTuftDepth);
      tuft.With<SpriteRenderer>(
          rng::Pick(std::vector<Sprite>{"grooming/tuft_a", "grooming/tuft_b", "grooming/tuft_c"}), kTuft);
      tuft.With<BoxCollider3D>(Vec3(0.2f, 0.2f, 0.4f)).offset = {0, 0.3f, 0};
    }
  }
}

/// A hedge across the top of the screen, the flower bed along its foot, and clumps of flowers here and there
/// in the grass.
void AddGarden(Scene& scene, const Camera& camera) {
  Node& garden = scene.Add("Garden");
  garden.Add("Hedge")
      .At(0, camera.node().position().y + camera.orthographicSize())
      .With<SpriteRenderer>("grooming/hedge", kFlowers);
  garden.Add("Flower Bed")
      .At(0, camera.node().position().y - camera.orthographicSize())
      .With<SpriteRenderer>("grooming/flowerbed", kFlowers);
  for (const auto& [at, picture] : kDaisies)
    garden.Add("Flowers").At(at).With<SpriteRenderer>(picture, kFlowers);
}

}  // namespace

void BuildGrassCutter(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("grooming/lawn"), .replay = true});
  kit::AddHint(frame.hud, "Hold a finger on the lawn to drive the mower");

  scene.Add("Ground").Tagged("Ground").With<BoxCollider3D>(Vec3(kLawn, 0.02f));
  Node& track = scene.Add("Track");
  // Where the mower stands, it has cut already.
  track.Add("Parked").With<LineRenderer>(kTrackWidth + 0.2f, kMown).points = {Vec3(kStart, 0)};
  track.child(0).Get<LineRenderer>()->sortingOrder = kTrack;
  AddTufts(scene);
  AddGarden(scene, *frame.camera);

  auto& mower = scene.Add("Mower").With<GrassMachineMove>();
  mower.Machine = mower.node();
  Node& tool = mower.node().Add("Tool").At(kStart).Scaled(kMowerScale);
  mower.Tool = tool;
  tool.Add("Picture").With<SpriteRenderer>("grooming/mower", kMower);
  for (const Vec2 at : kWheels) {
    mower.Tyres.push_back(tool.Add("Tyre").At(at).With<SpriteRenderer>("grooming/wheel", kWheel));
  }
  Node& blade = tool.Add("Blade").OnLayer(kBladeLayer);
  blade.With<Body3D>(BodySettings{.kinematic = true});
  blade.With<BoxCollider3D>(Vec3(1.0f, 1.0f, 1.2f)).trigger = true;
  blade.With<GrassCuttingScript>();

  shell::AddToolHint(frame.canvas, tool, 420);

  auto& holder = scene.Add("Grass Cutter").With<shell::GameManagerGrassCutter>();
  holder.ToolParent = tool;
  holder.LineParent = track;
  Node& motor = scene.Add("Motor");
  motor.With<AudioSource>("grooming/mower").Looping();
  holder.Cream_s = motor;

  auto& trail = tool.Add("Trail").With<DragDrop2D1>();
  trail.node().Add("Spray").Add("Clippings").With<ParticleSystem>(Clippings());
  trail.startingPoint = tool;
  trail.lineParent = track;
  trail.startWidth = trail.endWidth = kTrackWidth;
  trail.threshold = 0.05f;
  trail.line = {"Mown", [](Node& stroke) {
                  auto& band = stroke.With<LineRenderer>(kTrackWidth, kMown);
                  band.sortingOrder = kTrack;
                }};
}

}  // namespace kk::grooming
