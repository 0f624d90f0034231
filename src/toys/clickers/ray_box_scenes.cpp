#include <array>

#include "engine/audio/audio_source.h"
#include "engine/mesh/even_disc.h"
#include "engine/mesh/outline.h"
#include "engine/physics3d/collider.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "kit/hint.h"
#include "kit/parts.h"
#include "kit/studio.h"
#include "shell/toy_frame.h"
#include "toys/clickers/knobs.h"
#include "toys/clickers/push_buttons.h"
#include "toys/clickers/ray_boxes.h"

namespace kk::clickers {
namespace {

using kit::AddPart;
using kit::AddSound;

/// An outline given a thickness, lying flat with its bottom at y = 0; the outline's y runs away from the
/// player.
MeshData Slab(const Outline& outline, float depth, float bevel) {
  MeshData slab = mesh::Extrude(outline, {.depth = depth, .bevel = bevel}).Rotate({90, 0, 0});
  const Bounds bounds = slab.bounds();
  slab.Move({-bounds.center().x, -bounds.min.y, -bounds.center().z});
  return slab;
}

// ---- The slide box: five slide keys, three spring buttons and two rockers on a hexagonal body.

constexpr float kPlateTop = 1.32f;

void AddSlideKeys(Node& box) {
  // Each key is one mesh with its thumb ridges, and the slots are one mesh: a moving key redraws alone.
  MeshData tab = mesh::RoundedBox({0.8f, 0.46f, 0.58f}, 0.2f);
  for (const float x : {-0.16f, 0.f, 0.16f})
    tab.Append(mesh::RoundedBox({0.09f, 0.08f, 0.48f}, 0.04f).Move({x, 0.23f, 0}));
  const SharedMesh tabShape = Share(std::move(tab));
  MeshData slots;
  // The keys' frame puts their rest, x = -6, at the left end of the slots; they push half a unit right.
  constexpr float kLeft = -2.0f;
  Node& slides = box.Add("Slides").At(kLeft + 6, kPlateTop + 0.2f, 0);
  const Material tabMaterial = kit::Plastic(Color::Hex(0xff6b4a));
  for (int i = 0; i < 5; ++i) {
    const float z = -2.6f + 1.1f * i;
    slots.Append(mesh::RoundedBox({1.75f, 0.12f, 0.66f}, 0.06f).Move({0, 0, z}));
    Node& key = AddPart(slides, "Slide " + std::to_string(i + 1), {-6, 0, z}, tabShape, tabMaterial)
                    .Tagged(kSlideKeyTag);
    key.With<BoxCollider3D>(Vec3(1.3f, 0.7f, 1.05f));
  }
  // Flush with the plate, so they have no shadow to cast.
  AddPart(box, "Slots", {kLeft + 0.3f, kPlateTop, 0}, std::move(slots), kit::Rubber(Color::Hex(0x1b2545)))
      .Get<MeshRenderer>()
      ->castsShadow = false;
}

void AddSpringButtons(Node& box) {
  const Material cap = kit::Plastic(kWhite);
  const Material collar = kit::Metal();
  const SharedMesh capShape = Share(mesh::Cylinder(0.48f, 0.42f, 0.18f));
  const SharedMesh ring = Share(mesh::Torus(0.6f, 0.09f));
  const Color colors[] = {Color::Hex(0x2ec4b6), Color::Hex(0x4cc9f0), Color::Hex(0x9b5de5)};
  for (int i = 0; i < 3; ++i) {
    const float z = -2.1f + 1.5f * i;
    AddPart(box, "Collar", {1.8f, kPlateTop + 0.05f, z}, ring, collar);
    Node& button = AddPart(box, "Spring " + std::to_string(i + 1), {1.8f, kPlateTop + 0.2f, z}, capShape, cap)
                       .Tagged(kSpringTag);
    button.Get<MeshRenderer>()->SetColor(colors[i]);
    button.With<BoxCollider3D>(Vec3(1.3f, 0.8f, 1.3f));
    // Sinks and bounces back on its spring.
    button.With<TweenPreset>("Spring", [](Node& node) {
      return tween::PunchPosition(node, {0, -0.26f, 0}, 0.55s, {.vibrations = 7, .elasticity = 0.6f});
    });
  }
}

void AddRockers(Node& box) {
  const Material housing = kit::Plastic(Color::Hex(0x1b2545));
  const Material paddle = kit::Plastic(Color::Hex(0xffd23f));
  const Material lamp =
      LitMaterial({.color = Color::Hex(0xff5a1a), .translucency = 1, .emission = Color::Hex(0xff4a10)});
  for (const float x : {-0.72f, 0.72f}) {
    const std::string side = x < 0 ? "Left" : "Right";
    AddPart(box, side + " Rocker Housing", {x, kPlateTop, 2.8f},
            mesh::RoundedBox({1.34f, 0.22f, 0.95f}, 0.1f), housing);
    // It rests unturned: a tilt sets its whole rotation.
    Node& rocker = AddPart(box, side + " Rocker", {x, kPlateTop + 0.24f, 2.8f},
                           mesh::RoundedBox({1.16f, 0.3f, 0.76f}, 0.14f), paddle)
                       .Tagged(kButtonTag);
    rocker.With<BoxCollider3D>(Vec3(1.3f, 0.6f, 1.05f));
    // The dot at its far end lights up while that end stands raised, so that which way a rocker lies reads
    // from above, its tilt being slight.
    const SharedMesh dot = Share(mesh::Cylinder(0.1f, 0.04f));
    AddPart(rocker, "Dot", {-0.4f, 0.15f, 0}, dot, housing);
    Node& lit = AddPart(rocker, "Dot Lamp", {-0.4f, 0.16f, 0}, dot, lamp);
    lit.Get<MeshRenderer>()->castsShadow = false;
    lit.SetActive(false);
    auto& lamps = box.Add(side + " Rocker Lamp").With<RockerLamps>();
    lamps.rocker = rocker;
    lamps.high = lit;
  }
}

// ---- The keypad: twelve keys on a slab, in a random pair of colours.

/// Deep bodies and light keys: the other way round from the click box.
const std::vector<Color>& KeypadBodies() {
  static const std::vector<Color> colors{Color::Hex(0x243b6b), Color::Hex(0x1f6f50), Color::Hex(0x6a2c70),
                                         Color::Hex(0x3a3d48), Color::Hex(0xa23b2a), Color::Hex(0x0f6e75)};
  return colors;
}

const std::vector<Color>& KeypadKeys() {
  static const std::vector<Color> colors{Color::Hex(0xfff1a8), Color::Hex(0xbff0d4), Color::Hex(0xffd0c2),
                                         Color::Hex(0xc9e4ff), Color::Hex(0xe6d4ff), Color::Hex(0xfafafa)};
  return colors;
}

/// The marks on a key, in one mesh: pips in threes, as on a die, for 1 to 9; a ring, for the bottom row, at
/// 0.
MeshData Legend(int number) {
  constexpr float kTop = 0.23f, kStep = 0.25f;
  if (number < 1) return mesh::Torus(0.2f, 0.05f, 24).Move({0, kTop, 0});
  // Which of the nine places, row by row from the far left, each count fills.
  static constexpr std::array<uint16_t, 10> kPlaces = {0,     0x010, 0x101, 0x111, 0x145,
                                                       0x155, 0x16d, 0x17d, 0x1ef, 0x1ff};
  MeshData legend;
  for (int place = 0; place < 9; ++place) {
    if (!(kPlaces[number] >> place & 1)) continue;
    legend.Append(mesh::Cylinder(0.075f, 0.05f, 0.02f, 16)
                      .Move({(place % 3 - 1) * kStep, kTop, (1 - place / 3) * kStep}));
  }
  return legend;
}

// ---- The soft box: soft keys, a big plunger and a red toggle.

/// A silicone dome whose blend shape squashes it flat and a little wider.
MeshData SoftKey() {
  MeshData key = mesh::Lathe(
      {{0, 0}, {0.62f, 0}, {0.66f, 0.08f}, {0.64f, 0.26f}, {0.56f, 0.42f}, {0.38f, 0.54f}, {0, 0.58f}}, 36);
  key.AddBlendShape([](Vec3 v) {
    if (v.y <= 0.08f) return v;
    const float squash = 0.08f + (v.y - 0.08f) * 0.24f;
    const float bulge = 1 + 0.1f * std::sin(std::min(1.f, v.y / 0.5f) * 3.1416f);
    return Vec3(v.x * bulge, squash, v.z * bulge);
  });
  return key;
}

/// Presses the plunger down for as long as it is held, through the box's own two operations.
class HoldKey final : public Component, public PointerListener {
 public:
  Ref<ButtonPressing> box;

