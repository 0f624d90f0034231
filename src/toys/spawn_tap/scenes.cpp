#include <array>

#include "engine/audio/audio_source.h"
#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/physics2d/collider.h"
#include "engine/physics3d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/animator.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/studio.h"
#include "kit/widgets.h"
#include "shell/behaviours/indicators.h"
#include "shell/toy_frame.h"
#include "toys/spawn_tap/holders.h"
#include "toys/spawn_tap/spawners.h"
#include "toys/spawn_tap/streams.h"

namespace kk::spawn_tap {
namespace {

enum Order { kGround = -4, kThings = 2, kFront = 6 };

ui::Text& AddScore(const shell::Frame& frame, Sprite icon) {
  auto& chip = kit::AddChip(frame.hud, "Score", "Score: 0", std::move(icon), 300)
                   .Anchor(ui::Top, {0, -kit::kBelowHint});
  return *chip.text;
}

Node& AddSound(Scene& scene, std::string name, const char* clip) {
  Node& node = scene.Add(std::move(name));
  node.With<AudioSource>(clip);
  return node;
}

Node& AddEffect(Scene& scene, std::string name, ParticleSettings effect) {
  Node& node = scene.Add(std::move(name)).At(0, 0, -0.5f);
  node.With<ParticleSystem>(kit::OnDemand(std::move(effect)));
  return node;
}

// The spawners' things come within 2.5 units of the middle: a close view lets them fill the screen.
constexpr float kCloseView = 6.6f;

constexpr Seconds kFade = 0.3s;

/// Things that come into being within sight fade in rather than blink.
SpriteRenderer& FadeIn(SpriteRenderer& look) {
  look.SetColor(look.color().WithAlpha(0));
  tween::Fade(look, 1, kFade).Ease(Ease::Linear);
  return look;
}

/// And those that go within sight fade out just before.
void FadeInAndOut(SpriteRenderer& look) {
  tween::Fade(FadeIn(look), 0, kFade).Ease(Ease::Linear).Delay(kLifetime - kFade);
}

// ---- Falling bulbs -------------------------------------------------------------------------------------

Template FallingBulb() {
  return {"Bulb", [](Node& bulb) {
            ui::Box::Of(bulb).Size(230, 330);
            ui::AddImage(bulb, "Whole", "spawn_tap/bulb_halo");
            auto& glass = ui::AddImage(bulb, "Glass", "spawn_tap/bulb_glass");
            ui::AddImage(glass.node(), "Light", "spawn_tap/bulb_light");
            ui::AddImage(bulb, "Shards", "spawn_tap/bulb_shards").node().SetActive(false);
            auto& detection = bulb.With<BulbDetection>();
            bulb.With<ui::PointerEvents>().onDown.Add(detection,
                                                      [&detection](auto&) { detection.OnDetect(); });
          }};
}

// ---- Balloons ------------------------------------------------------------------------------------------

// A rubber drop, fuller at the top, closing into its knot.
const std::vector<Vec2> kBalloonProfile{{0, -1.05f},    {0.12f, -1.0f},  {0.16f, -0.93f}, {0.3f, -0.84f},
                                        {0.55f, -0.6f}, {0.74f, -0.25f}, {0.82f, 0.1f},   {0.8f, 0.42f},
                                        {0.68f, 0.72f}, {0.45f, 0.92f},  {0.2f, 1.0f},    {0, 1.02f}};

/// Round enough for a balloon near the screen; the far ones are small and need fewer sides.
const SharedMesh& BalloonMesh(bool near) {
  static const SharedMesh nearMesh = Share(mesh::Lathe(kBalloonProfile, 36));
  static const SharedMesh farMesh = Share(mesh::Lathe(kBalloonProfile, 24));
  return near ? nearMesh : farMesh;
}

const SharedMesh& StringMesh() {
  static const SharedMesh mesh = Share(mesh::Tube(
      {{0, -1.05f, 0}, {0.08f, -1.5f, 0}, {-0.06f, -2.0f, 0}, {0.06f, -2.5f, 0}, {0, -2.9f, 0}}, 0.018f, 6));
  return mesh;
}

void AddBalloonLook(Node& balloon, Color color, bool near) {
  balloon.With<MeshRenderer>(BalloonMesh(near), kit::Plastic(color));
  balloon.Add("String").With<MeshRenderer>(StringMesh(), kit::Plastic(Color::Hex(0xf4f4f4)));
  balloon.With<SphereCollider3D>(0.85f);
}

/// A balloon that scores: it goes the moment it is tapped.
Template ScoringBalloon(Color color) {
  return {"Balloon", [color](Node& balloon) {
            AddBalloonLook(balloon, color, true);
            balloon.With<Click1>();
            // Blown up as it is let go.
            balloon.SetLocalScale(Vec3(0.4f));
            tween::Scale(balloon, 1, 0.35s).Ease(Ease::OutBack);
          }};
}

constexpr float kSkyBalloonSize = 0.55f;

/// A far balloon of the sky, which bursts with a swell and a shrink and gives no point.
Template SkyBalloon(Color color) {
  return {"Sky Balloon", [color](Node& balloon) {
            AddBalloonLook(balloon, color, false);
            balloon.SetLocalScale(Vec3(kSkyBalloonSize));
            balloon.With<Animator>()
                .State({.name = "Idle"})
                .State({.name = "Pop",
                        .duration = 0.5s,
                        .pose =
                            [](Node& node, float t) {
                              const float swell =
                                  t < 0.3f ? 1 + t : 1.3f * (1 - Eased(Ease::InQuad, (t - 0.3f) / 0.7f));
                              node.SetLocalScale(Vec3(kSkyBalloonSize * swell));
                            }})
                .SetEnabled(false);
            balloon.With<Click>();
          }};
}

constexpr std::array kPartyColors{0xff4f6d, 0xffb12e, 0x3fb0ff, 0x4fd17a, 0xb07bff};
constexpr std::array kSkyColors{0xffa3b5, 0xffe08a, 0xa8dcff, 0xc9b8ff};

/// A burst balloon flings a few scraps of rubber, not a party's worth of confetti.
ParticleSettings RubberScraps() {
  ParticleSettings scraps = kit::Confetti();
  scraps.sprites = {"kit/particle_paper", "kit/particle_ribbon"};
  scraps.colors.clear();
  for (const int color : kPartyColors) scraps.colors.push_back(Color::Hex(color));
  scraps.burst = 26;
  scraps.shape = EmitterShape::Disc(0.5f);
  scraps.spread = 360;
  scraps.lifetime = {0.7f, 1.2f};
  scraps.speed = {5, 14};
  return scraps;
}

// ---- The 2D things -------------------------------------------------------------------------------------

Template BathBubble(const char* look, float size) {
  return {"Bubble", [look, size](Node& bubble) {
            FadeInAndOut(bubble.With<SpriteRenderer>(fmt::format("spawn_tap/bubble_{}", look), kThings));
            bubble.SetLocalScale(Vec3(size));
            bubble.With<CircleCollider2D>(0.96f);
            bubble.With<BathTubClick>().New = "spawn_tap/bubble_burst";
            tween::MoveX(bubble, 0.3f, 1.2s).Relative().Ease(Ease::InOutSine).Forever(Loop::Yoyo);
          }};
}

Template Ant(const char* kind, float size) {
  return {"Ant", [kind, size](Node& ant) {
            const Sprite first = fmt::format("spawn_tap/ant_{}_a", kind);
            FadeInAndOut(ant.With<SpriteRenderer>(first, kThings));
            ant.SetLocalScale(Vec3(size));
            ant.With<BoxCollider2D>(Vec2(1.3f, 2.3f));
            auto& walk = ant.With<shell::BlinkAnimation>();
            walk.animArray = {first, Sprite(fmt::format("spawn_tap/ant_{}_b", kind))};
            walk.time = 0.12s;
            walk.loop = true;
            ant.With<Click2>();
          }};
}

Template Brick(const char* clay) {
  return {"Brick", [clay](Node& brick) {
            // It is out of sight below long before it goes, so it only fades in.
            FadeIn(brick.With<SpriteRenderer>(fmt::format("spawn_tap/brick_{}", clay), kThings));
            brick.With<BoxCollider2D>(Vec2(2.5f, 1.3f));
            brick.With<Click1>();
            brick.SetLocalScale(Vec3(0.7f));
            brick.Turned(static_cast<float>(rng::Range(-12, 13)));
            tween::RotateBy(brick, {0, 0, rng::Range(-90.f, 90.f)}, 4s).Ease(Ease::Linear);
          }};
}

/// A mote of brick dust drifting up through the warm light, far behind the bricks; it is not for tapping.
Template BrickDust() {
  return {"Dust", [](Node& mote) {
            mote.With<SpriteRenderer>("kit/glow", kGround).SetColor(Color::Hex(0xfffaf2).WithAlpha(0.9f));
            mote.SetLocalScale(Vec3(rng::Range(0.08f, 0.18f)));
            tween::MoveLocalX(mote, rng::Range(-0.3f, 0.3f), Seconds(rng::Range(1.5f, 3.0f)))
                .Relative()
                .Ease(Ease::InOutSine)
                .Forever(Loop::Yoyo);
          }};
}

}  // namespace

// Bulbs tumble down the night and break at a touch; they come ever faster.
void BuildFallingBulbs(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Night});
  kit::AddHint(frame.hud, "Tap the falling bulbs to break them");

  auto& canvas = ui::AddCanvas(scene, "Bulbs", -1);
  auto& parent = ui::AddBox(canvas, "Falling").Anchor(ui::Center).Size(1080, 10);
  auto& controller = scene.Add("Bulb Controller").With<BulbNewController>();
  controller.Bulb = FallingBulb();
  controller.BulbParent = parent.node();
  controller.FuseBulbs = {"spawn_tap/bulb_broken_a", "spawn_tap/bulb_broken_b"};
  controller.BulbMoveTimer = 3;
  controller.Audio = AddSound(scene, "Shatter", "spawn_tap/bulb_shatter").Get<AudioSource>();
  controller.Shatter = "spawn_tap/bulb_shatter";
}

