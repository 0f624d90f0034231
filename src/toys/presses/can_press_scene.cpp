#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/mesh/shatterable.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/body_settings.h"
#include "engine/physics/contact.h"
#include "engine/physics/layers.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "kit/backdrop.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "shell/behaviours/shatter.h"
#include "shell/haptics.h"
#include "shell/shared_state.h"
#include "shell/toy_frame.h"
#include "toys/presses/can_press.h"

namespace kk::presses {
namespace {

enum PressOrder {
  kFloor = -2,
  kShade = -1,
  kRam = 1,
  kFrame = 2,
  kBelt = 3,
  kCleats = 4,
  kCan = 5,
  kConsole = 6,
  kButton = 7,
  kHand = 8
};

/// Cans and their shards keep to a layer of their own, on which they pass through each other: a shard
/// flying off one can breaks no other.
constexpr int kCanLayer = 8;
constexpr float kBeltTop = -3;
constexpr float kCanStart = 7.5f;
/// The cleats on the belt, half a unit apart.
constexpr float kCleatGap = 0.5f;

const std::vector<std::string> kCanPaints{"cherry", "lime", "orange", "berry", "ocean"};
/// The soda of each can, for its spurt.
const std::vector<Color> kSodas{Color::Hex(0xc9342e), Color::Hex(0xb6e05a), Color::Hex(0xffa53a),
                                Color::Hex(0x9b7ae8), Color::Hex(0x7fd0ff)};

/// Runs the belt's cleats at the pace of the cans on it.
class BeltRun final : public Component {
 private:
  void OnFrame() override {
    const std::optional<Seconds> ride = RideTime(shell::GameManager::Instance.Score);
    if (!ride) return;
    travelled_ = std::fmod(travelled_ + (kCanStart - kRideEnd) / ride->count() * timing::Delta(), kCleatGap);
    node().SetLocalPosition({-travelled_, 0, 0});
  }

  float travelled_ = 0;
};

/// A can's soda spurts out in its own colour as the head comes down on it, with a pulse under the finger.
class Fizz final : public Component, public ContactListener {
 public:
  Color soda;

 private:
  void OnTriggerEnter(const Contact&) override {
    if (spurted_) return;
    spurted_ = true;
    Spawn(Effect("Soda", kit::Splash(soda)), node().position());
    shell::Vibrate();
  }

  bool spurted_ = false;
};

Template CanTemplate(const std::string& paint, Color soda, Ref<AudioSource> crush, Ref<Node> shards) {
  return {"Can " + paint, [paint, soda, crush, shards](Node& can) {
            can.At(kCanStart, kBeltTop + 0.96f).OnLayer(kCanLayer);
            can.With<SpriteRenderer>("presses/can_" + paint, kCan);
            can.With<BoxCollider2D>(Vec2(1.04f, 1.8f)).trigger = true;
            can.With<Shatterable>(10);
            auto& explode = can.With<shell::ExplodeOnClick>();
            explode.Play = crush;
            explode.Main = shards;
            can.With<Fizz>().soda = soda;
          }};
}

}  // namespace

// A can press over a conveyor: soda cans ride in from the right, and the big red button brings the press
// head down. Time it onto a can to crush it for a point; the belt runs faster as the score grows.
void BuildCanPress(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Lavender});
  scene.Add("Gravity").With<SceneGravity2D>(Vec2(0, -20));
  scene.Add("Rules").With<KeepLayersApart>(kCanLayer, kCanLayer);

  auto& press = scene.Add("ASMRManager").With<ASMRManager>();
  Node& shards = scene.Add("Main");
  scene.Add("Blast").With<ExplosionForce>().speed = 7;
  const Ref<AudioSource> crush = scene.Add("Crush").With<AudioSource>("presses/crush");

  Node& floor = scene.Add("Floor").At(0, kBeltTop - 2.1f);
  floor.With<SpriteRenderer>("presses/floor", kFloor);
  // The frame stands behind the belt; the head hangs in it.
  Node& frameNode = scene.Add("Frame").At(0, kBeltTop - 2.4f);
  frameNode.With<SpriteRenderer>("presses/frame", kFrame);
  for (const float x : {-2.3f, 2.3f}) kit::AddShadow(frameNode, {x, 0.05f}, {1.8f, 0.5f}, kShade);
  for (const float x : {-4.6f, -2.25f, 2.05f, 4.6f})
    kit::AddShadow(floor, {x + 0.15f, -0.32f}, {0.9f, 0.3f}, kShade);
  Node& head = scene.Add("Handle").At(0, -0.04f);
  head.With<SpriteRenderer>("presses/ram", kRam);
  Node& face = head.Add("Face").At(0, 0.5f);
  face.With<BoxCollider2D>(Vec2(3.5f, 1));
  face.With<Body2D>(BodySettings{.kinematic = true});
  press.Handle = head;
  press.slam = head.With<AudioSource>("presses/slam");
  press.lift = head.Add("Lift").With<AudioSource>("presses/lift");

  Node& belt = scene.Add("Conveyor").At(0, kBeltTop);
  belt.With<SpriteRenderer>("presses/belt", kBelt);
  belt.Add("Surface").At(0, -0.22f).With<BoxCollider2D>(Vec2(15, 0.44f));
  belt.Add("Cleats").With<BeltRun>().node().With<SpriteRenderer>("presses/cleats", kCleats);
  auto& hum = belt.With<AudioSource>("presses/conveyor", 0.6f);
  hum.loop = true;
  hum.playOnEnable = true;
  press.NewObj = scene.Add("Cans");

  for (std::size_t i = 0; i < kCanPaints.size(); ++i) {
    press.Can.push_back(CanTemplate(kCanPaints[i], kSodas[i], crush, shards));
    press.Cansprite.emplace_back("presses/can_" + kCanPaints[i]);
  }
  press.Audios = {"presses/crush", "presses/slam", "presses/lift"};
  press.CanParticlesColor = kSodas;

  // The button on its control box, low enough for a thumb.
  constexpr Vec2 kButtonAt{0, -5.85f};
  Node& console = scene.Add("Console").At(kButtonAt.x, kButtonAt.y - 0.3f);
  console.With<SpriteRenderer>("presses/console", kConsole);
  kit::AddShadow(console, {0, -2.9f}, {5.2f, 0.9f}, kShade);
  Node& button = scene.Add("Press Button").At(kButtonAt).Tagged("button");
  button.With<SpriteRenderer>("presses/button", kButton);
  button.With<CircleCollider2D>(1.35f);
  button.With<AudioSource>("presses/button");
  Node& hand = scene.Add("Hand").At(kButtonAt + Vec2(0.9f, -0.7f)).Turned(20);
  hand.With<SpriteRenderer>("kit/hand", kHand);
  tween::Scale(hand, 0.84f, 0.45s).Ease(Ease::InOutSine).Forever(Loop::Yoyo);
  press.Hand = hand;

  kit::AddHint(frame.hud, "Press the red button as a can passes under");
  press.TextCount = kit::AddHeadline(frame.hud, "Score", "Score: 0", kit::kTitleText)
                        .Anchor(ui::Top, {0, -kit::kBelowHint});
}

}  // namespace kk::presses
