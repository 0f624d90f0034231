#include "engine/audio/audio_source.h"
#include "engine/physics2d/collider.h"
#include "engine/physics3d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "engine/ui/scroll_view.h"
#include "kit/backdrop.h"
#include "kit/hint.h"
#include "kit/studio.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "toys/clickers/knobs.h"
#include "toys/clickers/push_buttons.h"

namespace kk::clickers {
namespace {

// Candy caps for the board's keys, drawn afresh at each visit.
const std::vector<Color>& CapColours() {
  static const std::vector<Color> colors{Color::Hex(0xff4f6d), Color::Hex(0xff8a1f), Color::Hex(0x20b2aa),
                                         Color::Hex(0x3d7bff), Color::Hex(0x9b4dff), Color::Hex(0x2fbf4a)};
  return colors;
}

// The board's palette: soft sherbets first, then deep inks.
const std::vector<Color>& BoardColours() {
  static const std::vector<Color> colors{Color::Hex(0x9fd6ff), Color::Hex(0xffd3e2), Color::Hex(0xc8f2c2),
                                         Color::Hex(0xfff0a8), Color::Hex(0xe2d4ff), Color::Hex(0xffdcc0),
                                         Color::Hex(0x2a3b66), Color::Hex(0x3b2a4f), Color::Hex(0x1f5147),
                                         Color::Hex(0x5c2a35), Color::Hex(0xf7f3ea), Color::Hex(0x3a3a40)};
  return colors;
}

// Small rounded parts need few segments on their edges; the default is for parts the size of a key.
constexpr mesh::BoxDetail kSmallEdges{.edgeSegments = 1};

const Color kWellInk = Color::Hex(0x2e2a36);
const Color kBezelInk = Color::Hex(0x1d1b22);

Node& AddMesh(Node& parent, std::string name, Vec3 at, MeshData shape, const Material& material) {
  Node& part = parent.Add(std::move(name)).At(at);
  part.With<MeshRenderer>(std::move(shape), material);
  return part;
}

/// A detail that lies flush on its part, too low to cast a shadow worth its drawing.
Node& AddFlush(Node& parent, std::string name, Vec3 at, MeshData shape, const Material& material) {
  Node& part = AddMesh(parent, std::move(name), at, std::move(shape), material);
  part.Get<MeshRenderer>()->castsShadow = false;
  return part;
}

/// The parts of the board that never move, in board space: the dark wells, bezel, pointer and ticks go
/// into one painted mesh, and the metal collars into another, so that each is drawn once.
struct Fixtures {
  MeshData wells;
  MeshData collars;
};

/// A rounded dish sunk into the board, under a control.
void AddWell(Fixtures& fixed, Vec3 at, Vec2 size) {
  fixed.wells.Append(mesh::RoundedBox({size.x, 0.24f, size.y}, 0.1f).Move(at).Paint(kWellInk));
}

/// A rocker that tips from side to side about the board's depth.
void AddRocker(Node& board, Fixtures& fixed, std::string name, float x, float z, const Material& caps) {
  AddWell(fixed, {x, 0.58f, z}, {2.2f, 1.5f});
  Node& rocker =
      AddMesh(board, std::move(name), {x, 0.86f, z}, mesh::RoundedBox({1.9f, 0.42f, 1.15f}, 0.2f), caps);
  rocker.With<BoxCollider3D>(Vec3(2.1f, 0.9f, 1.4f));
  rocker.With<AudioSource>("clickers/board_rocker");
  rocker.With<ButtonPressOne>();
  // A pip on one end, and a lamp beyond either end of the well that glows while its end is down.
  AddFlush(rocker, "Pip", {0.62f, 0.22f, 0}, mesh::Cylinder(0.13f, 0.06f, 0.02f, 16), kit::Metal());
  AddRockerLamps(rocker, {x, 0.52f, z + 1.0f}, 1.5f, 0.17f);
}

/// A round key on a spring, in a collar.
template <class Spring>
Spring& AddSpringKey(Node& board, Fixtures& fixed, std::string name, float x, float z, const Material& cap) {
  fixed.collars.Append(mesh::Torus(0.68f, 0.14f).Move({x, 0.6f, z}));
  fixed.wells.Append(mesh::Cylinder(0.62f, 0.2f, 0.04f).Move({x, 0.56f, z}).Paint(kWellInk));
  Node& key = AddMesh(board, std::move(name), {x, 0.9f, z}, mesh::Cylinder(0.5f, 0.5f, 0.14f), cap);
  key.With<BoxCollider3D>(Vec3(1.3f, 0.9f, 1.3f));
  auto& spring = key.With<Spring>();
  spring.buttonupval = 0.9f;
  spring.buttondownval = 0.62f;
  return spring;
}

/// A big arcade button that squashes and springs back at each press.
void AddArcadeButton(Node& board, Fixtures& fixed, Vec3 at, const Material& cap) {
  fixed.wells.Append(mesh::Cylinder(1.0f, 0.3f, 0.1f).Move(at - Vec3(0, 0.3f, 0)).Paint(kBezelInk));
  Node& button = AddMesh(
      board, "Arcade Button", at,
      mesh::Lathe({{0, 0}, {0.82f, 0}, {0.84f, 0.18f}, {0.74f, 0.34f}, {0.45f, 0.44f}, {0, 0.47f}}), cap);
  button.With<BoxCollider3D>(Vec3(2, 1, 2));
  button.With<AudioSource>("clickers/arcade");
  button.With<TweenPreset>("Squash", [](Node& node) {
    return tween::Scale(node, Vec3(1.08f, 0.55f, 1.08f), 0.07s).Ease(Ease::OutQuad).Loops(2, Loop::Yoyo);
  });
  button.With<BUttonPress>();
}

/// A prize wheel lying flat: a press flicks it round twice.
void AddPrizeWheel(Node& board, Fixtures& fixed, Vec3 at) {
  // The coloured spokes are painted into the disc's own mesh: one draw for the whole face.
  MeshData face = mesh::Cylinder(1.25f, 0.26f, 0.1f, 48).Paint(Color::Hex(0xfffaf0));
  const Color colours[] = {Color::Hex(0xff5d73), Color::Hex(0xffc531), Color::Hex(0x37b6ff),
                           Color::Hex(0x2fbf4a)};
  for (int i = 0; i < 8; ++i) {
    const float angle = 45.f * i;
    const float r = glm::radians(angle);
    face.Append(mesh::RoundedBox({0.34f, 0.1f, 1.0f}, 0.05f, kSmallEdges)
                    .Rotate({0, angle, 0})
                    .Move({0.62f * std::sin(r), 0.15f, 0.62f * std::cos(r)})
                    .Paint(colours[i % 4]));
  }
  Node& wheel = AddMesh(board, "Prize Wheel", at, std::move(face), kit::Plastic(kWhite));
  AddFlush(wheel, "Cap", {0, 0.2f, 0}, mesh::Sphere(0.2f, 20).Scale({1, 0.5f, 1}), kit::Metal());
  // The pointer stays put, so that the turn shows.
  fixed.wells.Append(
      mesh::RoundedBox({0.22f, 0.2f, 0.4f}, 0.08f).Move(at + Vec3(0, 0.1f, -1.42f)).Paint(kBezelInk));
  wheel.With<BoxCollider3D>(Vec3(2.6f, 0.7f, 2.6f));
  wheel.With<AudioSource>("clickers/wheel_spin");
  wheel.With<TweenPreset>("Spin", [](Node& node) {
    return tween::RotateBy(node, {0, 720, 0}, 1.6s).Ease(Ease::OutCubic);
  });
  wheel.With<RotateWheel>();
}

/// A knurled dial with a pointer, on a ring of ticks.
void AddDial(Node& board, Fixtures& fixed, Vec3 at) {
  for (int i = 0; i < 12; ++i) {
    const float r = glm::radians(30.f * i);
    fixed.wells.Append(mesh::RoundedBox({0.08f, 0.06f, 0.24f}, 0.03f, kSmallEdges)
                           .Rotate({0, 30.f * i, 0})
                           .Move(at + Vec3(1.12f * std::sin(r), -0.3f, 1.12f * std::cos(r)))
                           .Paint(kWellInk));
  }
  Node& dial = AddMesh(
      board, "Dial", at,
      mesh::Lathe({{0, -0.3f}, {0.86f, -0.3f}, {0.9f, -0.2f}, {0.9f, 0.14f}, {0.78f, 0.26f}, {0, 0.28f}}, 24),
      kit::Metal(Color::Hex(0xd5dae3)));
  AddFlush(dial, "Mark", {0, 0.28f, 0.5f}, mesh::RoundedBox({0.14f, 0.06f, 0.5f}, 0.03f, kSmallEdges),
           kit::Plastic(Color::Hex(0xff4f6d)));
  dial.With<BoxCollider3D>(Vec3(2, 0.9f, 2));
  dial.With<AudioSource>("clickers/dial_detent").loop = true;
  dial.With<rotate_object4>();
}

/// A roller that drives a gear standing across the board and a second roller that runs the other way.
void AddGearTrain(Node& board, Fixtures& fixed, float z) {
  AddWell(fixed, {-0.6f, 0.58f, z}, {4.2f, 1.9f});
  const Material rubber = kit::Rubber(kWhite);
  const auto roller = [&](std::string name, float x, float zz, float radius) -> Node& {
    // Ribs for the thumb, which also show it turning, in the roller's own mesh.
    MeshData shape = mesh::Cylinder(radius, 2.8f, 0.1f, 24).Rotate({0, 0, 90}).Paint(Color::Hex(0x3d3a46));
    for (int i = 0; i < 8; ++i) {
      const float a = glm::radians(45.f * i);
      shape.Append(mesh::RoundedBox({2.6f, 0.1f, 0.12f}, 0.04f, kSmallEdges)
                       .Rotate({-45.f * i, 0, 0})
                       .Move({0, radius * std::cos(a), radius * std::sin(a)})
                       .Paint(Color::Hex(0xfffaf0)));
    }
    Node& node = board.Add(std::move(name)).At(x, 0.62f + radius * 0.7f, zz);
    node.With<MeshRenderer>(std::move(shape), rubber);
    return node;
  };
  Node& first = roller("Roller", -0.6f, z + 0.35f, 0.46f);
  Node& third = roller("Back Roller", -0.6f, z - 0.52f, 0.34f);
  // The gear stands on its edge in a slot, turning about the board's depth.
  fixed.wells.Append(mesh::RoundedBox({1.9f, 0.2f, 0.5f}, 0.08f).Move({2.3f, 0.6f, z}).Paint(kWellInk));
  Node& gear = board.Add("Gear").At(2.3f, 1.45f, z);
  gear.With<MeshRenderer>(mesh::Extrude(outline::Rounded(outline::Star(12, 0.82f, 0.66f), 0.05f),
                                        {.depth = 0.26f, .bevel = 0.05f}),
                          kit::Metal(Color::Hex(0xf2c14e)));
  AddMesh(gear, "Axle", {0, 0, 0}, mesh::Cylinder(0.16f, 0.4f, 0.04f).Rotate({90, 0, 0}), kit::Metal());

  first.With<BoxCollider3D>(Vec3(3, 1.3f, 1.3f));
  first.With<AudioSource>("clickers/gear_knob").loop = true;
  auto& knob = first.With<rotate_object2>();
  knob.Second = gear;
  knob.Third = third;
  knob.rotate_speed = 12;
}

void AddBoardPalette(const shell::Frame& frame, const Material& body) {
  auto& view = ui::AddScrollView(frame.hud, "Palette", ui::Axis::Horizontal)
                   .Size(1000, 170)
                   .Anchor(ui::Bottom, {0, 36});
  auto& palette = view.node().With<ColorChangeScript>();
  palette.ChaningObject = body;
  auto& row = view.content().With<ui::Row>().Spacing(14).Padding(10);
  int index = 0;
  for (const Color color : BoardColours()) {
    auto& swatch =
        kit::AddTileButton(row, "Swatch " + std::to_string(++index), "clickers/swatch", {140, 140});
    swatch.node().Find("Picture")->Get<ui::Image>()->Tint(color);
    swatch.OnClick(palette,
                   [&palette, own = Ref<Node>(swatch.node().Find("Picture"))] { palette.ClickColor(*own); });
  }
  view.SetNormalizedPosition(Vec2(1));  // It scrolls in from the far end.
}

}  // namespace

// A fidget board: a roller that runs a gear train, two rockers, spring keys, an arcade button, a prize wheel
// and a dial, with caps of a random colour and a palette for the board.
void BuildBox12(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Lemon});
  kit::AddTableStudio(scene, {.focus = {0, 0.4f, 0.5f}, .width = 8.9f, .pitch = 60, .table = kClear});
  Node& board = scene.Add("Fidget Board");
  const Material body = kit::Plastic(Color::Hex(0x9fd6ff)).Clone();
  const Material caps = kit::Plastic(kWhite).Clone();  // Painted as it starts.
  auto& paint = board.With<MaterialChanges1>();
  paint.Mat = caps;
  paint.TextureNumber = CapColours();
  AddMesh(board, "Body", {0, 0, 0},
          mesh::Extrude(outline::Rectangle({7.6f, 10.8f}, 1.5f), {.depth = 1.1f, .bevel = 0.4f})
              .Rotate({90, 0, 0}),
          body);

  Fixtures fixed;
  AddGearTrain(board, fixed, -3.7f);
  AddRocker(board, fixed, "Rocker", -1.8f, -1.3f, caps);
  AddRocker(board, fixed, "Rocker 1", 1.8f, -1.3f, caps);
  AddSpringKey<ButtonPressOne1>(board, fixed, "Spring Key", -2.4f, 1.0f, caps);
  AddSpringKey<ButtonPressOne2>(board, fixed, "Steel Key", 2.4f, 1.0f, kit::Metal(Color::Hex(0xc9ced8)));
  AddArcadeButton(board, fixed, {0, 0.9f, 1.0f}, caps);
  AddPrizeWheel(board, fixed, {-1.75f, 0.85f, 3.6f});
  AddDial(board, fixed, {1.85f, 0.9f, 3.6f});
  AddMesh(board, "Wells", {0, 0, 0}, std::move(fixed.wells), kit::Plastic(kWhite));
  AddMesh(board, "Collars", {0, 0, 0}, std::move(fixed.collars), kit::Metal(Color::Hex(0xb9bfcb)));

  // The spring keys' clicks, found by name at each press.
  scene.Add("Cal").With<AudioSource>("clickers/spring_soft");
  scene.Add("Cal1").With<AudioSource>("clickers/spring_steel");

  AddBoardPalette(frame, body);
  kit::AddHint(frame.hud, "Roll, flip, press, spin and paint");
}

