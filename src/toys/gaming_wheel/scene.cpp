#include "engine/audio/audio_source.h"
#include "engine/gesture/dial.h"
#include "engine/physics3d/collider.h"
#include "kit/hint.h"
#include "kit/parts.h"
#include "kit/studio.h"
#include "shell/ads/display_ads.h"
#include "shell/behaviours/toy_pieces.h"
#include "shell/toy_frame.h"
#include "toys/gaming_wheel/gaming_wheel_controller.h"

namespace kk::gaming_wheel {
namespace {

// The controller faces the player: its parts stand in the xy plane, and a button sinks along +z.
constexpr Vec3 kWheelAt{0, 2.4f, 0};
constexpr float kRimRadius = 3.85f;
constexpr float kGrip = 0.5f;
constexpr float kButtonTravel = 0.16f;
constexpr float kGearTravel = 0.22f;
/// The side of a push button's touch box: a finger wide on the screen, and the buttons stand this far apart
/// so that no two boxes overlap.
constexpr float kFingerWide = 1.28f;
constexpr Seconds kAdInterval = 45s;

const Color kRubber = Color::Hex(0x2c2f38);
const Color kCharcoal = Color::Hex(0x41464f);
const Color kAccent = Color::Hex(0xff6b2c);
const Color kSteel = Color::Hex(0xdfe3ea);

/// One material of each kind, tinted part by part, so that the parts are drawn together.
struct Palette {
  Material plastic = kit::Plastic(kWhite);
  Material rubber = kit::Rubber(kWhite);
  Material metal = kit::Metal(kWhite);
};

/// A detail that lies on a larger part (a rib, a mark, a collar): it casts no shadow of its own, which would
/// only cost a pass and hide under the part's.
Node& AddDetail(Node& parent, std::string name, Vec3 at, MeshData shape, const Material& material,
                Color tint) {
  Node& part = kit::AddPart(parent, std::move(name), at, std::move(shape), material, tint);
  part.Get<MeshRenderer>()->castsShadow = false;
  return part;
}

/// A pressable part: its tag, a box to catch the finger and its own sound.
Node& Pressable(Node& part, const char* tag, Vec3 box, const char* clip) {
  part.Tagged(tag);
  part.With<BoxCollider3D>(box);
  part.With<AudioSource>(clip);
  return part;
}

/// Round things of the mesh builders stand along y; these face the player.
MeshData Facing(MeshData shape) { return std::move(shape.Rotate({90, 0, 0})); }

/// The horn pad, with its badge: a soft cushion whose blend shape squashes it back into the hub and spreads
/// it a little, the badge with it.
MeshData HornPad() {
  MeshData pad = Facing(mesh::Cylinder(1.05f, 0.55f, 0.24f, 40)).Paint(Color::Hex(0xe8364f));
  pad.Append(Facing(mesh::Cylinder(0.34f, 0.1f, 0.04f, 24)).Move({0, 0, -0.29f}).Paint(Color::Hex(0xf4f1ea)));
  pad.AddBlendShape([](Vec3 at) {
    const float depth = at.z < 0 ? 0.45f : 1;  // The face comes in; the back stays on the hub.
    return Vec3(at.x * 1.12f, at.y * 1.12f, at.z * depth);
  });
  return pad;
}

void AddRim(Node& wheel, const Palette& look) {
  kit::AddPart(wheel, "Rim", {0, 0, 0}, Facing(mesh::Torus(kRimRadius, kGrip, 48)), look.rubber, kRubber);
  // The mark at the top that shows how far the wheel is turned.
  kit::AddPart(wheel, "Top Mark", {0, kRimRadius, -0.05f}, mesh::RoundedBox({0.36f, 1.06f, 1.08f}, 0.16f),
               look.plastic, kAccent);
  const Color spoke = Color::Hex(0xb9c0cc);
  for (const float angle : {90.f, -90.f, 180.f}) {
    Node& arm = wheel.Add("Spoke").Turned({0, 0, angle});
    kit::AddPart(arm, "Bar", {0, 2.2f, 0.1f}, mesh::RoundedBox({1.3f, 3.2f, 0.42f}, 0.18f), look.metal,
                 spoke);
  }
  kit::AddPart(wheel, "Hub", {0, 0, 0.05f}, Facing(mesh::Cylinder(1.65f, 0.7f, 0.3f, 36)), look.plastic,
               kCharcoal);
  // A finger anywhere on the wheel but its buttons steers it.
  // It lies behind the buttons' boxes, even those of sunk buttons, so that they stay in reach.
  wheel.With<BoxCollider3D>(Vec3(2 * (kRimRadius + kGrip), 2 * (kRimRadius + kGrip), 0.6f)).offset = {0, 0,
                                                                                                      0.15f};
}

/// A push button that sinks into the wheel.
void AddPushButton(Node& face, const Palette& look, std::string name, Vec2 at, float radius, Color color) {
  constexpr float kRest = -0.42f;
  Node& button = kit::AddPart(face, std::move(name), {at.x, at.y, kRest},
                              Facing(mesh::Cylinder(radius, 0.36f, 0.13f, 24)), look.plastic, color);
  Pressable(button, "button", {kFingerWide, kFingerWide, 0.6f}, "gaming_wheel/button");
  button.With<ButtonsMovement>().ZVal = kRest + kButtonTravel;
  // A collar round it, which it sinks into.
  AddDetail(face, "Collar", {at.x, at.y, kRest + 0.14f}, Facing(mesh::Torus(radius + 0.05f, 0.07f, 24)),
            look.plastic, kRubber);
}

/// A gear button: a metal slider that clicks down in its slot.
void AddGearButton(Node& face, const Palette& look, std::string name, Vec2 at, bool up) {
  AddDetail(face, "Slot", {at.x, at.y - 0.1f, -0.3f}, mesh::RoundedBox({0.86f, 1.1f, 0.2f}, 0.09f),
            look.plastic, kRubber);
  Node& slider =
      kit::AddPart(face, std::move(name), {at.x, at.y, -0.52f}, mesh::RoundedBox({0.7f, 0.52f, 0.36f}, 0.14f),
                   look.metal, Color::Hex(0xe3c27a));
  Pressable(slider, "GearBtn", {1.3f, 1.3f, 0.6f}, "gaming_wheel/gear");
  slider.With<ButtonsMovement>().YVal = at.y - kGearTravel;
  // A plus to shift up, a minus to shift down, embossed on its face.
  const MeshData bar = mesh::RoundedBox({0.34f, 0.09f, 0.06f}, 0.03f, {.edgeSegments = 1});
  AddDetail(slider, "Minus", {0, 0, -0.19f}, bar, look.plastic, kRubber);
  if (up) AddDetail(slider, "Plus", {0, 0, -0.19f}, MeshData(bar).Rotate({0, 0, 90}), look.plastic, kRubber);
}

/// The buttons, horn and gear buttons turn with the wheel, but are not part of it, so that the wheel does not
/// steer with a finger pressing one of them.
Node& AddFace(Scene& scene, const Palette& look, Dial& dial) {
  Node& face = scene.Add("Wheel Face").At(kWheelAt);
  dial.onTurned.Add(face, [&face](float angle) { face.SetLocalEulerAngles({0, 0, angle}); });

  Node& horn = kit::AddPart(face, "Horn", {0, 0, -0.55f}, HornPad(), look.plastic, kWhite);
  // Within the pad, so that it leaves the buttons beside it their whole boxes.
  Pressable(horn, "HornButton", {1.9f, 1.9f, 0.7f}, "gaming_wheel/horn");

  // Four face buttons in a square on the right arm, two small ones above each other on the left, each on a
  // pad of the hub's colour: between the horn and the rim, a finger-wide box each.
  const float x = 0.95f + kFingerWide, y = -0.1f, step = kFingerWide / 2;
  AddDetail(face, "Button Pad", {x, y, -0.1f},
            mesh::RoundedBox({2 * kFingerWide, 2 * kFingerWide, 0.3f}, 0.5f), look.plastic, kCharcoal);
  AddPushButton(face, look, "Button A", {x - step, y - step}, 0.38f, Color::Hex(0x2fbf71));
  AddPushButton(face, look, "Button B", {x + step, y - step}, 0.38f, Color::Hex(0xe8364f));
  AddPushButton(face, look, "Button X", {x - step, y + step}, 0.38f, Color::Hex(0x2f8bf0));
  AddPushButton(face, look, "Button Y", {x + step, y + step}, 0.38f, Color::Hex(0xffc53d));
  AddDetail(face, "Menu Pad", {-x, y, -0.1f}, mesh::RoundedBox({kFingerWide, 2 * kFingerWide, 0.3f}, 0.5f),
            look.plastic, kCharcoal);
  AddPushButton(face, look, "Button Start", {-x, y + step}, 0.3f, Color::Hex(0xe9ecf2));
  AddPushButton(face, look, "Button Select", {-x, y - step}, 0.3f, Color::Hex(0xe9ecf2));

  AddGearButton(face, look, "Gear Down", {-1.05f, 2.05f}, false);
  AddGearButton(face, look, "Gear Up", {1.05f, 2.05f}, true);
  return face;
}

/// A four-way cap on a housing that tilts towards the side pressed.
void AddJoystick(Scene& scene, const Palette& look, Vec3 at) {
  Node& stand = scene.Add("Joystick").At(at);
  kit::AddPart(stand, "Base", {0, 0, 0.35f}, Facing(mesh::Cylinder(1.75f, 0.45f, 0.2f, 36)), look.plastic,
               kCharcoal);
  Node& housing = stand.Add("Housing");
  kit::AddPart(housing, "Dome", {0, 0, -0.05f}, mesh::Sphere(1.35f, 28).Scale({1, 1, 0.4f}), look.rubber,
               kRubber);
  kit::AddPart(housing, "Cap", {0, 0, -0.5f}, Facing(mesh::Cylinder(1.1f, 0.3f, 0.14f, 40)), look.plastic,
               Color::Hex(0x7a5cf0));
  const Color arrows = Color::Hex(0xf2efff);
  // Extruded towards +z from the cap's face; its first corner points up.
  const SharedMesh arrow = Share(
      mesh::Extrude(outline::Rounded(outline::Polygon(3, 0.3f), 0.06f), {.depth = 0.16f, .bevel = 0.05f})
          .Move({0, 0, -0.08f}));
  struct Area {
    const char* name;
    Vec2 at;
    float turn;
  };
  for (const Area& area : {Area{"Up", {0, 0.62f}, 0}, Area{"Down", {0, -0.62f}, 180},
                           Area{"Left", {-0.62f, 0}, 90}, Area{"Right", {0.62f, 0}, -90}}) {
    Node& pad = housing.Add(area.name).At(area.at.x, area.at.y, -0.7f).Turned({0, 0, area.turn});
    pad.With<MeshRenderer>(arrow, look.plastic).SetColor(arrows).castsShadow = false;
    pad.Tagged("BigButton");
    // Each area reaches outwards from its arrow, so that none covers another's.
    pad.With<BoxCollider3D>(Vec3(1.3f, 1.3f, 0.8f)).offset = {0, 0.35f, 0};
    pad.With<AudioSource>("gaming_wheel/stick");
  }
}

/// The shift lever, turned so that its shake about x swings it across the screen.
void AddLever(Scene& scene, const Palette& look, Vec3 at) {
  Node& stand = scene.Add("Shifter").At(at);
  kit::AddPart(stand, "Plate", {0, -0.2f, 0.4f}, mesh::RoundedBox({2.3f, 1.6f, 0.4f}, 0.2f), look.plastic,
               kCharcoal);
  kit::AddPart(stand, "Boot", {0, -0.2f, 0.05f},
               Facing(mesh::Lathe({{0, 0}, {0.75f, 0}, {0.62f, 0.25f}, {0.35f, 0.55f}, {0, 0.6f}}, 36)),
               look.rubber, kRubber);
  Node& lever = stand.Add("Lever").At(0, -0.2f, -0.2f).Turned({0, 90, 0});
  kit::AddPart(lever, "Stick", {0, 1.0f, 0}, mesh::Cylinder(0.14f, 2.0f, 0.05f, 20), look.metal, kSteel);
  kit::AddPart(lever, "Knob", {0, 2.05f, 0}, mesh::Sphere(0.52f, 24), look.plastic, kAccent);
  lever.Tagged("col");
  lever.With<BoxCollider3D>(Vec3(1.3f, 2.9f, 1.3f)).offset = {0, 1.4f, 0};
  lever.With<AudioSource>("gaming_wheel/lever");
}

/// A pedal on its floor plate, hinged at its foot; holding it down runs the engine.
void AddPedal(Node& floor, const Palette& look, const char* name, float x, Vec2 size, const char* loop) {
  Node& pedal = floor.Add(name).At(x, -size.y / 2, 0);
  kit::AddPart(pedal, "Pad", {0, size.y / 2, -0.15f}, mesh::RoundedBox({size.x, size.y, 0.3f}, 0.13f),
               look.metal, Color::Hex(0xc9ced8));
  // Rubber ribs for the sole. Kept apart, they are drawn together with the rest of the rubber.
  const MeshData rib = mesh::RoundedBox({size.x - 0.3f, 0.12f, 0.1f}, 0.05f, {.edgeSegments = 1});
  for (int row = 0; row < 5; ++row) {
    AddDetail(pedal, "Rib", {0, size.y * (0.18f + 0.16f * row), -0.33f}, rib, look.rubber, kRubber);
  }
  Pressable(pedal, "ground", {size.x + 0.2f, size.y + 0.2f, 0.8f}, "gaming_wheel/pedal");
  pedal.Get<BoxCollider3D>()->offset = {0, size.y / 2, -0.15f};
  auto& engine = pedal.Add("Engine").With<AudioSource>(loop);
  engine.loop = true;
  pedal.With<shell::LongSound>().LoopSound = engine;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Dusk});
  kit::AddFrontStudio(scene, {.width = 10.8f, .wallDepth = 1.4f});
  const Palette look;