 private:
  void OnPress() override {
    box->ButtonDown();
    tween::MoveLocalY(node(), rest_ - 0.12f, 0.1s);
  }
  void OnRelease() override {
    box->ButtonUp();
    tween::MoveLocalY(node(), rest_, 0.1s);
  }
  void OnCreate() override { rest_ = node().localPosition().y; }

  float rest_ = 0;
};

/// The toggle: a red lever that leans one way or the other. Its first child shows while it is on, with a
/// lit knob and the collider that the next press finds.
Node& AddRedSwitch(Node& box, Vec3 at, float top) {
  // Half sunk into the desk: too low for a shadow of its own, which would only fray its edge.
  AddPart(box, "Switch Plate", {at.x, top, at.z}, mesh::RoundedBox({1.6f, 0.24f, 2.1f}, 0.1f), kit::Metal())
      .Get<MeshRenderer>()
      ->castsShadow = false;
  // Marked at either end, as a mains switch is: a bar beyond the lever for on, a ring before it for off.
  constexpr float kMarkX = -0.48f, kMarkZ = 0.72f;
  MeshData marks = mesh::RoundedBox({0.09f, 0.03f, 0.34f}, 0.03f).Move({kMarkX, 0.13f, kMarkZ});
  marks.Append(mesh::Torus(0.14f, 0.035f, 20).Move({kMarkX, 0.13f, -kMarkZ}));
  AddPart(box, "Switch Marks", at + Vec3(0, top, 0), std::move(marks), kit::Rubber(Color::Hex(0x2b2d36)))
      .Get<MeshRenderer>()
      ->castsShadow = false;
  // A pilot lamp by the bar, dark glass until the switch is on.
  const Vec3 pilot = at + Vec3(0.5f, top + 0.13f, kMarkZ);
  const SharedMesh pilotDome = Share(mesh::Sphere(0.16f, 16).Scale({1, 0.55f, 1}));
  AddPart(box, "Pilot Glass", pilot, pilotDome, kit::Plastic(Color::Hex(0x5c1f1c)))
      .Get<MeshRenderer>()
      ->castsShadow = false;
  AddPart(box, "Switch Boss", {at.x, top + 0.16f, at.z}, mesh::Sphere(0.38f, 24).Scale({1, 0.6f, 1}),
          kit::Metal(Color::Hex(0xb8bec9)));
  const Material red = kit::Plastic(Color::Hex(0xe5383b));
  Node& lever = box.Add("Red Switch").At(at.x, top + 0.2f, at.z).Tagged(kRedButtonTag);
  // Built leaning the way it leans while on, which is the only way its light is seen.
  lever.SetEulerAngles({0, -90, -20});
  const Vec3 reach(1.2f, 3.4f, 1.2f);
  lever.With<BoxCollider3D>(reach);
  // The first child, as the switch expects.
  Node& light = lever.Add("Light").Tagged(kRedButtonTag);
  light.With<BoxCollider3D>(reach);
  // A lamp that glows through, and the warm pool it throws on the plate around the lever.
  const Material lamp =
      LitMaterial({.color = Color::Hex(0xff3a1a), .translucency = 1, .emission = Color::Hex(0xff5a1e)});
  AddPart(light, "Lit Knob", {0, 1.5f, 0}, mesh::Capsule(0.35f, 0.98f), lamp);
  Node& lit = AddPart(light, "Pilot", {0, 0, 0}, pilotDome, lamp);
  lit.SetPosition(pilot + Vec3(0, 0.01f, 0));
  lit.Get<MeshRenderer>()->castsShadow = false;
  const Material pool = LitMaterial({.color = Color::Hex(0xff6a3a).WithAlpha(0.9f),
                                     .roughness = 0.7f,
                                     .gloss = 0.3f,
                                     .translucency = 1,
                                     .emission = Color::Hex(0xff5a28)});
  // Brightest at the lever, fading out towards the plate's edges.
  MeshData spill = mesh::EvenDisc(8).Rotate({90, 0, 0}).Scale({0.78f, 1, 0.78f}).Paint([](Vec3 v) {
    const float fade = 1 - std::min(1.f, glm::length(Vec2(v.x, v.z)) / 0.78f);
    return kWhite.WithAlpha(fade * (2 - fade));
  });
  Node& glow = AddPart(light, "Glow", {0, 0, 0}, std::move(spill), pool);
  glow.SetPosition({at.x, top + 0.13f, at.z});
  glow.SetRotation(Quat(1, 0, 0, 0));
  light.SetActive(false);
  AddPart(lever, "Stem", {0, 0.7f, 0}, mesh::Cylinder(0.13f, 1.4f, 0.05f, 20), kit::Metal());
  AddPart(lever, "Knob", {0, 1.5f, 0}, mesh::Capsule(0.32f, 0.9f), red);
  lever.SetEulerAngles({0, -90, 20});
  return lever;
}

}  // namespace

// A hexagonal board of slide keys that push across and spring back, spring buttons and two rockers that
// share one way of tilting.
void BuildSlideBox(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Lemon});
  kit::AddTableStudio(scene, {.focus = {0, 0.8f, 0.1f}, .width = 9.4f, .pitch = 66, .table = kClear});
  Node& box = scene.Add("Slide Box");
  auto& controller = box.With<MainController>();
  Node& sounds = box.Add("Sounds");
  controller.btsound = AddSound(sounds, "Slide Sound", "clickers/slide");
  controller.upersound = AddSound(sounds, "Spring Sound", "clickers/spring");
  controller.onoffsound = AddSound(sounds, "Rocker Sound", "clickers/paddle");
  AddPart(box, "Body", {0, 0, 0}, Slab(outline::Rounded(outline::Polygon(6, 4.5f), 1.0f), 1.2f, 0.38f),
          kit::Plastic(Color::Hex(0x2e3f6e)));
  AddPart(box, "Plate", {0, 1.16f, 0}, Slab(outline::Rounded(outline::Polygon(6, 3.95f), 0.8f), 0.16f, 0.06f),
          kit::Plastic(Color::Hex(0xf3ead8)));
  AddSlideKeys(box);
  AddSpringButtons(box);
  AddRockers(box);
  kit::AddHint(frame.hud, "Slide, press and flip");
}

