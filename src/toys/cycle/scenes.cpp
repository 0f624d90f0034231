#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/timing.h"
#include "engine/gesture/dial.h"
#include "engine/input/input.h"
#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/render/lit/lit_material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "kit/backdrop.h"
#include "kit/gears.h"
#include "kit/hint.h"
#include "kit/materials.h"
#include "kit/studio.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "toys/cycle/bicycle.h"
#include "toys/cycle/crank.h"
#include "toys/cycle/gears_controller.h"
#include "toys/cycle/track.h"

namespace kk::cycle {
namespace {

/// A crank or gear turns on a fixed axle: physics only spins it, and a flick's torque shows.
BodySettings Axle(float mass, float angularDrag) {
  return {.mass = mass, .gravityScale = 0, .angularDrag = angularDrag, .frozen = Freeze::Position};
}

/// A curved arrow round a crank, to say that it turns.
template <class Parent>
Node& AddTurnArrow(Parent& parent, Vec3 at, float size) {
  Node& arrow = parent.Add("Arrow").At(at);
  arrow.With<SpriteRenderer>("cycle/turn_arrow", 8).SetSize({size, size});
  tween::RotateLocal(arrow, {0, 0, 14}, 0.7s).Ease(Ease::InOutSine).Loops(-1, Loop::Yoyo);
  return arrow;
}

/// Takes its node away at the first touch, as the hint goes.
class GoneAtFirstTouch final : public Component {
  void OnFrame() override {
    if (input::PointerDown()) node().SetActive(false);
  }
};

/// Shows the handle's angle in whole degrees, and tells the rider of each change of it. While the ride goes
/// on and the handle rests, it shows its angle again every fifth of a second, which tells the rider that the
/// angle has stopped growing.
class AngleDisplay final : public Component {
 public:
  Ref<Dial> dial;
  Ref<CycleSoundController> riding;

 private:
  /// Seconds at rest before the angle is shown again.
  static constexpr float kRest = 0.2f;

  void OnFrame() override {
    if (!dial || !riding || !riding->angleText) return;
    const std::string shown = std::to_string(static_cast<int>(std::floor(dial->angle())));
    const bool moving = riding->chainAnimator && riding->chainAnimator->enabled();
    if (shown != riding->angleText->text()) {
      riding->angleText->SetText(shown);
      resting_ = 0;
    } else if (!moving || (resting_ += timing::Delta()) < kRest) {
      return;
    }
    riding->OnAngleValueChange();
  }

  float resting_ = 0;
};

/// Pulls the grip home onto the handle's rim when the finger lets go of it.
class GripHome final : public Component {
 public:
  Vec3 socket{0};

  void Return() { tween::MoveLocal(node(), socket, 0.25s).Ease(Ease::OutBack); }

 private:
  void OnStart() override { socket = node().localPosition(); }
};

/// The neon lever: a press throws it to the other side and switches the look.
class LeverThrow final : public Component, public PointerListener {
 public:
  Ref<GearsController> gears;

 private:
  void OnPress() override {
    if (!gears) return;
    gears->SwitchToNeeon();
    tween::RotateLocal(node(), {0, 0, gears->NeonSwitch ? -28.f : 28.f}, 0.18s).Ease(Ease::OutBack);
  }
};

}  // namespace

// A bicycle on a road: circle its pedals anticlockwise and it rides, the chain running and the road
// scrolling; pedalling back freewheels.
void BuildCycle(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Sky});
  // Side on, the bicycle would throw its shadow on the sky: it has only the ones under its wheels.
  kit::AddFrontStudio(scene, {.perspective = false}).ground.SetEnabled(false);
  constexpr float kGround = -3;
  Node& road = AddRoad(scene, kGround);
  const Bicycle bike = AddBicycle(scene, kGround, Color::Hex(0x1fa58c));

  auto& cycle = scene.Add("Cycle").With<CycleManager>();
  cycle.Tyre = bike.rearWheel;
  cycle.Chain = bike.chain->node();
  cycle.Rotate = bike.frontWheel;

  Node& crank = *bike.crank;
  crank.With<CircleCollider2D>(1.65f);
  crank.With<Body2D>(Axle(0.2f, 2));
  auto& drag = crank.With<DragRotation_gearvintrel>();

  // The cog ticks the freewheel's pawls.
  auto& cog = bike.cog->With<FollowP>();
  cog.pedal = crank;
  cog.gearAudioSource = bike.cog->With<AudioSource>("cycle/freewheel");
  cog.Bg = road;
  drag.follow = cog;
  // The pedals keep level with the bicycle however the crank turns.
  for (const Ref<Node>& pedal : bike.pedals) pedal->With<TurnsWith>().leader = bike.root;
  AddTurnArrow(crank, {0, 0, -0.6f}, 3.4f).With<GoneAtFirstTouch>();
  kit::AddHint(frame.hud, "Circle the pedals anticlockwise to ride");
}

