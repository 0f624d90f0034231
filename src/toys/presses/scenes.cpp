#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/mesh/shatterable.h"
#include "engine/physics/body_settings.h"
#include "engine/physics/layers.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/lit/lit_material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "kit/backdrop.h"
#include "kit/dialog.h"
#include "kit/hint.h"
#include "kit/sounds.h"
#include "kit/studio.h"
#include "kit/widgets.h"
#include "shell/behaviours/knobs.h"
#include "shell/behaviours/shatter.h"
#include "shell/haptics.h"
#include "shell/home.h"
#include "shell/modal.h"
#include "shell/shared_state.h"
#include "shell/toy_frame.h"
#include "toys/presses/can_press.h"
#include "toys/presses/shark_teeth.h"
#include "toys/presses/texture_picker.h"

namespace kk::presses {
namespace {

// ---- The can press ----

enum PressOrder {
  kFloor = -2,
  kShade = -1,
  kLegs = 0,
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
constexpr float kCanEnd = -7;
/// The cleats on the belt, half a unit apart.
constexpr float kCleatGap = 0.5f;

const std::vector<std::string> kCanPaints{"cherry", "lime", "orange", "berry", "ocean"};

/// Runs the belt's cleats at the pace of the cans on it.
class BeltRun final : public Component {
 private:
  void OnFrame() override {
    const std::optional<Seconds> ride = RideTime(shell::GameManager::Instance.Score);
    if (!ride) return;
    travelled_ = std::fmod(travelled_ + (kCanStart - kCanEnd) / ride->count() * timing::Delta(), kCleatGap);
    node().SetLocalPosition({-travelled_, 0, 0});
  }

  float travelled_ = 0;
};

Template CanTemplate(const std::string& paint, Ref<AudioSource> crush, Ref<Node> shards) {
  return {"Can " + paint, [paint, crush, shards](Node& can) {
            can.At(kCanStart, kBeltTop + 0.96f).OnLayer(kCanLayer);
            can.With<SpriteRenderer>("presses/can_" + paint, kCan);
            can.With<BoxCollider2D>(Vec2(1.04f, 1.8f)).trigger = true;
            can.With<Shatterable>(10);
            auto& explode = can.With<shell::ExplodeOnClick>();
            explode.Play = crush;
            explode.Main = shards;
          }};
}

// ---- The shark's teeth ----

enum SharkOrder { kThroat = 0, kTooth = 1, kJaw = 2, kHead = 3 };

constexpr int kTeeth = 7;
/// The teeth stand in a frame ten times the world's, so that a push of 0.03 shows.
constexpr float kToothScale = 10;
constexpr float kToothGap = 1.18f;
constexpr float kHeadOpen = 4;
constexpr float kHeadShut = 1.25f;
constexpr Seconds kSnap = 0.3s;
constexpr Seconds kBeforeReplay = 1.1s;

/// What the snap does besides shutting the jaw: the chomp, a pulse, a shudder of the whole shark, and then
/// the offer to play again.
class Chomp final : public Component {
 public:
  Ref<AudioSource> sound;
  Ref<kit::Dialog> replay;

  void Snap() {
    if (sound) sound->Play();
    shell::Vibrate();
    tween::ShakePosition(node(), Vec3(0.25f, 0.12f, 0), 0.5s).Delay(0.08s);
    After(kBeforeReplay, [this] {
      if (replay) replay->Open();
    });
  }
};

// ---- The texture picker ----

const std::vector<std::string> kSurfaces{"marble", "walnut", "terrazzo", "denim", "tiles", "candy"};

/// The turntable's soft rumble while a finger turns the block.
class TurnSound final : public Component {
 public:
  Ref<kit::RubbingSound> rub;

 private:
  void OnFrame() override {
    const auto touches = input::Touches();
    if (rub && !touches.empty() && touches[0].phase == TouchPhase::Moved)
      rub->Rub(std::abs(touches[0].delta.x));
  }
};

}  // namespace

// A rounded block on a turntable: swipe to turn it, and the button dresses it in another surface.
void BuildTexturePicker(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Peach});
  kit::AddTableStudio(scene, {.focus = {0, 1.5f, 0}, .width = 6.4f, .pitch = 24, .table = kClear});

  std::vector<Texture> surfaces;
  for (const std::string& name : kSurfaces) surfaces.emplace_back("presses/surfaces/" + name);
  // Made with a surface already: a lit material picks its shader when it is made.
  Material surface = LitMaterial({.texture = surfaces.front(), .roughness = 0.35f});

  // The block turns with its turntable.
  Node& stand = scene.Add("Turntable").At(0, 0.12f, 0).Turned({0, 30, 0});
  stand.With<MeshRenderer>(mesh::Cylinder(2.7f, 0.24f, 0.1f, 64), kit::Metal(Color::Hex(0xe9e2ea)));
  stand.With<shell::RotateAroundAxis>();
  Node& block = stand.Add("Block").At(0, 1.72f, 0);
  block.With<MeshRenderer>(mesh::RoundedBox(Vec3(3.2f), 0.55f, {.edgeSegments = 6}), surface);
  auto& rub = scene.Add("Turn Sound").With<kit::RubbingSound>("presses/turn");
  rub.slowest = 1;
  rub.fastest = 40;
  rub.quietest = 0.25f;
  scene.Add("Turning").With<TurnSound>().rub = rub;

