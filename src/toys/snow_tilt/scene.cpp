#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/gesture/drag_translate.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "kit/hint.h"
#include "kit/sounds.h"
#include "shell/behaviours/drags.h"
#include "shell/behaviours/followers.h"
#include "shell/toy_frame.h"

namespace kk::snow_tilt {
namespace {

// The inside of the jar, in world units, as drawn in art/jar_back.svg.
constexpr Rect kInside{{-3.7f, -6.6f}, {3.7f, 5.6f}};
constexpr float kCorner = 0.56f;
constexpr Vec3 kJarCentre{0, -0.1f, 0};
constexpr int kFlakes = 170;
constexpr float kFlakeRadius = 0.14f;
constexpr float kStirrerRadius = 0.6f;

enum Order { kShelf = -5, kDrawer = -4, kKnob = -3, kJarBack = 0, kFlake = 1, kStirrer = 2, kJarFront = 3 };

/// The inside of the jar as one closed line, its corners rounded as drawn.
std::vector<Vec2> JarOutline() {
  constexpr int kStepsPerCorner = 5;
  const std::array<Vec2, 4> centres{Vec2(kInside.max.x - kCorner, kInside.max.y - kCorner),
                                    Vec2(kInside.min.x + kCorner, kInside.max.y - kCorner),
                                    Vec2(kInside.min.x + kCorner, kInside.min.y + kCorner),
                                    Vec2(kInside.max.x - kCorner, kInside.min.y + kCorner)};
  std::vector<Vec2> points;
  for (int corner = 0; corner < 4; ++corner) {
    for (int step = 0; step <= kStepsPerCorner; ++step) {
      const float angle = std::numbers::pi_v<float> / 2 * (corner + float(step) / kStepsPerCorner);
      points.push_back(centres[corner] + kCorner * Vec2(std::cos(angle), std::sin(angle)));
    }
  }
  points.push_back(points.front());
  return points;
}

void AddJar(Scene& scene) {
  Node& jar = scene.Add("Jar").At(kJarCentre);
  jar.With<SpriteRenderer>("snow_tilt/jar_back", kJarBack);
  jar.Add("Front").With<SpriteRenderer>("snow_tilt/jar_front", kJarFront);
  scene.Add("Glass").With<EdgeCollider2D>(JarOutline(), 0.2f).friction = 0.2f;
}

/// The chest of drawers under the jar. The camera keeps the jar in the middle, so a taller screen shows more
/// of the chest's front: the drawer fills what is shown, to a drawer's height, and never runs off the bottom.
void AddChest(Scene& scene) {
  constexpr float kTop = kInside.min.y - 0.02f;
  constexpr float kBoard = 0.6f;  // The top board, as drawn.
  constexpr float kGap = 0.3f;
  constexpr float kTallest = 3;
  scene.Add("Shelf").At(0, kTop).With<SpriteRenderer>("snow_tilt/shelf", kShelf);

  const float below = kTop - kBoard;
  const float bottom = -screen::Height() / 2 / screen::kPixelsPerUnit;
  const float height = std::min(kTallest, below - bottom - 2 * kGap);
  Node& drawer = scene.Add("Drawer").At(0, (below + bottom) / 2);
  drawer.With<SpriteRenderer>("snow_tilt/drawer", kDrawer).SetSize({9.2f, height});
  drawer.Add("Knob").With<SpriteRenderer>("snow_tilt/knob", kKnob);
}

void AddSnow(Scene& scene) {
  auto& ticks = scene.Add("Ticks").With<kit::ImpactSounds>(std::vector<AudioClip>{"snow_tilt/tink"});
  ticks.softest = 0.6f;
  ticks.hardest = 5;
  ticks.quietest = 0.08f;
  ticks.loudest = 0.6f;
  ticks.gap = 0.06s;
  ticks.most = 3;

  Node& snow = scene.Add("Snow");
  snow.With<shell::SnowTilt>();
  // Loosely heaped on the bottom, where they would have settled.
  for (int i = 0; i < kFlakes; ++i) {
    const Vec3 at(rng::Range(kInside.min.x + 0.3f, kInside.max.x - 0.3f),
                  kInside.min.y + 0.3f + 0.3f * float(i / 20) + rng::Range(0.f, 0.1f), 0);
    Node& flake = snow.Add("Flake").At(at).Scaled(rng::Range(1.0f, 1.35f));
    flake.With<SpriteRenderer>("snow_tilt/flake", kFlake);
    auto& round = flake.With<CircleCollider2D>(kFlakeRadius);
    round.friction = 0.05f;
    round.bounce = 0.1f;
    // Light, and slowed by the air in the jar, so that they drift rather than drop.
    flake.With<Body2D>(BodySettings{.mass = 0.05f, .drag = 1.2f, .angularDrag = 1});
    flake.With<kit::Knocker>().knocks = ticks;
  }
}

/// The marble that any finger, wherever it lands, pushes about the jar.
void AddStirrer(Scene& scene) {
  Node& stirrer = scene.Add("Stirrer").At(0, kInside.min.y + 3.2f);
  stirrer.With<SpriteRenderer>("snow_tilt/stirrer", kStirrer);
  stirrer.With<CircleCollider2D>(kStirrerRadius);
  stirrer.With<Body2D>(BodySettings{.kinematic = true});
  auto& drag = stirrer.With<shell::Drag>();
  constexpr float kClear = kStirrerRadius + 0.05f;
  stirrer.With<PositionLimits>()
      .LimitX(kInside.min.x + kClear, kInside.max.x - kClear)
      .LimitY(kInside.min.y + kClear, kInside.max.y - kClear);

  auto& swirl = stirrer.With<kit::RubbingSound>("snow_tilt/swirl");
  swirl.slowest = 0.5f;
  swirl.fastest = 14;
  swirl.quietest = 0.25f;
  swirl.slowPitch = 0.85f;
  swirl.fastPitch = 1.15f;
  drag.ActionMoveEvent.Add(swirl, [&swirl, last = stirrer.position()]() mutable {
    const Vec3 at = swirl.node().position();
    swirl.Rub(glm::distance(at, std::exchange(last, at)) / timing::Delta());
  });
  drag.ActionUpEvent.Add(swirl, [&swirl] { swirl.Release(); });
}

}  // namespace

// A lidded jar of loose snow on a chest of drawers: tilt the phone and the snow slides to its low side; a
// finger anywhere pushes the marble through it.
void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Dusk});
  AddJar(scene);
  AddChest(scene);
  AddSnow(scene);
  AddStirrer(scene);
  kit::AddHint(frame.hud, "Tilt the phone, or drag anywhere to stir");
}

}  // namespace kk::snow_tilt
