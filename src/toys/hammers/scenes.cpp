#include "engine/physics/body_settings.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/physics3d/body.h"
#include "engine/physics3d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "kit/dialog.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/studio.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "toys/hammers/hammers.h"

namespace kk::hammers {
namespace {

/// The board's top, into which nails are driven.
constexpr float kBoardTop = 1.45f;

const Material& Steel() {
  static const Material steel = kit::Metal(Color::Hex(0xc5ccd8));
  return steel;
}

const Material& Iron() {
  static const Material iron =
      LitMaterial({.color = Color::Hex(0x66707f), .roughness = 0.55f, .metallic = 1});
  return iron;
}

Node& AddMesh(Node& parent, const char* name, Vec3 at, MeshData shape, const Material& material) {
  Node& part = parent.Add(name).At(at);
  part.With<MeshRenderer>(std::move(shape), material);
  return part;
}

AudioSource& AddSource(Node& parent, const char* name, const char* clip) {
  return parent.Add(name).With<AudioSource>(clip);
}

/// A long board, seen from its end, so that it runs up the screen. `width` is what the screen shows across
/// its middle.
void AddBoard(Scene& scene, float width = 13.6f, float pitch = 58) {
  kit::AddTableStudio(scene, {.focus = {-0.5f, kBoardTop, 0},
                              .width = width,
                              .pitch = pitch,
                              .yaw = 90,
                              .table = Color::Hex(0x9fc7b8)});
  Node& board = AddMesh(scene.Add("Workbench"), "Board", {-0.5f, kBoardTop / 2, 0},
                        mesh::RoundedBox({21, kBoardTop, 13.2f}, 0.3f), kit::Wood(Color::Hex(0xe3b27a)));
  board.With<BoxCollider3D>(Vec3(21, kBoardTop, 13.2f));
}

/// A nail that stands `proud` out of the board when its node is at `height`. The box around it is what a
/// finger or the hammer's head meets.
Template Nail(float height, float proud, Vec3 reach) {
  return {"Nail", [height, proud, reach](Node& nail) {
            nail.Tagged(kNailTag);
            const float head = kBoardTop + proud - height;
            AddMesh(nail, "Head", {0, head, 0}, mesh::Cylinder(0.48f, 0.16f, 0.05f), Steel());
            AddMesh(nail, "Shank", {0, head - 1.1f, 0}, mesh::Cylinder(0.12f, 2.2f, 0.04f), Steel());
            nail.With<BoxCollider3D>(reach);
          }};
}

/// A head hammered flat into the board. It lies along z and is turned up to the board by its placing.
Template FixedNail() {
  return {"Fixed Nail", [](Node& nail) {
            AddMesh(nail, "Head", {}, mesh::Cylinder(0.5f, 0.08f, 0.03f), Iron()).Turned({-90, 0, 0});
          }};
}

constexpr float kHammerSize = 1.5f;

/// A hammer that swings about its grip, so that its head comes down on the point below it, with the face
/// of the head at `strike` above the hammer's own place.
Animator& AddHammer(Node& hammer, float raised, float reach, float strike) {
  hammer.Scaled(kHammerSize);
  const float head = strike / kHammerSize + 0.4f;
  // Raised from the start: the swing's pose comes after the first physics step, and a head resting on the
  // board there would knock on it as the scene opens.
  Node& arm = hammer.Add("Arm").At(0, 0, -reach).Turned({-raised, 0, 0});
  AddMesh(arm, "Handle", {0, head, reach * 0.5f}, mesh::Capsule(0.2f, reach), kit::Wood(Color::Hex(0xc9874a)))
      .Turned({90, 0, 0});
  AddMesh(arm, "Head", {0, head, reach}, mesh::RoundedBox({0.8f, 0.8f, 2.0f}, 0.18f), Steel())
      .Turned({0, 90, 0});
  auto& swing = arm.With<Animator>();
  swing.State({.name = "Raised", .pose = [raised](Node& node, float) {
                 node.SetLocalEulerAngles({-raised, 0, 0});
               }});
  // Down fast, a moment on what it hit, and back up.
  swing.State(
      {.name = "HammerAnimation", .duration = 0.4s, .next = "Raised", .pose = [raised](Node& node, float t) {
         float down = 1;
         if (t < 0.35f) down = Eased(Ease::InQuad, t / 0.35f);
         if (t > 0.55f) down = 1 - Eased(Ease::OutQuad, (t - 0.55f) / 0.45f);
         node.SetLocalEulerAngles({-raised * (1 - down), 0, 0});
       }});
  return swing;
}

Node& AddEffect(Scene& scene, const char* name, ParticleSettings effect) {
  Node& node = scene.Add(name);
  effect.threeD = true;
  node.With<ParticleSystem>(kit::OnDemand(std::move(effect)));
  return node;
}

}  // namespace

// Tap the nails into the board; a full board starts over with new ones.
void BuildHammer(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.replay = true});
  AddBoard(scene);
  auto& toy = scene.Add("Hammer Toy").With<HammerController>();
  toy.nail = Nail(0, 0.25f, {2, 4, 2});
  toy.fixedNail = FixedNail();
  toy.mainHammer = scene.Add("Hammer").At(0, 0.8f, 0);
  toy.hammerAnimator = AddHammer(*toy.mainHammer, 55, 2.4f, kBoardTop + 0.2f - 0.8f);
  toy.nailHit = AddSource(scene.Add("Sounds"), "Nail Hit", "hammers/nail");
  toy.woodHit = AddSource(*scene.Find("Sounds"), "Wood Hit", "hammers/wood");
  toy.nailHitParticle = AddEffect(scene, "Sparks", kit::Sparkles(Color::Hex(0xfff1b0))).Get<ParticleSystem>();
  toy.groundHitParticle = AddEffect(scene, "Chips", kit::Crumbs(Color::Hex(0xd9a066))).Get<ParticleSystem>();
  toy.groundHitParticle->node().SetParent(toy.mainHammer, Keep::LocalPose);

  kit::AddHint(frame.hud, "Tap a nail to drive it in");
  auto& chip = kit::AddChip(frame.hud, "Nails Hit", "0", "hammers/hud_chip", 240)
                   .Anchor(ui::Top, {0, -kit::kBelowHint});
  toy.numberOfNailsHitText = chip.text;
  auto& flash = ui::AddImage(frame.canvas, "Final Fade", "kit/rounded")
                    .Stretch()
                    .Tint(kWhite.WithAlpha(0))
                    .Touchable(false);
  flash.node().With<TweenPreset>("Fade", [](Node& node) {
    return tween::Fade(node.Get<ui::Image>(), 0.7f, 0.25s).Loops(2, Loop::Yoyo);
  });
  toy.finalFade = flash.node();

  auto& buttons = scene.Add("Buttons").With<HammerActivity>();
  buttons.nail = toy.nail;
  shell::RouteHome(buttons, &HammerActivity::GoHome);
  // The ad manager's Home plays the click itself.
  kit::Silent(*frame.topBar.node().Find("Home")->Get<ui::Button>());
}

