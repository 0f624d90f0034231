#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/mesh/shatterable.h"
#include "engine/physics/body_settings.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "kit/dialog.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "shell/behaviours/dev_tools.h"
#include "shell/behaviours/shatter.h"
#include "shell/home.h"
#include "shell/shared_state.h"
#include "shell/toy_frame.h"
#include "toys/hammers/hammers.h"

namespace kk::hammers {
namespace {

enum BlockOrder { kWindow = 0, kCounter, kStump, kBlock, kSledge };

constexpr float kCounterTop = -3.4f;
constexpr float kBlockSize = 1.8f;
/// Where a block sits to be struck, on the chopping block.
constexpr Vec2 kSpot{0.4f, -0.86f};
constexpr Vec2 kPivot{4.5f, -0.7f};
constexpr Vec2 kWindowAt{-0.9f, 5.3f};
/// Long enough for the last block's shards to have gone before the next one may break.
constexpr Seconds kNextAfter = 1.05s;
constexpr Seconds kHop = 0.45s;
/// How much of a taller screen's extra height shows above the blocks rather than below the counter's top.
constexpr float kRiseOnTallScreens = 0.25f;

/// Brings the blocks one by one from the stack onto the chopping block, keeps the count, and says when all
/// are broken.
class IceBlockLine final : public Component {
 public:
  /// The one taken next is the last.
  std::vector<Ref<Node>> waiting;
  Ref<Node> struck;
  Ref<AudioSource> land;
  Ref<ui::Text> count;
  Ref<Node> done;

  void Replay() { scenes::Reload(); }

 private:
  void OnStart() override {
    shell::GameManager::Instance.Score = 0;
    Start(Run());
  }

  void OnFrame() override {
    const std::string shown = std::to_string(shell::GameManager::Instance.Score);
    if (count && count->text() != shown) count->SetText(shown);
  }

  Routine Run() {
    while (true) {
      co_await WaitUntil([this] { return !struck; });
      if (waiting.empty()) break;
      co_await Wait(kNextAfter);
      const Ref<Node> next = waiting.back();
      waiting.pop_back();
      if (!next) continue;
      co_await tween::Jump(next, WithZ(kSpot, 0), 1.6f, 1, kHop).Ease(Ease::InQuad);
      if (!next) continue;
      if (land) land->Play();
      tween::PunchScale(next, Vec3(0.08f, -0.1f, 0), 0.25s);
      next->Get<Collider2D>()->SetEnabled(true);
      struck = next;
    }
    co_await Wait(0.8s);
    if (done) done->SetActive(true);
  }
};

/// Sounds when the sledgehammer's head comes down on it.
class Thud final : public Component, public ContactListener {
 public:
  Ref<AudioSource> sound;

