#include "engine/audio/audio_source.h"
#include "engine/mesh/breakable.h"
#include "engine/physics3d/collider.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/parts.h"
#include "kit/studio.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "toys/hydraulic_press/hydraulic_press.h"

namespace kk::hydraulic_press {
namespace {

/// The top of the anvil, on which every object stands.
constexpr float kAnvilTop = -3.6f;
/// The underside of the press plate at rest. Low enough that, lifted 5 after a break, it stays below the top
/// bar.
constexpr float kPlateRest = 1.4f;
constexpr float kEntryX = 12;
/// Where the ram leaves the cylinder, just under the top of the screen: the plate rises to it.
constexpr float kMouth = 8.2f;

const Material& Steel() {
  static const Material steel = kit::Metal(Color::Hex(0xb9c2cf));
  return steel;
}

/// An object standing on the anvil, `height` tall, which breaks at `clicks` hundred kilograms.
struct Piece {
  const char* name;
  float height;
  float clicks;
  const char* sound;
  std::function<void(Node&)> build;
  int pieces = 16;
  bool onPlate = false;
  Template particles = {};
  /// What the broken faces show, if not the outside.
  Material inside = {};
};

Template Item(const Piece& piece) {
  return {piece.name, [piece](Node& object) {
            object.At(kEntryX, kAnvilTop);
            auto& settings = object.With<HydraulicObjectController>();
            settings.Clicks = piece.clicks;
            settings.PressMoveDownValue = kAnvilTop + piece.height - kPlateRest;
            settings.isSequezeable = piece.onPlate;
            settings.Particles = piece.particles;
            Node& pressed = piece.onPlate ? object.Add("Pressed") : object;
            piece.build(pressed);
            pressed.With<Breakable>(piece.pieces, piece.inside).burst = 2.5f;
            pressed.With<AudioSource>(piece.sound);
          }};
}

Template Splash(Color color) {
  return {"Splash", [color](Node& splash) {
            auto effect = kit::Splash(color);
            effect.destroyWhenDone = true;
            effect.threeD = true;
            splash.With<ParticleSystem>(effect);
          }};
}

std::vector<Template> Items() {
  const std::vector<Vec2> vase{{0, 0},       {0.9f, 0},     {1.15f, 0.35f}, {1.35f, 1.2f},
                               {1.1f, 2.2f}, {0.62f, 2.9f}, {0.7f, 3.4f},   {0, 3.4f}};
  const std::vector<Vec2> pot{{0, 0}, {0.95f, 0}, {1.3f, 2.05f}, {1.5f, 2.15f}, {1.5f, 2.5f}, {0, 2.5f}};
  const std::vector<Piece> pieces{
      {"Vase", 3.4f, 0.44f, "hydraulic_press/glass",
       [vase](Node& n) { n.With<MeshRenderer>(mesh::Lathe(vase, 40), kit::Glass(Color::Hex(0x9fe0f0))); },
       18},
      {"Crate", 2.6f, 1.0f, "hydraulic_press/wood",
       [](Node& n) {
         n.With<MeshRenderer>(mesh::RoundedBox({2.6f, 2.6f, 2.6f}, 0.18f).Move({0, 1.3f, 0}), kit::Wood());
       }},
      {"Flower Pot", 2.5f, 0.72f, "hydraulic_press/ceramic",
       [pot](Node& n) { n.With<MeshRenderer>(mesh::Lathe(pot, 36), kit::Sand(Color::Hex(0xd9774a))); }},
      {"Ice Block", 2.4f, 0.56f, "hydraulic_press/ice",
       [](Node& n) {
         n.With<MeshRenderer>(mesh::RoundedBox({2.5f, 2.4f, 2.5f}, 0.35f).Move({0, 1.2f, 0}),
                              kit::Jelly(Color::Hex(0xc4ecff)));
       },
       20},
      {"Jelly", 2.4f, 0.28f, "hydraulic_press/jelly",
       [](Node& n) {
         n.Add("Plate").With<MeshRenderer>(mesh::Cylinder(1.8f, 0.16f, 0.06f).Move({0, 0.08f, 0}),
                                           kit::Plastic(kWhite));
         n.With<MeshRenderer>(mesh::RoundedBox({2.4f, 2.2f, 2.4f}, 0.55f).Move({0, 1.26f, 0}),
                              kit::Jelly(Color::Hex(0xff5d8f)));
       },
       14, true, Splash(Color::Hex(0xff7aa8))},
      {"Melon", 2.6f, 0.62f, "hydraulic_press/melon",
       [](Node& n) {
         // A little askew, as a melon lies.
         n.With<MeshRenderer>(mesh::Sphere(1.3f, 40).Rotate({0, 0, 16}).Move({0, 1.3f, 0}),
                              LitMaterial({.texture = "hydraulic_press/melon", .roughness = 0.3f}));
       },
       16, false, Splash(Color::Hex(0xff4d5e)), kit::Jelly(Color::Hex(0xff4d5e))},
  };
  std::vector<Template> items;
  for (const Piece& piece : pieces) items.push_back(Item(piece));
  return items;
}

/// The frame, the anvil and the floor stand still; the plate and its rod move.
Node& AddPress(Scene& scene) {
  Node& frame = scene.Add("Press Frame");
  const Material paint = kit::Plastic(Color::Hex(0xf2b632));
  kit::AddPart(frame, "Anvil", {0, kAnvilTop - 0.45f, 0}, mesh::RoundedBox({7.6f, 0.9f, 3.2f}, 0.2f), Steel())
      .With<BoxCollider3D>(Vec3(7.6f, 0.9f, 3.2f));
  kit::AddPart(frame, "Foot", {0, kAnvilTop - 1.4f, 0}, mesh::RoundedBox({9.2f, 1.0f, 3.6f}, 0.3f), paint);
  // A big press, whose beam stands above the top of the screen.
  for (const float x : {-3.9f, 3.9f}) {
    kit::AddPart(frame, "Pillar", {x, 4.2f, 0}, mesh::Cylinder(0.38f, 15.4f, 0.1f), Steel());
  }
  kit::AddPart(frame, "Beam", {0, 11.2f, 0}, mesh::RoundedBox({9.2f, 1.6f, 3.0f}, 0.4f), paint);
  kit::AddPart(frame, "Cylinder", {0, kMouth + 1.6f, 0}, mesh::Cylinder(1.0f, 3.2f, 0.2f), paint);
  scene.Add("Floor").At(0, kAnvilTop - 2, 0).With<BoxCollider3D>(Vec3(40, 1, 20));

  Node& press = scene.Add("Press");
  Node& plate = kit::AddPart(press, "Plate", {0, kPlateRest + 0.3f, 0},
                             mesh::RoundedBox({5.2f, 0.6f, 3.0f}, 0.15f), Steel());
  plate.With<BoxCollider3D>(Vec3(5.2f, 0.6f, 3.0f));
  auto& rod = kit::AddPart(scene.Add("Ram"), "Rod", {}, mesh::Cylinder(0.5f, 1, 0), Steel()).With<PressRod>();
  rod.plateTop = plate.Add("Top").At(0, 0.3f, 0);
  rod.top = kMouth;
  // The press at work: it shudders under the load.
  press.With<TweenPreset>("Pressing", [](Node& node) {
    return tween::ShakePosition(node, Vec3(0.035f, 0.02f, 0), 10s, {.vibrations = 30, .fadeOut = false});
  });
  return press;
}

struct Gauge {
  ui::Text& text;
  ui::Image& ring;
};

Gauge AddGauge(const shell::Frame& frame) {
  // Only to be looked at: a finger held on it presses, as anywhere else.
  auto& dial = ui::AddImage(frame.hud, "Gauge", "hydraulic_press/dial")
                   .Size(300, 300)
                   .Anchor(ui::Bottom, {0, 30})
                   .Touchable(false);
  auto& ring = ui::AddImage(dial, "Load", "hydraulic_press/load")
                   .Size(300, 300)
                   .Filled(ui::Fill::Clockwise, 0)
                   .Touchable(false);
  // Within the ring, "100 Kg" too.
  auto& text = kit::AddLabel(dial, "Weight", "00 Kg", kit::kTitleText * 0.64f).Anchor(ui::Center);
  return {text, ring};
}

AudioSource& AddSound(Scene& scene, const char* name, const char* clip, bool loop = false) {
  auto& source = scene.Add(name).With<AudioSource>(clip);
  source.loop = loop;
  return source;
}

}  // namespace

// A hydraulic press: hold a finger down to crush what slides under it.
void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Slate});
  kit::AddFrontStudio(scene, {.wallDepth = 3});

  auto& press = scene.Add("Hydraulic Press").With<HydraulicPressController>();
  press.hydraulicPress = AddPress(scene);
  press.Items = Items();
  // The ring is full at 100 Kg, where the toughest object gives way; each breaks in two to four seconds.
  press.pressingForceOffset = 0.004f;
  const Gauge gauge = AddGauge(frame);
  // Outlined, as it lies over the dark backdrop and the bright ram.
  kit::AddHint(frame.hud, "Hold to press");
  press.WeightText = gauge.text;
  press.WeightImage = gauge.ring;
  press.StartSound = AddSound(scene, "Start Sound", "hydraulic_press/start");
  press.PressureSound = AddSound(scene, "Pressure Sound", "hydraulic_press/strain", true);
  press.EndSound = AddSound(scene, "End Sound", "hydraulic_press/release");
}

}  // namespace kk::hydraulic_press