// Balloons float up through a deep sky; the near ones count, the far ones just burst.
void BuildBalloons(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Sky});
  const kit::Studio studio = kit::AddFrontStudio(scene, {.width = 7, .wallDepth = 12});
  studio.camera.node().SetPosition(studio.camera.node().position() + Vec3(0, 1, 0));
  // Nothing stands behind balloons in an open sky to catch their shadows.
  studio.ground.SetEnabled(false);
  kit::AddHint(frame.hud, "Tap the near balloons to pop them");

  auto& holder = scene.Add("Balloons").With<GameManagerBallon>();
  holder.TextCount = AddScore(frame, "spawn_tap/chip_balloon");
  holder.Bal = AddSound(scene, "Bal", "spawn_tap/balloon_pop");
  holder.BallonPopParticle = AddEffect(scene, "Pop Effect", RubberScraps());
  for (const int color : kSkyColors) holder.balloons.push_back(SkyBalloon(Color::Hex(color)));
  holder.BalloonParent = scene.Add("Far Sky").At(0, 2, 9).Scaled(1.6f);
  holder.BalloonsMoveTimer = 9;

  auto& spawner = scene.Add("Spawner").With<BalloonGame>();
  for (const int color : kPartyColors) spawner.Player.push_back(ScoringBalloon(Color::Hex(color)));
}