 private:
  void OnTriggerEnter(const Contact& other) override {
    if (sound && other.node && other.node->name() == "Head") sound->Play();
  }
};

const std::vector<std::string> kInsides{"berry", "lemon", "mint", "flower", "orange", "blueberry"};

Node& AddBlock(Scene& scene, Node& shards, Ref<AudioSource> burst, const std::string& inside, Vec2 at) {
  Node& block = scene.Add("Ice Block").At(at).Turned(rng::Range(-3.f, 3.f));
  block.With<SpriteRenderer>("hammers/block_" + inside, kBlock);
  block.With<BoxCollider2D>(Vec2(kBlockSize)).trigger = true;
  block.With<Shatterable>(12);
  auto& explode = block.With<shell::ExplodeOnClick>();
  explode.Play = burst;
  explode.Main = shards;
  return block;
}

/// The sledgehammer, upright on its pivot, and its swing down onto the chopping block and back.
Node& AddSledge(Scene& scene) {
  Node& sledge = scene.Add("Sledgehammer").At(kPivot).Turned(20);
  sledge.With<SpriteRenderer>("hammers/sledge", kSledge);
  Node& head = sledge.Add("Head").At(0, 4.1f);
  head.With<BoxCollider2D>(Vec2(2.4f, 1.25f));
  head.With<Body2D>(BodySettings{.kinematic = true});
  sledge.With<TweenPreset>("Swing", [](Node& node) {
    return Sequence(node)
        .Then(tween::RotateLocal(node, {0, 0, 6}, 0.14s).Ease(Ease::OutQuad))
        .Then(tween::RotateLocal(node, {0, 0, 88}, 0.14s).Ease(Ease::InQuad))
        .Wait(0.12s)
        .Then(tween::RotateLocal(node, {0, 0, 20}, 0.4s).Ease(Ease::InOutQuad))
        .Reusable();
  });
  return sledge;
}

}  // namespace

// Blocks of ice with fruit and flowers frozen inside: the button swings a sledgehammer down on the one on
// the chopping block, which bursts into shards, and the next hops over from the stack.
void BuildIceBlocks(Scene& scene) {
  const auto frame =
      shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Mint, .replay = true, .fromTheBottom = true});
  // Low on the screen, so that the counter is a strip for the button to stand on. A taller screen gives most
  // of what it has over the shortest to a deeper counter, and the rest to the room above: all of it above
  // would leave a wide empty sky over the blocks.
  frame.camera->node().SetPosition({0, 2.2f, -10});
  frame.camera->node().Get<shell::CameraAspectRatioScaler>()->ZoomFactor *= kRiseOnTallScreens;
  scene.Add("Gravity").With<SceneGravity2D>(Vec2(0, -25));
  // A window on the wall above the counter, between the stack and the hammer.
  scene.Add("Window").At(kWindowAt).With<SpriteRenderer>("hammers/window", kWindow);
  Node& counter = scene.Add("Counter").At(0, kCounterTop);
  counter.With<SpriteRenderer>("hammers/shelf", kCounter);
  counter.Add("Top").At(0, -0.5f).With<BoxCollider2D>(Vec2(14, 1));
  Node& stump = scene.Add("Chopping Block").At(kSpot.x, kCounterTop + 1.01f);
  stump.With<SpriteRenderer>("hammers/stump", kStump);
  stump.With<BoxCollider2D>(Vec2(2.9f, 1.7f)).bounce = 0.2f;
  auto& thud = stump.Add("Face").At(0, 0.9f).With<Thud>();
  thud.node().With<BoxCollider2D>(Vec2(2.6f, 0.8f)).trigger = true;
  thud.sound = stump.With<AudioSource>("hammers/wood");

  Node& shards = scene.Add("Main");
  scene.Add("Blast").With<ExplosionForce>().speed = 12;
  const Ref<AudioSource> burst = scene.Add("Burst").With<AudioSource>("hammers/ice_burst");

  auto& line = scene.Add("Ice Line").With<IceBlockLine>();
  line.land = scene.Add("Land").With<AudioSource>("hammers/land");
  std::vector<std::string> insides = kInsides;
  rng::Shuffle(insides);
  line.struck = AddBlock(scene, shards, burst, insides[0], kSpot);
  // The rest wait in a stack on the left, the top one first.
  const float low = kCounterTop + kBlockSize / 2;
  const std::vector<Vec2> stack{{-4.35f, low},
                                {-2.5f, low},
                                {-4.3f, low + kBlockSize},
                                {-2.55f, low + kBlockSize},
                                {-3.42f, low + 2 * kBlockSize}};
  for (std::size_t i = 0; i < stack.size(); ++i) {
    Node& block = AddBlock(scene, shards, burst, insides[i + 1], stack[i]);
    block.Get<Collider2D>()->SetEnabled(false);
    line.waiting.emplace_back(block);
  }

  auto& swing = scene.Add("Swing Button").With<IceCubes>();
  swing.Hammer = AddSledge(scene);
  swing.One = scene.Add("Swoosh").With<AudioSource>("hammers/swing");

  kit::AddHint(frame.hud, "Press the button to swing");
  auto& tally =
      kit::AddChip(frame.hud, "Broken", "0", "hammers/hud_ice", 200).Anchor(ui::Top, {0, -kit::kBelowHint});
  line.count = tally.text;
  // The swing's whoosh is the button's sound, without the kit's click over it.
  kit::Silent(kit::AddRoundButton(frame.hud, "Smash", "hammers/button_sledge"))
      .Anchor(ui::Bottom, {0, 60})
      .OnClick(swing, &IceCubes::Jump);

  auto& done = kit::AddDialog(frame.canvas, "All Broken", "All smashed!");
  done.AddMessage("Every block is in pieces.");
  kit::AddTextButton(done.body(), "Replay Blocks", "Replay").OnClick(line, &IceBlockLine::Replay);
  // The dialog dims the top bar, so it offers the way home itself.
  kit::AddTextButton(done.body(), "Leave", "Home", kit::Tone::Paper, "kit/icon_home")
      .OnClick(shell::SceneHome(), &shell::Home::Press);
  done.node().With<AudioSource>("kit/win").playOnEnable = true;
  line.done = done.node();
}

}  // namespace kk::hammers