// Beat the clock: every nail takes three strokes, and each win brings more nails.
void BuildHammerTimed(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene);
  // Its nails reach nearer the long edges than the other board's: seen more from above, and a little
  // wider, the near end keeps them on the screen.
  AddBoard(scene, 16.0f, 66);
  auto& game = scene.Add("Timed Nails").With<HammerActivity_OLD>();
  game.nail = Nail(4.21f, 2.76f, {1.2f, 0.6f, 1.2f});
  game.MainHamer = scene.Add("Hammer").At(0, 3, 0);
  game.hamer = AddHammer(*game.MainHamer, 70, 2.4f, kBoardTop - 0.15f - 3);
  game.hamer->OnFlag("play", true, "HammerAnimation", "Raised");
  auto& end = game.MainHamer->Add("Swing End").With<Animationcomplete>();
  end.hamer = game.hamer;
  game.hamer->At("HammerAnimation", 0.99f, end, &Animationcomplete::comp);

  Node& head = *game.MainHamer->Find("Arm/Head");
  auto& fixing = head.With<FixingPart>();
  head.With<BoxCollider3D>(Vec3(0.8f, 0.8f, 2.2f)).trigger = true;
  head.With<Body3D>(BodySettings{.kinematic = true});
  game.hamer->At("HammerAnimation", 0.99f, fixing, &FixingPart::BeginStroke);
  fixing.fixnail = FixedNail();
  Node& sounds = scene.Add("Sounds");
  fixing.NailSound = AddSource(sounds, "Nail Sound", "hammers/nail");
  fixing.Woodsound = AddSource(sounds, "Wood Sound", "hammers/wood");
  fixing.spark = AddEffect(scene, "Sparks", kit::Sparkles(Color::Hex(0xfff1b0))).Get<ParticleSystem>();
  fixing.smoke = AddEffect(scene, "Dust", kit::Puff(Color::Hex(0xf1e2cc))).Get<ParticleSystem>();
  fixing.smoke->node().SetParent(game.MainHamer, Keep::LocalPose);

  kit::AddHint(frame.hud, "Tap where to swing");
  auto& clock = kit::AddChip(frame.hud, "Seconds", "30", "hammers/hud_clock", 220)
                    .Anchor(ui::Top, {0, -kit::kBelowHint});
  game.SecondText = clock.text;
  auto& lost = kit::AddDialog(frame.canvas, "Time Up", "Time's up!");
  lost.AddMessage("Every nail in before the clock runs out.");
  auto& again = kit::AddTextButton(lost.body(), "Try Again", "Try again")
                    .OnClick(game, &HammerActivity_OLD::ReplayButton);
  // The dialog dims the top bar, so it offers the way home itself.
  kit::AddTextButton(lost.body(), "Leave", "Home", kit::Tone::Paper, "kit/icon_home")
      .OnClick(shell::SceneHome(), &shell::Home::Press);
  lost.node().With<AudioSource>("kit/lose").playOnEnable = true;
  game.LoseText = lost.node();
  // Short enough to ring out before the next board loads.
  game.winSound = sounds.Add("Win Sound").With<AudioSource>("kit/chime");
  game.tryAgainButton = again.node();
  shell::RouteHome(game, &HammerActivity_OLD::GoHome);
}

