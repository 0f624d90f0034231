#include <array>
#include <string>

#include "arcade/fishing/fishing.h"
#include "arcade/fishing/swimming_body.h"
#include "engine/gesture/drag_translate.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/body_settings.h"
#include "engine/physics2d/body.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/theme.h"
#include "kit/widgets.h"
#include "shell/ads/ad_panels.h"
#include "shell/haptics.h"
#include "shell/toy_frame.h"

namespace kk::fishing {
namespace {

enum Order { kRays = 1, kWeeds, kFish, kLine, kHook, kBubbles };

/// The kinds, in the order in which levels ask for them.
constexpr std::array kKinds{"goldie", "tang", "perch", "puffer"};
constexpr int kToCatch = 5;

/// Fish enter at these heights and wander from 4 below to 2 above them: the whole water under the hook, which
/// only the highest of them brush at rest, so that catching is the finger's work.
constexpr std::array kSpawnHeights{0.8f, -1.3f, -3.4f};
/// A little nearer than the fish, so that the finger finds the hook over a fish; low enough that its weight
/// hangs clear of the card on the shortest screen.
constexpr Vec3 kHookRest{0, 2.8f, -1};
/// Where the line comes from: a rod above the top of every screen.
constexpr Vec3 kRodTip{0.6f, 14, 0};
/// The mouth is the fish's origin; the body lies to its right.
constexpr Vec2 kFishBody{2.0f, 0.9f};
constexpr Vec3 kFishBodyCentre{1.15f, 0, 0};
/// What the finger can grab and what catches: the bend of the hook, roomy enough for a thumb.
constexpr Vec2 kHookGrip{1.4f, 1.7f};
constexpr Vec3 kHookGripCentre{0, 0.45f, 0};

Template FishKind(const std::string& kind) {
  std::string name = kind;
  name[0] = static_cast<char>(std::toupper(name[0]));
  return {name, [kind](Node& fish) {
            fish.Add("Body").With<SwimmingBody>(Sprite("fishing/fish_" + kind), kFish);
            auto& body = fish.With<BoxCollider2D>(kFishBody);
            body.offset = kFishBodyCentre;
            body.trigger = true;
            fish.With<FishMovement>();
          }};
}

/// Keeps the line running from the rod to the eye of the hook.
class FishingLine final : public Component {
 public:
  Ref<Node> eye;