// Ants march down a picnic cloth; a touch squashes one.
void BuildAnts(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("spawn_tap/picnic")});
  frame.camera->SetOrthographic(kCloseView);
  kit::AddHint(frame.hud, "Tap the ants to squash them");
  AddSound(scene, "Bal", "spawn_tap/ant_crunch");
  AddEffect(scene, "BubblePopParticles", kit::Crumbs(Color::Hex(0x5a4636)));
  auto& spawner = scene.Add("Spawner").With<AntGame>();
  spawner.Player = {Ant("black", 0.85f), Ant("red", 0.75f), Ant("brown", 0.95f)};
}

// Soap bubbles rise out of the bath; each one tapped is a point.
void BuildBathTub(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Tiles});
  frame.camera->SetOrthographic(kCloseView);
  kit::AddHint(frame.hud, "Tap the bubbles to burst them");
  // The bubbles come up out of its foam.
  scene.Add("Tub").At(0, -1.4f).Scaled(kCloseView / 10.8f).With<SpriteRenderer>("spawn_tap/bath", kFront);

  auto& holder = scene.Add("Bath").With<GameManagerBathtub>();
  holder.TextCount = AddScore(frame, "spawn_tap/chip_bubble");
  holder.Bal = AddSound(scene, "Bal", "spawn_tap/bath_pop");
  holder.BallonPopParticle = AddEffect(scene, "Pop Effect", kit::Splash(Color::Hex(0xd8f2ff)));

  auto& spawner = scene.Add("Spawner").With<BathGame>();
  spawner.Player = {BathBubble("blue", 0.7f),  BathBubble("pink", 0.55f), BathBubble("mint", 0.6f),
                    BathBubble("lemon", 0.5f), BathBubble("lilac", 0.8f), BathBubble("peach", 0.6f)};
}

// Bricks tumble from the sky; catch them with a tap before they land.
void BuildBricks(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Peach});
  frame.camera->SetOrthographic(kCloseView);
  kit::AddHint(frame.hud, "Tap the falling bricks to smash them");

  // The score holder of the balloon scenes; what it sends up here is only dust in the light.
  auto& holder = scene.Add("Bricks").With<GameManagerBallon>();
  holder.TextCount = AddScore(frame, "spawn_tap/chip_brick");
  holder.Bal = AddSound(scene, "Bal", "spawn_tap/brick_crack");
  holder.BallonPopParticle = AddEffect(scene, "Pop Effect", kit::Crumbs(Color::Hex(0xb5512f)));
  holder.balloons = {BrickDust()};
  holder.BalloonParent = scene.Add("Sky").At(0, 0, 1);
  holder.BalloonsMoveTimer = 14;

  auto& spawner = scene.Add("Spawner").With<BrickGame>();
  spawner.Player = {Brick("red"), Brick("orange"), Brick("brown"), Brick("yellow"), Brick("grey")};
}

}  // namespace kk::spawn_tap
