/*
 * Builds the water scene: sprites for the basin and tap, particle systems for the water, and the
 * components that join them. The handle's HandleController drives the stream, FollowMouse1 moves
 * the hands, and StreamSplash compares the hands' place with the spout and basin measures given
 * here. The same constants place the pictures and set those limits, so they must be changed
 * together.
 */
#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/physics2d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "kit/backdrop.h"
#include "kit/hint.h"
#include "shell/toy_frame.h"
#include "toys/kitchen/kitchen_toys.h"

namespace kk::kitchen {
namespace {

// The basin comes as two pictures, so that the drain splash at 5 lies between the bowl at 1 and
// the front at 6. The hands and their spray come after both.
enum Order {
  kMirror = 0,
  kBowl = 1,
  kTap = 2,
  kStream = 3,
  kHandle = 4,
  kSplash = 5,
  kBasinFront = 6,
  kHands = 8,
  kSpray = 9,
  kHint = 10
};

constexpr Vec2 kBasinAt{0, -5.1f};
constexpr float kBasinScale = 0.88f;
/// The tap stands on the basin's back edge; its spout is above the drain.
constexpr Vec2 kTapFoot{1.86f, -3.75f};
constexpr Vec2 kSpout{0, 1.85f};
constexpr Vec2 kHandleHub{1.86f, -0.15f};
/// Shut, the lever points down to the right; open, up to the right.
constexpr float kLeverMount = -45;
// The fingertips start at -7.6 + 2.2 = -5.4, under the splash floor of -4.65, so the hands are dry
// until they are lifted.
constexpr Vec2 kHandsAtStart{0, -7.6f};
constexpr float kHandsTop = 2.2f;
constexpr float kDrainY = -5.45f;

ParticleSettings Stream() {
  return {
      .sprites = {"kitchen/drop"},
      .colors = {Color(1, 1, 1, 0.8f), Color(0.85f, 0.94f, 1, 0.8f)},
      .rate = 240,
      .shape = EmitterShape::Box(0.4f, 0),
      .direction = -kUp,
      .spread = 0,
      .lifetime = 0.78f,
      .speed = {1.4f, 1.8f},
      .size = {0.28f, 0.4f},
      .gravity = 22,
      .streak = 0.05f,
      .alphaOverLife = {{0, 0.9f}, {0.9f, 0.9f}, {1, 0}},
      .playOnEnable = false,
      .maxParticles = 400,
      .order = kStream,
  };
}

/// Drops thrown up where the stream meets something.
ParticleSettings Spatter(float rate, int order) {
  // Shared by the drain splash and the hands' spray, which differ in rate and order. Even at 110 a
  // second and the longest life of 0.5, about 55 drops are alive, under the cap of 200.
  return {
      .sprites = {"kitchen/drop"},
      .colors = {Color(1, 1, 1, 0.85f), Color(0.8f, 0.92f, 1, 0.85f)},
      .rate = rate,
      .shape = EmitterShape::Box(0.5f, 0),
      .direction = kUp,
      .spread = 70,
      .lifetime = {0.3f, 0.5f},
      .speed = {1.5f, 3.5f},
      .size = {0.1f, 0.2f},
      .gravity = 16,
      .streak = 0.03f,
      .playOnEnable = false,
      .maxParticles = 200,
      .order = order,
  };
}

}  // namespace

// A basin and a chrome tap: turn the handle and water runs; hold the hands under it, and turn it off again.
void BuildWater(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Tiles, .fromTheBottom = true});
  kit::AddHint(frame.hud, "Tap the handle, then wash your hands");

  scene.Add("Mirror").At(0, 5.45f).With<SpriteRenderer>("kitchen/mirror", kMirror);
  scene.Add("Basin").At(kBasinAt).Scaled(kBasinScale).With<SpriteRenderer>("kitchen/basin", kBowl);
  scene.Add("Basin Front")
      .At(kBasinAt)
      .Scaled(kBasinScale)
      .With<SpriteRenderer>("kitchen/basin_front", kBasinFront);
  scene.Add("Tap").At(kTapFoot).With<SpriteRenderer>("kitchen/tap", kTap);

  Node& stream = scene.Add("Water").At(kSpout);
  auto& water = stream.With<ParticleSystem>(Stream());
  // The place is relative to the stream's node: -5.45 - 1.85 = -7.3 below the spout.
  stream.Add("Drain Splash").At(0, kDrainY - kSpout.y).With<ParticleSystem>(Spatter(60, kSplash));

  // The mount holds the tilt because HandleController writes the handle's own local angle. Its 0
  // and 90 degrees thus become -45 and 45 in the scene; a tilt on the handle itself would be
  // overwritten.
  Node& mount = scene.Add("Handle Mount").At(kHandleHub).Turned(kLeverMount);
  Node& handle = mount.Add("Handle");
  handle.With<SpriteRenderer>("kitchen/handle", kHandle);
  handle.With<BoxCollider2D>(Vec2(2.7f, 1.5f));  // The lever and a fingertip round it.
  auto& tap = handle.With<HandleController>();
  tap.waterParticles = water;
  tap.WaterSound = stream.With<AudioSource>("kitchen/water_run");
  tap.WaterSound->loop = true;
  tap.TapSound = handle.With<AudioSource>("kitchen/tap_turn");

  // The hint on the lever's end, bobbing.
  Node& pointer = scene.Add("Handle Hint").At(kHandleHub + Vec2(1.3f, -1.45f));
  pointer.With<SpriteRenderer>("kit/hand", kHint);
  tween::MoveY(pointer, pointer.position().y - 0.3f, 0.6s).Ease(Ease::InOutSine).Forever(Loop::Yoyo);
  tap.HandleHand = pointer;

  Node& hands = scene.Add("Hands").At(kHandsAtStart);
  hands.With<SpriteRenderer>("kitchen/hands", kHands);
  auto& follow = hands.With<FollowMouse1>();
  // Hidden until the water first runs, when FollowMouse1 shows it.
  Node& drag = scene.Add("Hands Hint").At(1.6f, -5.8f).Hidden();
  drag.With<SpriteRenderer>("kit/hand", kHint);
  tween::MoveY(drag, -3.6f, 0.9s).Ease(Ease::InOutSine).Forever(Loop::Yoyo);
  follow.Hand = drag;

  auto& splash = scene.Add("Hands Splash").With<StreamSplash>();
  splash.hands = hands;
  splash.stream = water;
  splash.spray = scene.Add("Spray").With<ParticleSystem>(Spatter(110, kSpray));
  splash.sound = splash.node().With<AudioSource>("kitchen/hands_splash");
  splash.sound->loop = true;
  splash.streamX = kSpout.x;
  splash.spoutY = kSpout.y;
  splash.handsTop = kHandsTop;
  splash.floorY = kDrainY + 0.8f;
}

}  // namespace kk::kitchen
