#include <cmath>
#include <numbers>

#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "kit/backdrop.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "shell/behaviours/followers.h"
#include "shell/behaviours/toy_pieces.h"
#include "shell/toy_frame.h"
#include "toys/night_sky/fireworks.h"
#include "toys/night_sky/shooting_stars.h"
#include "toys/night_sky/snow_globe.h"
#include "toys/night_sky/space.h"

namespace kk::night_sky {
namespace {

constexpr float kDepth = 10;
enum Order { kStarTrail = 1, kStarHead = 2 };
enum SpaceOrder { kNebula = 0, kDust = 1, kFarStar = 2, kPlanet = 3 };

/// A perspective view that shows the plane of the sky just as the flat one would: 10.8 units across.
void LookThroughPerspective(Camera& camera) {
  const float halfHeight = screen::kMinHeight / screen::kPixelsPerUnit / 2;
  camera.SetPerspective(2 * std::atan(halfHeight / kDepth) * 180 / std::numbers::pi_v<float>);
}

Template Star() {
  return {"Star", [](Node& star) {
            star.Scaled(0.55f).With<SpriteRenderer>("night_sky/star", kStarHead);
            star.With<AudioSource>("night_sky/whoosh", 0.8f);
            star.With<ShootingStar>();
            Node& trail = star.Add("Trail");
            trail.SetActive(false);
            auto& streak = trail.With<TrailRenderer>(0.35s, 0.26f, Color(0.86f, 0.9f, 1));
            streak.endWidth = 0;
            streak.endColor = Color(0.55f, 0.62f, 1, 0);
            streak.brush = "kit/glow";
            streak.sortingOrder = kStarTrail;
          }};
}

/// Something adrift in space: `share` is how much of the camera's pace it keeps, so the nearer it is, the
/// lower.
struct Drifter {
  const char* name;
  float minShare, maxShare;
  float biggest;
  SpaceOrder order;
};

Node& AddDrifter(Node& parent, const Drifter& kind, const std::vector<Sprite>& pictures,
                 const std::vector<Color>& colors, int invisible, float turning, float scale) {
  const Ref<Camera> camera = Camera::Main();
  // Strewn over the view and the stretch ahead of it, where those that fall behind come round.
  const Vec2 viewport(rng::Range(0.f, 1.f), rng::Range(-0.1f, 2.f));
  Node& thing = parent.Add(kind.name).At(camera->ViewportToWorld(viewport, kDepth)).Scaled(scale);
  auto& look = thing.With<SpriteRenderer>(pictures.front(), kind.order);
  auto& drift = thing.With<ParallaxMovement>();
  drift.minSpeed = kind.minShare;
  drift.maxSpeed = kind.maxShare;
  thing.With<RandomSize>().multiplierMax = kind.biggest;
  if (turning > 0) thing.With<RandomRotation>().rotationSpeedMax = turning;
  auto& tint = thing.With<RandomColor>();
  tint.spriteRenderer = look;
  tint.colors = colors;
  tint.invisibleProbability = invisible;
  if (pictures.size() > 1) {
    auto& picture = thing.With<RandomSprite>();
    picture.spriteRenderer = look;
    picture.sprites = pictures;
  }
  return thing;
}

ParticleSettings Shell(std::vector<Color> colors, int sparks, Varying speed, Varying lifetime, float gravity,
                       float drag, float streak) {
  return {.sprites = {"kit/particle_spark"},
          .colors = std::move(colors),
          .additive = true,
          .burst = sparks,
          .lifetime = lifetime,
          .speed = speed,
          .size = {0.16f, 0.3f},
          .gravity = gravity,
          .drag = drag,
          .streak = streak,
          .alphaOverLife = {{0.5f, 1}, {1, 0}},
          .playOnEnable = false};
}

Template Firework(std::string name, ParticleSettings sparks, std::string bang) {
  return {std::move(name), [sparks = std::move(sparks), bang = std::move(bang)](Node& firework) {
            firework.With<ParticleSystem>(sparks);
            firework.With<AudioSource>(AudioClip(bang), 0.9f);
          }};
}

std::vector<Template> Fireworks() {
  const Color gold(1, 0.82f, 0.42f), orange(1, 0.55f, 0.25f), rose(1, 0.45f, 0.7f), violet(0.72f, 0.5f, 1),
      ice(0.6f, 0.9f, 1), white(1, 1, 1);
  return {Firework("Peony", Shell({gold, orange, white}, 110, {5, 7.5f}, {1, 1.6f}, 1.5f, 1.8f, 0.03f),
                   "night_sky/bang_peony"),
          Firework("Willow", Shell({gold, Color(1, 0.7f, 0.35f)}, 80, {3.5f, 5}, {1.6f, 2}, 3, 1.1f, 0.07f),
                   "night_sky/bang_willow"),
          Firework("Ring", Shell({rose, violet}, 70, {6.5f, 6.5f}, {1.1f, 1.3f}, 0.8f, 1.6f, 0.03f),
                   "night_sky/bang_ring"),
          Firework("Crackle", Shell({white, ice}, 140, {1.5f, 6.5f}, {0.6f, 1.3f}, 1, 1.5f, 0.015f),
                   "night_sky/bang_crackle")};
}

/// The light under the finger: a soft head, a tapering streak and a little falling glitter.
Node& AddTrail(Scene& scene) {
  Node& light = scene.Add("Trail");
  auto& streak = light.With<TrailRenderer>(0.4s, 0.4f, Color(1, 0.93f, 0.75f));
  streak.endWidth = 0;
  streak.endColor = Color(1, 0.55f, 0.3f, 0);
  streak.brush = "kit/glow";
  light.Add("Glow").Scaled(0.9f).With<SpriteRenderer>("kit/glow", 3).SetColor(Color(1, 0.9f, 0.7f));
  light.Add("Glitter").With<ParticleSystem>(
      ParticleSettings{.sprites = {"kit/particle_spark"},
                       .colors = {Color(1, 0.85f, 0.5f), Color(1, 1, 1)},
                       .additive = true,
                       .ratePerUnit = 10,
                       .lifetime = {0.3f, 0.7f},
                       .speed = {0.3f, 1.2f},
                       .size = {0.06f, 0.14f},
                       .gravity = 2});
  return light;
}

/// The globe is drawn 1.2 times its pictures' size, so that it fills most of the width; its base stays on
/// the table's edge.
constexpr float kGlobeScale = 1.2f;
constexpr Vec3 kGlobeCentre{0, 1.9f, 0};
/// In the globe's own measure, before it is scaled.
constexpr float kGlobeInside = 3.45f;
/// How far below the globe's middle the snowy ground inside lies, in its own measure.
constexpr float kGround = 1.45f;
enum GlobeOrder { kGlobeBack = 0, kToy = 1, kFlakes = 2, kGlobeFront = 3, kGlobeBase = 4 };

/// The inside of the globe above its snowy ground, as one closed line.
std::vector<Vec2> GlobeInside() {
  constexpr int kSteps = 48;
  const float low = std::asin(-kGround / kGlobeInside);
  const float high = std::numbers::pi_v<float> - low;
  std::vector<Vec2> points;
  for (int i = 0; i <= kSteps; ++i) {
    const float angle = low + (high - low) * float(i) / kSteps;
    points.push_back(Vec2(kGlobeCentre) +
                     kGlobeScale * kGlobeInside * Vec2(std::cos(angle), std::sin(angle)));
  }
  points.push_back(points.front());
  return points;
}

void AddGlobe(Scene& scene) {
  Node& globe = scene.Add("Globe").At(kGlobeCentre).Scaled(kGlobeScale);
  globe.With<SpriteRenderer>("night_sky/globe_back", kGlobeBack);
  globe.Add("Front").With<SpriteRenderer>("night_sky/globe_front", kGlobeFront);
  Node& base = globe.Add("Base").At(0, -4.05f);
  base.With<SpriteRenderer>("night_sky/globe_base", kGlobeBase);
  kit::AddShadow(base, {0, -1.05f}, {7.4f, 0.7f}, kGlobeBack - 1);
  scene.Add("Glass").With<EdgeCollider2D>(GlobeInside(), 0.1f).friction = 0.1f;

  // The cottage and its firs sway a little on the turning base while the tune plays.
  Node& toy = globe.Add("toy").At(0.25f, -kGround - 0.15f);
  toy.With<SpriteRenderer>("night_sky/toy", kToy);
  toy.With<TweenPreset>("Sway", [](Node& node) {
    return tween::RotateLocal(node, Vec3(0, 0, 3), 1.8s).Ease(Ease::InOutSine).Forever(Loop::Yoyo);
  });
}

void AddGlobeSnow(Scene& scene) {
  constexpr int kFlakeCount = 100;
  constexpr float kFlakeRadius = 0.075f;
  Node& snow = scene.Add("Snow");
  snow.With<shell::SnowTilt>();
  const float ground = kGlobeCentre.y - kGlobeScale * kGround;
  for (int i = 0; i < kFlakeCount; ++i) {
    // Settled on the ground, a little heaped in the middle.
    const float x = kGlobeScale * rng::Range(-2.6f, 2.6f);
    const Vec3 at(x, ground + 0.1f + 0.16f * float(i / 30) + rng::Range(0.f, 0.08f), 0);
    Node& flake = snow.Add("Flake").At(at).Scaled(rng::Range(0.5f, 0.8f));
    flake.With<SpriteRenderer>("night_sky/flake", kFlakes);
    flake.With<CircleCollider2D>(kFlakeRadius).friction = 0.05f;
    // Light, in water: they drift and swirl down rather than drop.
    flake.With<Body2D>(BodySettings{.mass = 0.02f, .drag = 2.5f, .angularDrag = 1});
  }
}

}  // namespace

// A snow globe on the table. The button lights it with a soft glow, sets its music box playing and puts
// out the room's light; tilting the phone stirs the snow.
void BuildSnowGlobe(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("night_sky/room_lit")});
  Node& table = *scene.Find("Backdrop");
  table.SetName("bg-table");
  table.With<shell::Sprites>().Changes = {"night_sky/room_lit", "night_sky/room_dark"};
  auto& bloom = frame.camera->node().With<CameraBloom>();
  bloom.bloomMaterial = Material(Shader("night_sky/bloom.glsl"));
  bloom.SetEnabled(false);

  AddGlobe(scene);
  AddGlobeSnow(scene);
  scene.Add("joytothe").With<AudioSource>("night_sky/joy", 0.9f).loop = true;

  auto& manager = scene.Add("Snow Ball Manager").With<SnowBallManager>();
  manager.blackBG = "night_sky/room_dark";
  kit::AddRoundButton(frame.hud, "Light", "night_sky/bulb", kit::Tone::Gold)
      .Anchor(ui::Bottom, {0, 70})
      .OnClick(manager, &SnowBallManager::TurnOn);
  kit::AddHint(frame.hud, "Press the bulb to light the globe, and tilt to stir the snow");
}