// The bicycle on its track, driven by a handle: each degree it gains rides the track on, with the sound of
// the tyres and the chain running; stopping or turning back stops them.
void BuildTrack(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Peach});
  kit::AddFrontStudio(scene, {.perspective = false}).ground.SetEnabled(false);
  constexpr float kGround = 0;
  Node& road = AddRoad(scene, kGround);
  const Bicycle bike = AddBicycle(scene, kGround, Color::Hex(0xe0487a));

  Node& handle = scene.Add("handle").At(0, -5.6f, -0.5f);
  kit::AddShadow(handle, {0.15f, -0.2f}, {4.6f, 4.6f}, -2);
  handle.With<MeshRenderer>(mesh::Cylinder(1.9f, 0.5f, 0.14f, 48).Rotate({90, 0, 0}), kit::Metal());
  handle.Add("Grip Ring")
      .At(0, 0, -0.25f)
      .With<MeshRenderer>(mesh::Torus(1.75f, 0.16f, 48).Rotate({90, 0, 0}),
                          kit::Rubber(Color::Hex(0x3a3346)));
  handle.Add("Hub")
      .At(0, 0, -0.3f)
      .With<MeshRenderer>(mesh::Sphere(0.45f, 24).Scale({1, 1, 0.5f}), kit::Plastic(Color::Hex(0xe0487a)));
  // An arm from the hub out to the grip.
  handle.Add("Arm")
      .At(0.62f, 0, -0.32f)
      .With<MeshRenderer>(mesh::RoundedBox({1.3f, 0.34f, 0.16f}, 0.08f), kit::Metal(Color::Hex(0x8c93a1)));
  handle.With<CircleCollider2D>(2.0f);
  handle.With<AudioSource>("cycle/ride").loop = true;
  auto& dial = handle.With<Dial>();
  auto& riding = handle.With<CycleSoundController>();

  Node& grip = handle.Add("bubble1").At(1.25f, 0, -0.55f);
  grip.With<MeshRenderer>(mesh::Sphere(0.42f, 24), kit::Plastic(Color::Hex(0xffc94a)));
  grip.With<CircleCollider2D>(0.55f);
  auto& grab = grip.With<CycleD>();
  auto& home = grip.With<GripHome>();
  grab.ActionUpEvent.Add(home, &GripHome::Return);
  scene.Add("Items_Call_S (1)").With<AudioSource>("cycle/whirr");

  auto& shown = kit::AddChip(frame.hud, "Angle", "0", {}, 220);
  shown.Anchor(ui::Top, {0, -kit::kBelowHint - 20});
  riding.angleText = shown.text;
  riding.tyreAnimation = bike.rearWheel;
  riding.indication = AddTurnArrow(scene, handle.position() - Vec3(0, 0, 0.5f), 5.4f);
  riding.track = road;
  riding.chainAnimator = bike.chain;
  // The handle drives the pedals: they go round with it, and keep level as on the road.
  bike.crank->With<TurnsWith>().leader = handle;
  for (const Ref<Node>& pedal : bike.pedals) pedal->With<TurnsWith>().leader = bike.root;
  auto& display = handle.With<AngleDisplay>();
  display.dial = dial;
  display.riding = riding;
  kit::AddHint(frame.hud, "Turn the handle anticlockwise to ride");
}

