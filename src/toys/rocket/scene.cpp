#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/physics2d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/sounds.h"
#include "kit/widgets.h"
#include "shell/behaviours/drags.h"
#include "shell/behaviours/followers.h"
#include "shell/behaviours/motion.h"
#include "shell/behaviours/sprite_button.h"
#include "shell/toy_frame.h"

namespace kk::rocket {
namespace {

// The carriage runs on the line that its drag keeps it to.
constexpr float kRailY = -3.4f;
constexpr float kScreenBottom = -9.6f;
// Where new stars may come out: across the middle, from above the rail to below the counter, which is
// this far under the top of the screen.
constexpr float kStarSpan = 3.8f;
constexpr float kLowestStar = 1;
constexpr float kBelowCounter = 3.6f;
constexpr float kCatchReach = 1.1f;

enum Order { kGround = -5, kRail = 1, kMount = 2, kFlame = 3, kBody = 4, kStar = 5, kButton = 6 };

/// Fires the rocket along its aim, catches the star if it meets it, and brings the rocket back to its
/// carriage.
class Launcher final : public Component {
 public:
  Ref<Node> carriage;  ///< Slides on the rail; its first child is the rocket.
  Ref<Node> flame;
  Ref<Node> star;
  Ref<ParticleSystem> burst;
  Ref<AudioSource> roar, chime, docked;
  Ref<ui::Text> counter;
  float launchSpeed = 5;
  float thrust = 26;  ///< Units a second gained each second.

  void Fire() {
    if (!flying_) Start(Fly());
  }

 private:
  Routine Fly() {
    flying_ = true;
    const Ref<Node> rocket = carriage->child(0);
    carriage->Get<shell::Drag3>()->SetEnabled(false);
    rocket->Get<shell::RotateIntoMouse>()->SetEnabled(false);
    flame->SetActive(true);
    roar->Play();

    const float angle = glm::radians(rocket->eulerAngles().z);
    const Vec3 heading(std::cos(angle), std::sin(angle), 0);
    bool caught = false;
    for (float speed = launchSpeed; InView(rocket->position()); speed += thrust * timing::Delta()) {
      rocket->SetPosition(rocket->position() + heading * (speed * timing::Delta()));
      if (!caught && glm::distance(rocket->position(), star->position()) < kCatchReach) {
        caught = true;
        Catch();
      }
      co_await NextFrame();
    }

    rocket->SetActive(false);
    co_await Wait(0.4s);
    rocket->SetLocalPosition(Vec3(0));
    rocket->SetLocalScale(Vec3(0));
    flame->SetActive(false);
    rocket->SetActive(true);
    rocket->Get<shell::RotateIntoMouse>()->SetEnabled(true);
    docked->Play();
    co_await tween::Scale(rocket, 1, 0.35s).Ease(Ease::OutBack);
    carriage->Get<shell::Drag3>()->SetEnabled(true);
    flying_ = false;
  }

  static bool InView(Vec3 at) {
    const Rect view = Camera::Main()->VisibleRect();
    return view.Expanded(1).Contains(Vec2(at));
  }

  void Catch() {
    burst->PlayAt(star->position());
    chime->Play();
    counter->SetText(fmt::format("{}", ++caught_));
    const float highest = Camera::Main()->VisibleRect().max.y - kBelowCounter;
    star->SetPosition(Vec3(rng::Range(-kStarSpan, kStarSpan), rng::Range(kLowestStar, highest), 0));
    star->SetLocalScale(Vec3(0));
    tween::Scale(star, 1, 0.4s).Delay(0.3s).Ease(Ease::OutBack);
  }