  auto& picker = scene.Add("TexturesSelection").With<TexturesSelection>();
  picker.texture = surfaces;
  picker.New = surface;

  const Ref<AudioSource> swish = scene.Add("Swish").With<AudioSource>("presses/swap");
  const Ref<Node> blockRef = block;
  kit::Silent(kit::AddTextButton(frame.hud, "New Surface", "New surface", kit::Tone::Coral))
      .Anchor(ui::Bottom, {0, 90})
      .OnClick(picker, &TexturesSelection::Click)
      .OnClick(picker, [swish, blockRef] {
        if (swish) swish->Play();
        if (blockRef) tween::PunchScale(blockRef, Vec3(0.06f), 0.3s);
      });
  kit::AddHint(frame.hud, "Swipe to turn the block");
}

// A shark with its mouth open: push its teeth in one by one, and one of them, nobody knows which, makes it
// bite.
void BuildSharkTeeth(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Sky, .replay = true});
  auto& bubbles = scene.Add("Bubbles").With<AudioSource>("presses/bubbles");
  bubbles.loop = true;
  bubbles.playOnEnable = true;

  Node& shark = scene.Add("Shark").At(0, -2.4f);
  shark.Add("Throat").At(0, 2.1f).With<SpriteRenderer>("presses/shark_throat", kThroat);
  shark.Add("Jaw").With<SpriteRenderer>("presses/shark_jaw", kJaw);
  kit::AddShadow(shark, {0, -4.3f}, {7, 1}, -1);

  auto& controller = scene.Add("SharkController").With<SharkController>();
  controller.toothNumbers = kTeeth;
  controller.click = scene.Add("Click").With<AudioSource>("presses/tooth");
  Node& teeth = shark.Add("Teeth").Scaled(kToothScale);
  for (int i = 0; i < kTeeth; ++i) {
    const float x = (i - (kTeeth - 1) / 2.f) * kToothGap;
    // Along the gum's curve, which dips towards the middle.
    const float gum = -0.35f * (1 - (x / 4.6f) * (x / 4.6f));
    Node& tooth = teeth.Add("Tooth").At(x / kToothScale, (gum + 0.55f) / kToothScale).Tagged("tooth");
    tooth.With<BoxCollider2D>(Vec2(1.1f, 1.5f) / kToothScale);
    tooth.Add("Crown")
        .Scaled(1 / kToothScale)
        .Turned(x * -1.5f)
        .With<SpriteRenderer>("presses/tooth", kTooth);
  }

  Node& head = shark.Add("Head").At(0, kHeadOpen);
  head.With<SpriteRenderer>("presses/shark_head", kHead);
  auto& chomp = shark.With<Chomp>();
  chomp.sound = shark.With<AudioSource>("presses/chomp");
  controller.head =
      head.With<Animator>()
          .State({.name = "Open",
                  .duration = 3s,
                  .loops = true,
                  .pose =
                      [](Node& node, float t) {
                        node.SetLocalPosition({0, kHeadOpen + 0.08f * std::sin(t * 6.2832f), 0});
                      }})
          .State({.name = "Fell",
                  .duration = kSnap,
                  .pose =
                      [](Node& node, float t) {
                        const float shut = Eased(Ease::OutBounce, t);
                        node.SetLocalPosition({0, kHeadOpen + (kHeadShut - kHeadOpen) * shut, 0});
                      }})
          .OnTrigger("fell", "Fell")
          .At("Fell", 0, chomp, &Chomp::Snap);

  auto& replay = kit::AddDialog(frame.canvas, "Bitten", "Chomp!");
  replay.AddMessage("That was the tooth. Push them in again?");
  kit::AddTextButton(replay.body(), "Replay Teeth", "Replay").OnClick(replay, [] { scenes::Reload(); });
  kit::AddTextButton(replay.body(), "Leave", "Home", kit::Tone::Paper, "kit/icon_home")
      .OnClick(shell::SceneHome(), &shell::Home::Press);
  // The card lies over the teeth: behind it they take no push.
  replay.node().With<shell::Modal>();
  replay.node().SetActive(false);
  chomp.replay = replay;

  kit::AddHint(frame.hud, "Push a tooth in, if you dare");
}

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

  // The frame stands behind the belt; the head hangs in it.
  Node& floor = scene.Add("Floor").At(0, kBeltTop - 2.1f);
  floor.With<SpriteRenderer>("presses/floor", kFloor);
  Node& frameNode = scene.Add("Frame").At(0, kBeltTop - 2.4f);
  frameNode.With<SpriteRenderer>("presses/frame", kFrame);
  for (const float x : {-2.3f, 2.3f}) kit::AddShadow(frameNode, {x, 0.05f}, {1.8f, 0.5f}, kShade);
  for (const float x : {-6.4f, -2.25f, 2.05f, 6.4f})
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

  for (const std::string& paint : kCanPaints) {
    press.Can.push_back(CanTemplate(paint, crush, shards));
    press.Cansprite.emplace_back("presses/can_" + paint);
  }
  press.Audios = {"presses/crush", "presses/slam", "presses/lift"};
  press.CanParticlesColor = {Color::Hex(0xe0453f), Color::Hex(0x5cbf4a), Color::Hex(0xf58a24),
                             Color::Hex(0x7a5bd6), Color::Hex(0x2f9be0)};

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