// A slab of twelve keys under a speaker grille; body and keys take a random pair of colours each time.
void BuildKeypad(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Rose});
  kit::AddTableStudio(scene, {.focus = {0, 0.6f, 0.2f}, .width = 7.4f, .pitch = 64, .table = kClear});
  Node& pad = scene.Add("Keypad");
  auto& controller = pad.With<MainControllerMainBox1>();
  controller.Back = kit::Plastic(kWhite).Clone();
  controller.Buttons = kit::Rubber(kWhite).Clone();
  controller.BackColos = KeypadBodies();
  controller.ButtonsMaterialColos = KeypadKeys();
  controller.buttonupval = 0.24f;
  controller.buttondownval = 0.04f;
  controller.btsound = AddSound(pad, "Key Sound", "clickers/keypad");
  AddPart(pad, "Body", {0, 0, 0}, Slab(outline::Rectangle({5.8f, 8.6f}, 1.5f), 1.0f, 0.4f), controller.Back);
  AddPart(pad, "Well", {0, 0.96f, -0.75f}, Slab(outline::Rectangle({4.7f, 5.6f}, 0.7f), 0.1f, 0.04f),
          kit::Rubber(Color::Hex(0x23252d)));
  // A speaker grille above the keys.
  MeshData slits;
  for (int i = 0; i < 4; ++i)
    slits.Append(mesh::RoundedBox({3.4f, 0.08f, 0.16f}, 0.06f).Move({0, 0, 0.36f * i}));
  AddPart(pad, "Grille", {0, 1.0f, 2.55f}, std::move(slits), kit::Rubber(Color::Hex(0x23252d)))
      .Get<MeshRenderer>()
      ->castsShadow = false;
  Node& keys = pad.Add("Keys").At(0, 1.0f, -0.75f);
  const SharedMesh key = Share(mesh::RoundedBox({1.15f, 0.44f, 1.0f}, 0.2f));
  const Material ink = kit::Rubber(Color::Hex(0x2b2d36));
  const SharedMesh ring = Share(Legend(0));
  for (int i = 0; i < 12; ++i) {
    const Vec3 at((i % 3 - 1) * 1.42f, controller.buttonupval, (i / 3 - 1.5f) * 1.3f);
    Node& node =
        AddPart(keys, "Key " + std::to_string(i + 1), at, key, controller.Buttons).Tagged(kButtonTag);
    node.With<BoxCollider3D>(Vec3(1.3f, 0.6f, 1.2f));
    // Too shallow to cast a shadow of their own.
    const int number = i < 3 ? 0 : 10 - i / 3 * 3 + i % 3;
    Node& marks = number == 0 ? AddPart(node, "Legend", {0, 0, 0}, ring, ink)
                              : AddPart(node, "Legend", {0, 0, 0}, Legend(number), ink);
    marks.Get<MeshRenderer>()->castsShadow = false;
  }
  kit::AddHint(frame.hud, "Tap the keys");
}

