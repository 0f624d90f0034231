#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/animator.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "kit/backdrop.h"
#include "kit/dialog.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "shell/haptics.h"
#include "shell/home.h"
#include "shell/modal.h"
#include "shell/top_bar.h"
#include "shell/toy_frame.h"
#include "toys/presses/shark_teeth.h"

namespace kk::presses {
namespace {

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

}  // namespace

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
    // As wide as its place in the row, so that a finger between two teeth still pushes one.
    tooth.With<BoxCollider2D>(Vec2(kToothGap, 1.9f) / kToothScale);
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

}  // namespace kk::presses