// Night over the town: a finger draws a trail of light across the sky, and wherever it lifts a firework
// opens over the roofs.
void BuildFireworks(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("night_sky/town")});
  scene.Add("Night").With<AudioSource>("night_sky/night", 0.6f).Looping().PlayingOnEnable();
  auto& fizz = scene.Add("Play").With<AudioSource>("night_sky/fizz", 0.7f);
  fizz.loop = true;

  Node& light = AddTrail(scene);
  auto& trail = light.With<FollowMouse>();
  trail.moveSpeed = 0.35f;
  trail.Part = Fireworks();
  trail.Play = fizz.node();
  trail.isFireworksScene = true;
  light.SetLocalPosition({-62, 20, 0});
  kit::AddHint(frame.hud, "Draw on the sky, and lift to set off a firework");
}

// A slow flight up through space: far dust barely moves, stars drift by, and now and then a planet sails
// past close at hand. Nothing to do but watch.
void BuildSpace(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene);
  Node& eye = frame.camera->node();
  auto& deep = eye.Add("Deep Space").At(0, 0, kDepth).With<SpriteRenderer>("night_sky/space", -1000);
  deep.sortingLayer = SortingLayer::Background;
  scene.Add("Space Manager").With<SpaceManager>().scrollDirection = ScrollDirection::DownToUp;
  eye.With<CameraMovement>().cameraSpeed = 2.5f;
  scene.Add("Hum").With<AudioSource>("night_sky/space", 0.8f).Looping().PlayingOnEnable();

  const std::vector<Color> starlight{Color(1, 1, 1), Color(0.8f, 0.88f, 1), Color(1, 0.94f, 0.8f),
                                     Color(0.9f, 0.82f, 1)};
  const std::vector<Color> clouds{Color(0.55f, 0.35f, 0.95f, 0.8f), Color(0.25f, 0.6f, 0.9f, 0.7f),
                                  Color(0.9f, 0.4f, 0.7f, 0.6f)};
  const std::vector<Color> planetTints{Color(1, 1, 1), Color(0.85f, 0.95f, 1), Color(1, 0.9f, 0.85f),
                                       Color(0.92f, 1, 0.9f)};
  const std::vector<Sprite> planets{"night_sky/planet_ringed", "night_sky/planet_banded",
                                    "night_sky/planet_rocky", "night_sky/planet_icy",
                                    "night_sky/planet_moon"};

  Node& field = scene.Add("Space");
  for (int i = 0; i < 3; ++i) {
    AddDrifter(field, {"Nebula", 0.9f, 0.97f, 1.6f, kNebula}, {"night_sky/nebula"}, clouds, 0, 4, 1.6f);
  }
  for (int i = 0; i < 120; ++i) {
    AddDrifter(field, {"Dust", 0.8f, 0.95f, 2, kDust}, {"kit/particle_dot"}, starlight, 30, 0, 0.05f);
  }
  for (int i = 0; i < 45; ++i) {
    AddDrifter(field, {"Star", 0.55f, 0.8f, 1.8f, kFarStar}, {"night_sky/star"}, starlight, 30, 35, 0.28f);
  }
  for (int i = 0; i < 4; ++i) {
    AddDrifter(field, {"Planet", 0.2f, 0.5f, 1.7f, kPlanet}, planets, planetTints, 30, 8, 0.5f);
  }
  kit::AddHint(frame.hud, "Sit back and drift through space");
}

// A still night over the hills: every tap on the sky sends out one more shooting star, and each time they
// come round again they all set out from wherever the sky was touched last.
void BuildStars(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("night_sky/sky")});
  LookThroughPerspective(*frame.camera);
  scene.Add("Sky").With<BoxCollider2D>(Vec2(screen::kWidth, screen::kMaxHeight) / screen::kPixelsPerUnit);
  scene.Add("Night").With<AudioSource>("night_sky/night", 0.8f).Looping().PlayingOnEnable();

  Node& stars = scene.Add("Stars");
  auto& sky = stars.With<GenerateStar>();
  sky.StarObject = Star();
  sky.Parent = stars;
  kit::AddHint(frame.hud, "Tap the sky for a shooting star");
}

}  // namespace kk::night_sky