// A desk of squashy silicone keys that stay down under the finger, a big plunger with a hold key beside it,
// and a red toggle whose tip lights up. The desk takes a random colour.
void BuildSoftButtons(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Birch});
  kit::AddTableStudio(scene, {.focus = {0, 1.0f, 0.1f}, .width = 9.2f, .pitch = 58, .table = kClear});
  Node& box = scene.Add("Soft Box");
  auto& pressing = box.With<ButtonPressing>();
  Node& sounds = box.Add("Sounds");
  pressing.bigbtsound = AddSound(sounds, "Plunger Sound", "clickers/plunger");
  pressing.redbtsound = AddSound(sounds, "Switch Sound", "clickers/toggle");
  pressing.bt1sound = AddSound(sounds, "Low Squish", "clickers/squish_low");
  pressing.bt2sound = AddSound(sounds, "Middle Squish", "clickers/squish_mid");
  pressing.bt3sound = AddSound(sounds, "High Squish", "clickers/squish_high");

  constexpr float kTop = 1.5f;
  const Material desk = kit::Plastic(kWhite).Clone();
  auto& paint = box.With<ColorChangePelloMat>();
  paint.Objects = desk;
  paint.Colrs = {Color::Hex(0xf6e7c1), Color::Hex(0xcde8f6), Color::Hex(0xf9d5e5), Color::Hex(0xd8f0d2),
                 Color::Hex(0xe9ddff)};
  AddPart(
      box, "Body", {0, 0, 0},
      Slab(outline::Rounded({{-3.7f, -4.1f}, {3.7f, -4.1f}, {3.2f, 4.1f}, {-3.2f, 4.1f}}, 1.1f), kTop, 0.5f),
      desk);

  // Soft keys, each with its own squish.
  const Material silicone = kit::Rubber(kWhite);
  const SharedMesh softKey = Share(SoftKey());
  const SharedMesh seat = Share(mesh::Torus(0.7f, 0.07f));
  const Material seatMaterial = kit::Plastic(Color::Hex(0x3d405b));
  const Color colors[] = {Color::Hex(0xff6b6b), Color::Hex(0xffa94d), Color::Hex(0xfcc419),
                          Color::Hex(0x51cf66), Color::Hex(0x4dabf7), Color::Hex(0x9775fa)};
  const char* clips[] = {"clickers/squish_low", "clickers/squish_mid", "clickers/squish_high"};
  for (int i = 0; i < 6; ++i) {
    const Vec3 at((i % 3 - 1) * 1.9f, kTop, i < 3 ? 0.95f : 2.55f);
    AddPart(box, "Seat", at + Vec3(0, 0.02f, 0), seat, seatMaterial).Get<MeshRenderer>()->castsShadow = false;
    Node& key = AddPart(box, "Soft Key " + std::to_string(i + 1), at, softKey, silicone).Tagged(kButtonTag);
    key.Get<MeshRenderer>()->SetColor(colors[i]);
    key.With<BoxCollider3D>(Vec3(1.5f, 1.2f, 1.5f));
    key.With<AudioSource>(clips[i % 3]);
  }

  // The plunger: its frame is a tenth of a unit to the step, so that it rests at y 4.9 and presses to 2.
  const Vec3 plunger(-1.3f, kTop, -2.2f);
  AddPart(box, "Plunger Collar", plunger + Vec3(0, 0.12f, 0), mesh::Cylinder(1.35f, 0.26f, 0.1f, 40),
          kit::Plastic(Color::Hex(0x3d405b)));
  AddPart(box, "Plunger Ring", plunger + Vec3(0, 0.26f, 0), mesh::Torus(1.22f, 0.08f, 48), kit::Metal());
  Node& steps = box.Add("Plunger").At(plunger).Scaled(0.1f);
  Node& big = steps.Add("Big Button").At(0, 4.9f, 0).Scaled(10).Tagged(kBigButtonTag);
  big.With<MeshRenderer>(mesh::Lathe({{0, -0.3f},
                                      {0.6f, -0.3f},
                                      {0.62f, 0.1f},
                                      {1.08f, 0.12f},
                                      {1.12f, 0.3f},
                                      {0.98f, 0.5f},
                                      {0.6f, 0.62f},
                                      {0, 0.66f}},
                                     48),
                         kit::Plastic(Color::Hex(0xff922b)));
  big.With<BoxCollider3D>(Vec3(2.3f, 0.9f, 2.3f));
  pressing.BigButton = big;

  AddPart(box, "Hold Key Seat", {-1.3f, kTop, -0.45f}, mesh::RoundedBox({1.6f, 0.16f, 0.8f}, 0.08f),
          kit::Plastic(Color::Hex(0x3d405b)));
  Node& hold = AddPart(box, "Hold Key", {-1.3f, kTop + 0.18f, -0.45f},
                       mesh::RoundedBox({1.4f, 0.3f, 0.6f}, 0.14f), kit::Plastic(Color::Hex(0xffc078)));
  hold.With<BoxCollider3D>(Vec3(1.6f, 0.6f, 0.95f));
  hold.With<HoldKey>().box = pressing;

  pressing.RedButton = AddRedSwitch(box, {1.9f, 0, -2.2f}, kTop);
  kit::AddHint(frame.hud, "Squish, push and flip");
}

}  // namespace kk::clickers