namespace {

/// A toggle with its sprite, its touch area and its sound; its other touch area is its first child, off to
/// begin with.
Node& AddToggle(Node& plate, std::string name, Vec2 at, Sprite sprite, const char* tag, const char* clip,
                bool twoAreas) {
  Node& toggle = plate.Add(name).At(at.x, at.y, -0.05f).Tagged(tag);
  toggle.With<SpriteRenderer>(std::move(sprite), 2);
  toggle.With<BoxCollider2D>();
  toggle.With<AudioSource>(clip);
  if (twoAreas) {
    Node& other = toggle.Add(name + " Area").Tagged(tag);
    other.With<BoxCollider2D>(toggle.Get<SpriteRenderer>()->size());
    other.SetActive(false);
  }
  return toggle;
}

}  // namespace

// A wall plate of light switches: a white one, a black one and a long bar, on a wall papered at random.
void BuildPlate54(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Paper});
  kit::AddFrontStudio(scene, {.wallDepth = 0.5f, .perspective = false});
  Node& wall = scene.Add("Wallpaper").At(0, 0, 0.6f);
  wall.With<SpriteRenderer>("clickers/wallpaper", -5).SetTiled({14, 26});
  auto& paper = scene.Add("Wall Colour").With<ColorChangePello>();
  paper.Objects = {wall.Get<SpriteRenderer>()};
  paper.Colrs = {Color::Hex(0xbfe3d6), Color::Hex(0xf6d5c8), Color::Hex(0xd7dcf7),
                 Color::Hex(0xf3e7b6), Color::Hex(0xe6d3ee), Color::Hex(0xcfe6f2)};

  Node& plate = scene.Add("Wall Plate").At(0, 0.2f, 0).Scaled(1.4f);
  AddMesh(plate, "Plate", {0, 0, 0.25f},
          mesh::Extrude(outline::Rectangle({6.2f, 8.0f}, 0.7f), {.depth = 0.5f, .bevel = 0.22f}),
          kit::Plastic(Color::Hex(0xf4f1ea)));
  // Four screws, flush with the plate, in one mesh.
  MeshData screws;
  for (const Vec2 at : {Vec2(-2.5f, 3.4f), Vec2(2.5f, 3.4f), Vec2(-2.5f, -3.4f), Vec2(2.5f, -3.4f)}) {
    screws.Append(mesh::Cylinder(0.16f, 0.08f, 0.03f, 16).Rotate({90, 0, 0}).Move({at.x, at.y, -0.02f}));
  }
  AddFlush(plate, "Screws", {0, 0, 0}, std::move(screws), kit::Metal());
  auto& buttons = plate.With<ThreeButtonsController>();
  buttons.ButtonsONSprites = {"clickers/toggle_white_on", "clickers/toggle_black_on",
                              "clickers/long_toggle_on"};
  buttons.ButtonsOFFSprites = {"clickers/toggle_white_off", "clickers/toggle_black_off",
                               "clickers/long_toggle_off"};
  buttons.WhiteButton = AddToggle(plate, "White Button", {-1.35f, 1.45f}, buttons.ButtonsOFFSprites[0], "1",
                                  "clickers/toggle_white", true);
  buttons.BlackButton = AddToggle(plate, "Black Button", {1.35f, 1.45f}, buttons.ButtonsOFFSprites[1], "2",
                                  "clickers/toggle_black", true);
  // The bar's flag starts false, so its first press shows it off: it starts on.
  buttons.LongButton = AddToggle(plate, "Long Button", {0, -2.0f}, buttons.ButtonsONSprites[2], "button",
                                 "clickers/toggle_long", false);
  buttons.sound = plate;
  kit::AddHint(frame.hud, "Flip the switches");
}

}  // namespace kk::clickers