namespace {

enum IceOrder { kGlassBack = 1, kCube, kGlassFront, kMallet };

/// A cube of ice that falls into the glass, with its own clinks.
Template IceCube() {
  return {"Ice Cube", [](Node& cube) {
            cube.Tagged(kCubeTag).Turned(rng::Range(-25.f, 25.f));
            cube.With<SpriteRenderer>("hammers/ice_ice", kCube);
            cube.With<BoxCollider2D>(Vec2(1.3f, 1.3f)).bounce = 0.15f;
            cube.With<Body2D>(BodySettings{.mass = 0.5f});
            cube.Add("Shards").With<ParticleSystem>(kit::OnDemand(kit::Shards(Color::Hex(0xd8f4ff))));
            auto& sounds = cube.With<IceCubeViewSounds>();
            sounds.Cubes = cube.Add("Clatter").With<AudioSource>("hammers/ice_clatter");
            sounds.Glass = cube.Add("Clink").With<AudioSource>("hammers/ice_clink");
          }};
}

}  // namespace

// A glass full of ice: tap a cube to crack it, and another drops in.
void BuildIceCubes(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Sky});
  // Close in on the glass, so that it fills most of the screen's width, with the table's edge above the
  // button.
  frame.camera->SetOrthographic(7.4f);
  frame.camera->node().SetPosition({0, -1.1f, -10});
  Node& table = scene.Add("Table").At(0, -5.6f).Tagged("1");
  table.With<SpriteRenderer>("hammers/tray", kGlassBack);
  table.With<BoxCollider2D>(Vec2(10.8f, 0.6f));

  Node& glass = scene.Add("Glass").At(0, -1.4f).Tagged("2");
  glass.With<SpriteRenderer>("hammers/glass_back", kGlassBack);
  glass.Add("Front").With<SpriteRenderer>("hammers/glass_front", kGlassFront);
  glass.With<EdgeCollider2D>(std::vector<Vec2>{{-2.9f, 4.2f}, {-2.45f, -3.9f}, {2.45f, -3.9f}, {2.9f, 4.2f}},
                             0.1f);

  auto& ice = scene.Add("Ice").With<NewIceCubesController>();
  ice.IceCube = IceCube();
  ice.IceCubeParent = glass;
  ice.BrokenIce = "hammers/ice_broken";
  ice.Audio = glass.Add("Crack").With<AudioSource>("hammers/ice_crack");
  // They tumble in as the scene opens.
  for (int i = 0; i < 12; ++i) {
    Spawn(ice.IceCube, glass)
        .SetLocalPosition(Vec3(-1.5f + 1.5f * (i % 3) + rng::Range(-0.2f, 0.2f), -2 + 1.7f * i, 0));
  }

  Node& hammer = glass.Add("Hammer").At(0, 2);
  Node& swing = hammer.Add("Swing").Hidden();
  swing.With<SpriteRenderer>("hammers/mallet", kMallet);
  swing.With<TweenPreset>(
      "Strike",
      [](Node& node) {
        node.SetLocalEulerAngles({0, 0, -50});
        return tween::RotateLocal(node, {0, 0, 10}, 0.12s).Ease(Ease::InQuad);
      },
      TweenPreset::Trigger::WhileEnabled);
  ice.Hammer = hammer;

  auto& button = scene.Add("Smash Button").With<IceCubes>();
  button.Hammer = swing;
  button.ice = ice;
  button.One = scene.Add("Tap Sound").With<AudioSource>("hammers/tap");
  kit::AddHint(frame.hud, "Tap a cube to crack it");
  // The mallet's tap on the rim is the button's sound, without the kit's click over it.
  kit::Silent(kit::AddRoundButton(frame.hud, "Smash", "hammers/button_mallet"))
      .Anchor(ui::Bottom, {0, 60})
      .OnClick(button, &IceCubes::Jump);
}

}  // namespace kk::hammers