  bool flying_ = false;
  int caught_ = 0;
};

/// The star, which slides with the tilt of the phone.
Node& AddStar(Scene& scene) {
  Node& star = scene.Add("Star").At(0, 4.5f);
  // It turns slowly in a child of its own: the tilt moves it along its own axes.
  Node& shine = star.Add("Shine");
  shine.With<SpriteRenderer>("rocket/star", kStar);
  tween::RotateBy(shine, {0, 0, 360}, 12s).Ease(Ease::Linear).Forever();
  auto& tilt = star.With<shell::AccelerationScript>();
  tilt.speed = 7;
  tilt.minimum = -kStarSpan;
  tilt.maximum = kStarSpan;
  return star;
}

/// The carriage on its rail, with the rocket on its swivel as its first child.
Node& AddLauncher(Scene& scene, Node& star) {
  scene.Add("Rail").At(0, kRailY - 0.78f).With<SpriteRenderer>("rocket/rail", kRail);
  Node& carriage = scene.Add("Rocket").At(0, kRailY);
  Node& rocket = carriage.Add("Body");
  rocket.With<SpriteRenderer>("rocket/rocket", kBody);
  rocket.With<shell::RotateIntoMouse>().Target = star;
  rocket.Add("Flame").At(-0.28f, 0).Hidden().With<SpriteRenderer>("rocket/flame", kFlame);
  tween::ScaleY(*rocket.Find("Flame"), 0.75f, 0.06s).Forever(Loop::Yoyo);

  carriage.With<SpriteRenderer>("rocket/mount", kMount);
  carriage.With<BoxCollider2D>(Vec2(2.4f, 2.4f));
  auto& slide = carriage.With<shell::Drag3>();
  auto& rumble = carriage.With<kit::RubbingSound>("rocket/slide");
  rumble.fastest = 12;
  rumble.quietest = 0.3f;
  rumble.slowPitch = 0.8f;
  rumble.fastPitch = 1.2f;
  slide.ActionMoveEvent.Add(rumble, [&rumble, last = carriage.position().x]() mutable {
    const float x = rumble.node().position().x;
    rumble.Rub(std::abs(x - std::exchange(last, x)) / timing::Delta());
  });
  slide.ActionUpEvent.Add(rumble, [&rumble] { rumble.Release(); });
  return carriage;
}

/// The big red button below the rail, in the world like the rocket.
shell::SpriteButton& AddFireButton(Scene& scene) {
  Node& node = scene.Add("Launch").At(0, kScreenBottom + 2.5f);
  node.With<SpriteRenderer>("rocket/fire_button", kButton);
  // Built here rather than by the button, so that the sound switch finds it.
  node.With<AudioSource>();
  auto& button = node.With<shell::SpriteButton>();
  button.buttonDownSound = "rocket/press";
  button.buttonPressedSound = "rocket/release";
  return button;
}

}  // namespace

// A rocket on a rail under the night sky: slide it, tilt the star about, and press the red button to fly.
void BuildScene(Scene& scene) {
  // The moon keeps to the bottom of every screen; a taller one shows more sky.
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("rocket/sky"), .fromTheBottom = true});
  scene.Add("Ground").At(0, kScreenBottom).With<SpriteRenderer>("rocket/ground", kGround);

  Node& star = AddStar(scene);
  Node& carriage = AddLauncher(scene, star);
  auto& launcher = scene.Add("Launcher").With<Launcher>();
  launcher.carriage = carriage;
  launcher.flame = carriage.Find("Body/Flame");
  launcher.star = star;
  launcher.burst =
      scene.Add("Burst").With<ParticleSystem>(kit::OnDemand(kit::Sparkles(Color::Hex(0xffe27a))));
  Node& sounds = scene.Add("Sounds");
  launcher.roar = sounds.Add("Roar").With<AudioSource>("rocket/launch");
  launcher.chime = sounds.Add("Chime").With<AudioSource>("rocket/catch");
  launcher.docked = sounds.Add("Docked").With<AudioSource>("rocket/docked");

  AddFireButton(scene).ButtonDownEvent.Add(launcher, [&launcher](shell::SpriteButton&) { launcher.Fire(); });

  kit::AddHint(frame.hud, "Slide the rocket, then press the red button");
  auto& caught =
      kit::AddChip(frame.hud, "Stars", "0", "kit/star_full", 200).Anchor(ui::Top, {0, -kit::kBelowHint});
  launcher.counter = caught.text;
}

}  // namespace kk::rocket
