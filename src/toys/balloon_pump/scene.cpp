#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/physics2d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "kit/backdrop.h"
#include "kit/hint.h"
#include "shell/toy_frame.h"
#include "toys/balloon_pump/balloon_scene.h"

namespace kk::balloon_pump {
namespace {

enum Order {
  kFloor = -2,
  kHose = 0,
  kRod = 1,
  kPump = 2,
  kGrip = 3,
  kBalloon = 4,
  kNozzleOrder = 5,
  kSplash = 7,
  kArrow = 8
};

/// The pump's own units, in which its handle travels from 0.7 to 1.4.
constexpr float kPumpScale = 4;
constexpr Vec2 kPumpFoot{-3.3f, -8.7f};
/// High on its stand, so that a full balloon fills the sky above the pump.
constexpr Vec2 kNozzleAt{1.6f, -3.5f};
constexpr float kFlagsBelowTop = 4.1f;

/// A kind of balloon, tied to the nozzle and waiting to be shown.
Ref<Node> AddBalloon(Node& balloons, const char* kind) {
  Node& balloon = balloons.Add(fmt::format("Balloon {}", kind)).Scaled(0.1f, 0.1f, 0).Hidden();
  balloon.With<SpriteRenderer>(fmt::format("balloon_pump/balloon_{}", kind), kBalloon);
  return balloon;
}

}  // namespace

// A hand pump joined to a balloon: press the handle to blow it up until it bursts.
void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Sky, .fromTheBottom = true});
  scene.Add("Floor").At(0, -9.6f).With<SpriteRenderer>("balloon_pump/floor", kFloor);
  // Hung as far below the top of the view on every shape of screen: a taller one shows more sky under it.
  Node& view = frame.camera->node();
  view.Add("Flags")
      .At(0, frame.camera->orthographicSize() - kFlagsBelowTop, -view.position().z)
      .With<SpriteRenderer>("balloon_pump/garland", kFloor);
  scene.Add("Hose").At(kPumpFoot.x, kPumpFoot.y).With<SpriteRenderer>("balloon_pump/hose", kHose);

  auto& toy = scene.Add("Balloon Scene").With<BalloonScene>();
  Node& pump = scene.Add("Pump").At(kPumpFoot);
  pump.With<SpriteRenderer>("balloon_pump/pump", kPump);
  // The handle's stroke is measured in the pump's own units; the handle itself is drawn at full size.
  Node& stroke = pump.Add("Stroke").Scaled(kPumpScale);
  Node& handle = stroke.Add("Handle").At(0, 1.4f).Scaled(1 / kPumpScale);
  handle.With<SpriteRenderer>("balloon_pump/handle", kGrip);
  handle.Add("Rod").With<SpriteRenderer>("balloon_pump/rod", kRod);
  // The grip and a finger's breadth around it.
  handle.With<BoxCollider2D>(Vec2(2.6f, 1.4f));
  handle.With<BallonManager>();
  toy.Handle = handle;

  Node& arrow = scene.Add("Arrow").At(kPumpFoot.x, kPumpFoot.y + kPumpScale * 1.4f + 1.7f);
  toy.Arrow = arrow.With<SpriteRenderer>("balloon_pump/arrow", kArrow);
  tween::MoveLocalY(arrow, 0.35f, 0.5s).Relative().Ease(Ease::InOutSine).Forever(Loop::Yoyo);

  Node& nozzle = scene.Add("Nozzle").At(kNozzleAt);
  nozzle.With<SpriteRenderer>("balloon_pump/nozzle", kNozzleOrder);
  // Drawn a little small, so that a full one fills the sky above the pump.
  Node& balloons = nozzle.Add("Balloons").At(0, -0.2f).Scaled(1.15f);
  for (const char* kind : {"red", "heart", "blue", "green", "purple"})
    toy.Balloon.push_back(AddBalloon(balloons, kind));

  Node& splash = scene.Add("Splash").At(kNozzleAt.x, kNozzleAt.y + 4.2f).Scaled(0);
  splash.With<SpriteRenderer>("balloon_pump/splash", kSplash);
  toy.BallonSplash1 = splash;
  Node& sounds = scene.Add("Sounds");
  toy.BallonPop = sounds.Add("Pop");
  toy.BallonPop->With<AudioSource>("balloon_pump/pop");
  toy.AirPumping = sounds.Add("Stroke").With<AudioSource>("balloon_pump/stroke");
  toy.FrequentAirPumping = sounds.Add("Quick Strokes").With<AudioSource>("balloon_pump/quick_strokes");

  kit::AddHint(frame.hud, "Press the pump to blow up the balloon");
}

}  // namespace kk::balloon_pump