namespace {

struct GearPlan {
  int teeth;
  /// The gear it meshes with, and the way to it from there, in degrees.
  int driver;
  float heading;
  bool metal;
  Color plain;
  Color neon;
};

constexpr float kModule = 0.2f;
constexpr int kCrankTeeth = 30;
constexpr Vec2 kCrankAt{0, 3};

// Every follower's teeth divide the driving gear's, so each turns a whole number of times for each turn of
// it and comes round to where it started when the driving gear does.
const GearPlan kPlan[] = {
    {kCrankTeeth, -1, 0, true, Color::Hex(0xe6b450), Color::Hex(0xffd23f)},
    {15, 0, -60, false, Color::Hex(0xe4573d), Color::Hex(0xff3df2)},
    {10, 1, -150, true, Color::Hex(0xc9ced8), Color::Hex(0x3dfcff)},
    {15, 2, -150, false, Color::Hex(0x2f9e8f), Color::Hex(0x7dff3d)},
    {10, 3, 120, true, Color::Hex(0xd08a5a), Color::Hex(0xff8a3d)},
};

Color Dimmed(Color color, float share) {
  return {color.r * share, color.g * share, color.b * share, color.a};
}

/// Turned metal: the lathe's fine rings run round the face and break up its reflections, so that a flat
/// face reads as metal and not as painted plastic of the same colour.
Material TurnedMetal(Color color) {
  return LitMaterial({.color = color,
                      .texture = Texture("cycle/turned"),
                      .roughness = 0.16f,
                      .metallic = 1,
                      .translucency = 0});
}

/// Glowing acrylic, for the night look.
Material Neon(Color color) {
  return LitMaterial({.color = Dimmed(color, 0.55f),
                      .roughness = 0.3f,
                      .translucency = 0.4f,
                      .emission = Dimmed(color, 0.9f)});
}

}  // namespace

