#include <array>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/gesture/drag_translate.h"
#include "engine/gesture/selectable.h"
#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics3d/body.h"
#include "engine/physics3d/collider.h"
#include "engine/tween/tween.h"
#include "kit/hint.h"
#include "kit/materials.h"
#include "kit/parts.h"
#include "kit/sounds.h"
#include "kit/studio.h"
#include "shell/toy_frame.h"
#include "shell/toy_holders.h"

namespace kk::free_ball {
namespace {

/// The tag by which the holder knows what a finger may pick up.
constexpr char kBall[] = "Player";

// The inside of the box, in world units.
constexpr Rect kInside{{-4.3f, -6.5f}, {4.3f, 4.7f}};
constexpr float kRim = 0.55f;
constexpr float kDepth = 1.8f;

struct BallKind {
  float radius;
  std::uint32_t color;
};
constexpr std::array<BallKind, 12> kBalls{{{0.75f, 0xff5a6e},
                                           {0.75f, 0x3fa7ff},
                                           {0.7f, 0xffc93c},
                                           {0.7f, 0x4fd36b},
                                           {0.65f, 0x9b6cf2},
                                           {0.65f, 0xff8a3d},
                                           {0.6f, 0x35d0c0},
                                           {0.6f, 0xff7fb8},
                                           {0.55f, 0xf4f4f8},
                                           {0.55f, 0x2f3e9e},
                                           {0.5f, 0xb8e04a},
                                           {0.5f, 0xff5a6e}}};

void AddBox(Scene& scene) {
  Node& box = scene.Add("Box").At(WithZ(kInside.center(), 0));
  const Vec2 inner = kInside.size();
  const Vec2 outer = inner + Vec2(2 * kRim);
  mesh::Extrusion frame{.depth = kDepth, .bevel = 0.2f, .bevelSegments = 3};
  frame.holes.push_back(outline::Rectangle(inner, 0.5f));
  box.Add("Rim").With<MeshRenderer>(mesh::Extrude(outline::Rectangle(outer, 0.5f + kRim), frame),
                                    kit::Wood(Color::Hex(0xe9b77c)));
  box.Add("Floor")
      .At(0, 0, 0.5f * kDepth + 0.05f)
      .With<MeshRenderer>(mesh::RoundedBox({inner.x + 0.3f, inner.y + 0.3f, 0.3f}, 0.1f),
                          kit::Rubber(Color::Hex(0x2f7a6b)));
  // The walls stand well beyond the rim, so that no flung ball leaves the box.
  kit::AddWalls(box, {.inside = inner, .overhang = kRim});
}

void AddBalls(Scene& scene) {
  auto& knocks = scene.Add("Knocks").With<kit::ImpactSounds>(std::vector<AudioClip>{"free_ball/clack"});
  knocks.softest = 0.6f;
  knocks.hardest = 9;
  knocks.quietest = 0.1f;
  knocks.most = 4;
  const Ref<AudioSource> pick = scene.Add("Pick").With<AudioSource>("free_ball/pick");
  const Ref<AudioSource> drop = scene.Add("Drop").With<AudioSource>("free_ball/drop");

  Node& balls = scene.Add("Balls");
  int index = 0;
  for (const BallKind& kind : kBalls) {
    // Heaped loosely on the bottom, where they would have rolled.
    const float x = kInside.min.x + 1 + (index % 4) * 2.1f + rng::Range(-0.2f, 0.2f);
    const float y = kInside.min.y + 1 + (index / 4) * 1.6f;
    Node& ball = balls.Add("Ball").At(x, y, 0).Tagged(kBall).Turned({rng::Range(0.f, 360.f), 0, 0});
    ++index;
    const Material gloss = kit::Plastic(Color::Hex(kind.color));
    ball.With<MeshRenderer>(mesh::Sphere(kind.radius, 40), gloss);
    auto& round = ball.With<SphereCollider3D>(kind.radius);
    round.bounce = 0.35f;
    round.friction = 0.3f;
    ball.With<Body3D>(BodySettings{.mass = kind.radius * kind.radius, .drag = 0.15f, .frozen = Freeze::Z});
    ball.With<kit::Knocker>().knocks = knocks;
    auto& held = ball.With<Selectable>();
    ball.With<DragTranslate>().planeNormal = kForward;
    const float clear = kind.radius + 0.02f;
    ball.With<PositionLimits>()
        .LimitX(kInside.min.x + clear, kInside.max.x - clear)
        .LimitY(kInside.min.y + clear, kInside.max.y - clear)
        .LimitZ(0, 0);
    // A held ball stands still in the hand, and falls when it is let go.
    held.onSelected.Add(ball, [&ball, pick] {
      shell::GameManagerFreeBall::GravityDeActivation(ball);
      tween::PunchScale(ball, Vec3(0.12f), 0.25s);
      if (pick) pick->Play();
    });
    held.onDeselected.Add(ball, [&ball, drop] {
      shell::GameManagerFreeBall::GravityActivation(ball);
      if (drop) drop->Play();
    });
  }
}

}  // namespace

// A wooden box of glossy balls: tilt the phone and they roll to its low side; each finger picks one up and
// carries it, and lifting a finger drops them.
void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Peach});
  kit::AddHint(frame.hud, "Tilt the phone, or pick the balls up");
  kit::AddFrontStudio(scene, {.wallDepth = 2});
  AddBox(scene);
  AddBalls(scene);
  scene.Add("Game Manager").With<shell::GameManagerFreeBall>();
}

}  // namespace kk::free_ball