  Node& wheel = scene.Add("Steering Wheel").At(kWheelAt).Tagged("Player");
  AddRim(wheel, look);
  auto& dial = wheel.With<Dial>();
  dial.lowest = -150;
  dial.highest = 150;
  dial.SetEnabled(false);  // The first finger on the wheel wakes it.
  AddFace(scene, look, dial);

  // The console that the stick, the shifter and the pedals stand on.
  kit::AddPart(scene.Add("Console"), "Panel", {0, -5.55f, 0.95f}, mesh::RoundedBox({9.4f, 7.4f, 0.5f}, 0.45f),
               look.plastic, Color::Hex(0x6f6699));
  AddJoystick(scene, look, {-2.55f, -3.55f, 0});
  AddLever(scene, look, {2.55f, -3.95f, 0});

  Node& floor = scene.Add("Pedals").At(0, -7.2f, 0).Turned({-35, 0, 0});
  kit::AddPart(floor, "Floor", {0, -1.0f, 0.35f}, mesh::RoundedBox({6.2f, 1.0f, 0.3f}, 0.14f), look.plastic,
               kCharcoal);
  AddPedal(floor, look, "Brake", -1.45f, {1.9f, 2.2f}, "gaming_wheel/engine_idle");
  AddPedal(floor, look, "Throttle", 1.45f, {1.5f, 2.6f}, "gaming_wheel/engine_rev");

  auto& controller = scene.Add("Gaming Wheel").With<gamingWheelController>();
  controller.SteeringWheel = wheel;
  scene.Add("Timed ads").With<shell::DisplayAds>(kAdInterval, shell::Root{.gamePadAd = true});
  kit::AddHint(frame.hud, "Steer, honk, shift and press the pedals");
}

}  // namespace kk::gaming_wheel