// A train of gears on a board: turn the big one, or flick it and let go; plus and minus add and take
// away gears, and the lever switches the board to neon.
void BuildGears(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene);
  kit::AddFrontStudio(scene, {.wallDepth = 1, .perspective = false});
  auto& gears = scene.Add("Gears").With<GearsController>();
  gears.BG = {kit::BackdropSprite(kit::Backdrop::Slate), kit::BackdropSprite(kit::Backdrop::Night)};
  gears.BgPanel = kit::AddBackdrop(scene, gears.BG[0]);
  gears.Increase_Decrease_Sound = gears.node().With<AudioSource>("cycle/gear_slot");
  Node& lever = scene.Add("Lever Base").At(3.35f, -6.4f, 0);
  gears.NightShiftSound = lever.With<AudioSource>("cycle/night_shift");

  const Material pegs = kit::Metal(Color::Hex(0x9aa1ae));
  std::vector<Vec2> centres;
  std::vector<float> ratios, phases;
  for (size_t i = 0; i < std::size(kPlan); ++i) {
    const GearPlan& plan = kPlan[i];
    const kit::GearShape shape{.teeth = plan.teeth,
                               .module = kModule,
                               .depth = 0.45f,
                               .bore = 0.22f,
                               .windows = plan.teeth >= 15 ? 5 : 0};
    float ratio = 1, phase = 0;
    Vec2 at = kCrankAt;
    if (plan.driver >= 0) {
      const auto d = static_cast<size_t>(plan.driver);
      const GearPlan& driver = kPlan[d];
      const float reach = (driver.teeth + plan.teeth) * kModule / 2;
      const float heading = glm::radians(plan.heading);
      at = centres[d] + reach * Vec2(std::cos(heading), std::sin(heading));
      ratio = -ratios[d] * static_cast<float>(driver.teeth) / static_cast<float>(plan.teeth);
      phase = kit::MeshPhase(phases[d], driver.teeth, plan.teeth, plan.heading);
    }
    centres.push_back(at);
    ratios.push_back(ratio);
    phases.push_back(phase);

    // Each place has its peg, so that the board shows where plus puts the next gear.
    scene.Add("Peg")
        .At(at.x, at.y, -0.05f)
        .With<MeshRenderer>(mesh::Cylinder(0.26f, 0.5f, 0.08f, 20).Rotate({90, 0, 0}), pegs);
    Node& gear = scene.Add("Gear " + std::to_string(i + 1)).At(at.x, at.y, 0);
    const Material plain = plan.metal ? TurnedMetal(plan.plain) : kit::Plastic(plan.plain);
    MeshData wheel = kit::GearMesh(shape);
    if (plan.metal) {
      // A turned bead inside the teeth and one round the bore: a machined wheel, whose curves catch the
      // light where a flat face cannot.
      const float root = kit::RootRadius(shape);
      for (const auto [radius, tube] : {std::pair{root - 0.17f, 0.09f}, {shape.bore + 0.2f, 0.1f}}) {
        wheel.Append(mesh::Torus(radius, tube, 48).Rotate({90, 0, 0}).Move({0, 0, -shape.depth / 2}));
      }
    }
    gear.Add("Wheel").Turned(phase).With<MeshRenderer>(std::move(wheel), plain);
    gear.Add("Axle")
        .At(0, 0, -0.3f)
        .With<MeshRenderer>(mesh::Cylinder(0.3f, 0.25f, 0.08f, 20).Rotate({90, 0, 0}), kit::Metal());
    kit::AddShadow(gear, {0.12f, -0.18f}, Vec2(kit::PitchRadius(shape) * 2.3f), -2);
    gear.With<CircleCollider2D>(kit::RootRadius(shape));
    gears.Gears.emplace_back(gear);
    gears.SimpleSprites.push_back(plain);
    gears.NeonSprites.push_back(Neon(plan.neon));
    if (i == 0) {
      gear.With<Body2D>(Axle(0.05f, 0.9f));
      gear.With<DragRotation_gearvintrel2>().arrow = AddTurnArrow(gear, {0, 0, -0.7f}, 4.4f);
      continue;
    }
    gear.With<Body2D>(Axle(0.05f, 30));
    auto& follower = gear.With<FollowP2>();
    follower.pedal = gears.Gears.front();
    follower.direction = ratio < 0 ? -1 : 1;
    follower.offset = std::abs(ratio);
    follower.gearAudioSource = gear.With<AudioSource>();
    follower.clips = plan.metal ? std::vector<AudioClip>{"cycle/gear_metal_1", "cycle/gear_metal_2"}
                                : std::vector<AudioClip>{"cycle/gear_plastic_1", "cycle/gear_plastic_2"};
    if (i >= static_cast<size_t>(gears.counter)) gear.SetActive(false);
  }

  // The lever: a stick on a base, its knob wearing the look.
  lever.With<MeshRenderer>(mesh::RoundedBox({1.6f, 0.6f, 0.8f}, 0.25f), kit::Plastic(Color::Hex(0x3a3346)));
  kit::AddShadow(lever, {0.1f, -0.3f}, {2.2f, 0.8f}, -2);
  Node& stick = lever.Add("Lever").At(0, 0.1f, -0.2f).Turned(-28);
  gears.LiverSprites = {kit::Plastic(Color::Hex(0xf2f2f5)), Neon(Color::Hex(0xff3df2))};
  stick.Add("Knob").At(0, 1.45f, 0).With<MeshRenderer>(mesh::Sphere(0.38f, 24), gears.LiverSprites[0]);
  stick.Add("Stick").At(0, 0.7f, 0).With<MeshRenderer>(mesh::Capsule(0.11f, 1.5f), kit::Metal());
  stick.With<BoxCollider2D>(Vec2(1.4f, 2.2f)).offset = {0, 1, 0};
  stick.With<LeverThrow>().gears = gears;
  gears.Liver = stick;

  // The buttons sound as the gear slides on or off, not with the interface's click.
  auto& minus =
      kit::Silent(kit::AddRoundButton(frame.hud, "Minus", "kit/icon_minus")).Anchor(ui::Bottom, {-330, 70});
  minus.OnClick(gears, &GearsController::MinusButton);
  auto& plus =
      kit::Silent(kit::AddRoundButton(frame.hud, "Plus", "kit/icon_plus")).Anchor(ui::Bottom, {-110, 70});
  plus.OnClick(gears, &GearsController::PlusButton);
  gears.Minus = minus.node();
  gears.Plus = plus.node();
  minus.node().SetActive(false);
  kit::AddHint(frame.hud, "Turn or flick the big gear");
}

}  // namespace kk::cycle