 private:
  void OnLateFrame() override {
    if (const Ref<LineRenderer> line = node().Get<LineRenderer>(); line && eye)
      line->points = {kRodTip, eye->position()};
  }
};

/// "OUT": the catch jerks up out of the water in a spray, and after it the hook can catch again.
Tween PullOut(Node& hook) {
  const Ref<Node> art = hook.Find("Hook Art");
  const Ref<Node> spray = hook.Find("Spray");
  const Ref<Node> owner = hook;
  return Sequence(hook)
      .Call(hook,
            [spray] {
              if (const Ref<ParticleSystem> bubbles = spray ? spray->Get<ParticleSystem>() : nullptr)
                bubbles->Play();
              shell::LightVibrate();
            })
      .Then(tween::PunchPosition(art, {0, 0.45f, 0}, 0.45s, {.vibrations = 4, .elasticity = 0.6f}))
      .With(tween::PunchRotation(art, {0, 0, 14}, 0.45s))
      .Wait(0.35s)
      .Call(hook, [owner] {
        if (const Ref<BoxCollider2D> grip = owner ? owner->Get<BoxCollider2D>() : nullptr)
          grip->SetEnabled(true);
      });
}

FishHook& AddHook(Node& level) {
  Node& hook = level.Add("Hook").At(kHookRest);
  Node& art = hook.Add("Hook Art").Scaled(1.3f);
  art.With<SpriteRenderer>("fishing/hook", kHook);
  auto& grip = hook.With<BoxCollider2D>(kHookGrip);
  grip.offset = kHookGripCentre;
  grip.trigger = true;
  hook.With<Body2D>(BodySettings{.kinematic = true, .gravityScale = 0});
  hook.With<AudioSource>();
  hook.With<DragTranslate>();
  hook.With<PositionLimits>().LimitX(-4.6f, 4.6f).LimitY(-8.2f, 4.2f);
  hook.Add("Eye").At(0, 1.62f);
  auto spray = kit::OnDemand(kit::Splash(Color::Hex(0xdff4ff)));
  spray.sprites = {"fishing/bubble"};
  spray.gravity = -4;
  hook.Add("Spray").At(0, 0.3f).With<ParticleSystem>(spray);

  auto& fishHook = hook.With<FishHook>();
  fishHook.hookSelectable = hook.With<Selectable>();
  fishHook.hookTween = hook.With<TweenPreset>("OUT", &PullOut);
  fishHook.hookAudioClip = "fishing/reel";
  fishHook.inCorrectFish = "fishing/wrong";
  fishHook.fishCapturedAudioClips = {"fishing/catch_splash", "fishing/catch_flip"};
  return fishHook;
}

void AddLine(Node& level, const FishHook& hook) {
  Node& line = level.Add("Line");
  line.With<LineRenderer>(0.035f, Color::Hex(0xf4f1e8, 0.85f)).sortingOrder = kLine;
  line.With<FishingLine>().eye = hook.node().Find("Eye");
}

/// Sunlight through the surface: shafts that sway and breathe, and bubbles rising from the bed.
void AddWaterLight(Scene& scene) {
  Node& light = scene.Add("Light");
  struct Shaft {
    float x, angle, width, alpha;
    Seconds period;
  };
  constexpr std::array kShafts{Shaft{-3.4f, 14, 1.6f, 0.55f, 5.2s}, Shaft{-0.8f, 8, 2.4f, 0.45f, 6.8s},
                               Shaft{1.9f, 3, 1.3f, 0.6f, 4.6s}, Shaft{4.1f, -4, 2.0f, 0.4f, 7.4s}};
  for (size_t i = 0; i < kShafts.size(); ++i) {
    const Shaft& shaft = kShafts[i];
    Node& ray = light.Add("Shaft " + std::to_string(i + 1)).At(shaft.x, 4.6f);
    ray.SetLocalEulerAngles({0, 0, shaft.angle});
    auto& sprite = ray.With<SpriteRenderer>("fishing/shaft", kRays);
    sprite.SetSize({shaft.width, 15});
    sprite.SetColor(kWhite.WithAlpha(shaft.alpha));
    tween::Fade(sprite, shaft.alpha * 0.35f, shaft.period).Ease(Ease::InOutSine).Forever(Loop::Yoyo);
    tween::RotateLocal(ray, {0, 0, shaft.angle - 6}, shaft.period * 1.3f)
        .Ease(Ease::InOutSine)
        .Forever(Loop::Yoyo);
  }
  ParticleSettings bubbles{.sprites = {"fishing/bubble"},
                           .rate = 2.5f,
                           .prewarm = true,
                           .shape = EmitterShape::Box(10, 0.5f),
                           .direction = kUp,
                           .spread = 6,
                           .lifetime = {4, 6},
                           .speed = {0.6f, 1.2f},
                           .size = {0.1f, 0.32f},
                           .gravity = -0.25f,
                           .sway = 0.35f,
                           .alphaOverLife = {{0, 0}, {0.1f, 0.85f}, {0.85f, 0.7f}, {1, 0}},
                           .order = kBubbles};
  scene.Add("Bubbles").At(0, -9).With<ParticleSystem>(bubbles);
}

/// The card under the hint: which fish to catch, how many so far, the bar, and the level.
void AddWantedCard(ui::Box& hud, FishActivityController& game) {
  auto& card = kit::AddCard(hud, "Wanted").Size(760, 250).Anchor(ui::Top, {0, -kit::kBelowHint - 20});
  game.fishCollect = ui::AddImage(card, "Wanted Fish", "fishing/fish_goldie")
                         .KeepAspect()
                         .Size(230, 140)
                         .Anchor(ui::Left, {40, 0})
                         .Touchable(false);
  game.levelNo = kit::AddHeadline(card, "Level", "Level 1", 54)
                     .SingleLine()
                     .Size(250, 70)
                     .Anchor(ui::TopLeft, {290, -34})
                     .Tint(kit::kInk);
  auto& tally = ui::AddRow(card, "Tally", 6).Anchor(ui::TopRight, {-36, -24});
  game.numberOfFishes = kit::AddLabel(tally, "Caught", "00", 64).SingleLine().Size(90, 80).Tint(kit::kInk);
  kit::AddLabel(tally, "Needed", "/" + std::to_string(kToCatch), 48)
      .SingleLine()
      .Size(70, 80)
      .Tint(kit::kSoftInk);
  auto& bar = ui::AddImage(card, "Bar", "kit/rounded")
                  .Tint(Color::Hex(0xd8e6f0))
                  .Size(420, 44)
                  .Anchor(ui::BottomLeft, {300, 40})
                  .Touchable(false);
  game.fillImage = ui::AddImage(bar, "Fill", "kit/rounded")
                       .Tint(kit::kBlue)
                       .Stretch()
                       .Filled(ui::Fill::FromLeft, 0)
                       .Touchable(false);
}

Node& AddWin(ui::Canvas& canvas) {
  auto& win = ui::AddBox(canvas, "Win").Size(1080, 640).Hidden();
  kit::AddRays(win, 1000, kit::kYellow);
  ui::AddImage(win, "Picture", "fishing/catch").KeepAspect().Size(420, 420).At(0, 70).Touchable(false);
  kit::AddBanner(win, "Band", "Great catch!", {760, 150}).At(0, -200);
  win.node().Add("Confetti").With<ParticleSystem>(kit::Confetti());
  win.node().With<AudioSource>("fishing/win").PlayingOnEnable();
  return win.node();
}

}  // namespace

// A lake seen from under its surface. The card says which fish to catch; the finger drags the hook onto one.
void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("fishing/lake")});
  scene.Add("Water Sound").With<AudioSource>("fishing/water").Looping().PlayingOnEnable();
  AddWaterLight(scene);

  auto& game = scene.Add("FishActivityController").With<FishActivityController>();
  Node& level = scene.Add("Level");
  game.level = level;
  Node& points = level.Add("Spawn Points");
  for (size_t i = 0; i < kSpawnHeights.size(); ++i)
    game.fishesSpawnPoints.push_back(
        points.Add("Spawn Point " + std::to_string(i + 1)).At(0, kSpawnHeights[i]));
  for (const char* kind : kKinds) {
    game.fishes.push_back({FishKind(kind)});
    game.fishSprites.emplace_back(std::string("fishing/fish_") + kind);
  }
  game.numberOfFishesToCapture = kToCatch;
  AddLine(level, AddHook(level));

  AddWantedCard(frame.hud, game);
  game.winParticle = AddWin(frame.canvas);
  game.panel = shell::AddAdLoadingPanel(scene);
  kit::AddHint(frame.hud, "Drag the hook onto the fish on the card");
}

}  // namespace kk::fishing
