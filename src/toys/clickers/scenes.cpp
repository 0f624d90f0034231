#include "engine/audio/audio_source.h"
#include "engine/physics3d/collider.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "engine/ui/scroll_view.h"
#include "kit/hint.h"
#include "kit/parts.h"
#include "kit/studio.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "toys/clickers/clickers.h"
#include "toys/clickers/knobs.h"

namespace kk::clickers {
namespace {

using kit::AddPart;
using kit::AddSound;

// Bodies are pale and keys deep, so that whichever two are drawn the keys stand out from the body, even in
// the same hue.
const std::vector<Color>& Pastels() {
  static const std::vector<Color> colors{Color::Hex(0xa8dcfa), Color::Hex(0xffc2d1), Color::Hex(0xb8ecb4),
                                         Color::Hex(0xffe08a), Color::Hex(0xdcc4ff), Color::Hex(0xffc6a6)};
  return colors;
}

const std::vector<Color>& Brights() {
  static const std::vector<Color> colors{Color::Hex(0xd7263d), Color::Hex(0x1f6fd1), Color::Hex(0x168a5a),
                                         Color::Hex(0xe0600f), Color::Hex(0x6c3ad6), Color::Hex(0xd81b72)};
  return colors;
}

/// A control on a part: a finger on its box does `action`.
void Control(Node& part, Vec3 size, std::function<void()> action) {
  part.With<BoxCollider3D>(size);
  part.With<KeyControl>().action = std::move(action);
}

void KeyControlFor(Node& key, Vec3 size, Clicker& clicker, std::string name) {
  key.With<BoxCollider3D>(size);
  auto& control = key.With<KeyControl>();
  control.clicker = clicker;
  control.key = std::move(name);
}

/// The sounds of a clicker, on its node.
void AddSounds(Clicker& clicker, const char* key) {
  Node& sounds = clicker.node().Add("Sounds");
  clicker.btsound = AddSound(sounds, "Key Sound", key);
  clicker.onoffsound = AddSound(sounds, "Rocker Sound", "clickers/rocker");
  clicker.upersound = AddSound(sounds, "Upper Sound", "clickers/dome");
}

/// A rocker switch whose node tilts about `axis`.
Node& AddRocker(Node& parent, Clicker& clicker, Vec3 at, const Material& material) {
  Node& base = AddPart(parent, "Rocker Base", at, mesh::RoundedBox({1.5f, 0.3f, 1.1f}, 0.12f),
                       kit::Plastic(Color::Hex(0x3a3346)));
  Node& rocker =
      AddPart(base, "Rocker", {0, 0.28f, 0}, mesh::RoundedBox({1.2f, 0.32f, 0.8f}, 0.14f), material);
  Control(rocker, {1.4f, 0.6f, 1}, [&clicker] { clicker.OnOffButton(); });
  clicker.onoff = rocker;
  return rocker;
}

/// A big dome button whose preset presses it down and lets it spring back.
Node& AddDome(Node& parent, Vec3 at, const Material& material, std::function<void()> press) {
  Node& dome = AddPart(parent, "Upper Button", at, mesh::Sphere(0.75f, 28).Scale({1, 0.55f, 1}), material);
  AddPart(parent, "Upper Ring", at - Vec3(0, 0.12f, 0), mesh::Torus(0.78f, 0.12f), kit::Metal());
  dome.With<TweenPreset>("Press", [](Node& node) {
    return tween::MoveLocalY(node, node.localPosition().y - 0.18f, 0.08s).Loops(2, Loop::Yoyo);
  });
  Control(dome, {1.6f, 0.9f, 1.6f}, std::move(press));
  return dome;
}

/// A ridged roller that rolls under a drag up or down, clicking as it goes.
Node& AddRoller(Node& parent, Vec3 at, const Material& material) {
  Node& roller = parent.Add("Roller").At(at);
  auto shape = mesh::Cylinder(0.5f, 1.6f, 0.08f, 12).Rotate({0, 0, 90});
  roller.With<MeshRenderer>(std::move(shape), material);
  roller.With<BoxCollider3D>(Vec3(1.8f, 1.2f, 1.2f));
  roller.With<AudioSource>("clickers/ratchet").loop = true;
  // Its ribs keep up with the finger.
  auto& knob = roller.With<rotate_object3>();
  knob.upright = true;
  knob.rotate_speed = 8;
  // Ribs for the thumb, which also show it turning.
  const SharedMesh rib = Share(mesh::RoundedBox({1.5f, 0.14f, 0.18f}, 0.06f));
  for (int i = 0; i < 10; ++i) {
    const float angle = glm::radians(36.f * i);
    roller.Add("Rib")
        .At(0, 0.5f * std::cos(angle), 0.5f * std::sin(angle))
        .Turned({-36.f * i, 0, 0})
        .With<MeshRenderer>(rib, material);
  }
  return roller;
}

/// The keys of a box on its top, and their controls.
void AddBoxKeys(Node& keys, Clicker& clicker, int count, int columns, Vec2 pitch, float rest, MeshData key,
                const Material& material, Travel travel) {
  const SharedMesh shape = Share(std::move(key));
  for (int i = 0; i < count; ++i) {
    const float x = (i % columns - (columns - 1) / 2.f) * pitch.x;
    const float z = (i / columns - (count / columns - 1) / 2.f) * pitch.y;
    const Vec3 at = travel == Travel::X ? Vec3(rest, x, z) : Vec3(x, rest, z);
    Node& node = keys.Add("Key " + std::to_string(i + 1)).At(at);
    node.With<MeshRenderer>(shape, material);
    KeyControlFor(node, Vec3(1.2f) / keys.worldScale().x, clicker, "button" + std::to_string(i + 1));
    clicker.keys.emplace_back(node);
  }
}

void AddPalette(const shell::Frame& frame, const Material& body) {
  auto& view = ui::AddScrollView(frame.hud, "Palette", ui::Axis::Horizontal)
                   .Size(1000, 190)
                   .Anchor(ui::Bottom, {0, 30});
  auto& palette = view.node().With<ColorChangeScript>();
  palette.ChaningObject = body;
  auto& row = view.content().With<ui::Row>().Spacing(20).Padding(10);
  int index = 0;
  for (const std::vector<Color>* colors : {&Pastels(), &Brights()}) {
    for (const Color color : *colors) {
      auto& swatch = kit::AddTileButton(row, "Swatch " + std::to_string(++index), "kit/rounded", {150, 150});
      swatch.node().Find("Picture")->Get<ui::Image>()->Tint(color);
      swatch.node().Get<ui::Image>()->Tint(color);
      // The swatch's own colour: another finger may have landed elsewhere since.
      swatch.OnClick(palette, [&palette, own = Ref<Node>(swatch.node())] { palette.ClickColor(*own); });
    }
  }
  view.SetNormalizedPosition(Vec2(1));  // It scrolls in from the far end.
}

}  // namespace

// A chunky fidget cube: five keys in a row, a rocker, a dome and a roller.
void BuildBox30(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Peach});
  kit::AddTableStudio(scene, {.focus = {0, 0.5f, 0.3f}, .width = 8.2f, .pitch = 62, .table = kClear});
  Node& toy = scene.Add("Fidget Box");
  auto& box = toy.With<BoxActivity>();
  AddSounds(box, "clickers/key_soft");
  const Material shell = kit::Plastic(Color::Hex(0x5fd0b8));
  AddPart(toy, "Body", {0, 0, 0}, mesh::RoundedBox({6.4f, 1.6f, 7.2f}, 0.7f, {6}), shell);
  // The keys' frame turns x downwards and shrinks it, so that a key goes from -6 at rest to -5.5 pressed.
  constexpr float kFrame = 0.6f;
  Node& keys = toy.Add("Keys").At(0, 1.05f - 6 * kFrame, -1.9f).Turned({0, 0, -90}).Scaled(kFrame);
  AddBoxKeys(keys, box, 5, 5, {1.15f / kFrame, 0}, -6,
             mesh::Cylinder(0.48f / kFrame, 0.6f / kFrame, 0.12f / kFrame).Rotate({0, 0, 90}),
             kit::Plastic(Color::Hex(0xfff3e0)), Travel::X);
  AddRocker(toy, box, {-1.6f, 0.85f, 1.4f}, kit::Plastic(Color::Hex(0xff7a5c)));
  AddDome(toy, {1.5f, 0.9f, 1.4f}, kit::Plastic(Color::Hex(0xffc94d)), [&box] { box.UperButtonFun(); });
  AddRoller(toy, {0, 0.95f, 3.0f}, kit::Rubber(Color::Hex(0x7c6cf0)));
  kit::AddHint(frame.hud, "Press, flip, roll");
}

// Eight keys in two rows on a box of random colours, a dial, a rocker and a dome, and a palette to repaint
// it.
void BuildBox2(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Lavender});
  kit::AddTableStudio(scene, {.focus = {0, 0.4f, 0.6f}, .width = 8.6f, .pitch = 60, .table = kClear});
  Node& toy = scene.Add("Fidget Box");
  auto& box = toy.With<BoxActivity1>();
  AddSounds(box, "clickers/key_crisp");
  box.Back = kit::Plastic(kWhite).Clone();
  box.Buttons = kit::Plastic(kWhite).Clone();
  box.BackColos = Pastels();
  box.ButtonsMaterialColos = Brights();
  box.buttonupval = 0.95f;
  box.buttondownval = 0.65f;
  AddPart(toy, "Body", {0, 0, 0}, mesh::RoundedBox({6.8f, 1.6f, 7.0f}, 0.75f, {6}), box.Back);
  Node& keys = toy.Add("Keys").At(0, 0, -1.6f);
  AddBoxKeys(keys, box, 8, 4, {1.35f, 1.35f}, box.buttonupval, mesh::RoundedBox({1.05f, 0.6f, 1.05f}, 0.22f),
             box.Buttons, Travel::Y);
  AddRocker(toy, box, {-2.0f, 0.85f, 1.6f}, box.Buttons);
  AddDome(toy, {0.1f, 0.9f, 1.7f}, box.Buttons, [&box] { box.UperButtonFun(); });
  Node& dial = AddPart(toy, "Dial", {2.2f, 1.0f, 1.7f}, mesh::Cylinder(0.7f, 0.4f, 0.1f, 10), kit::Metal());
  dial.With<BoxCollider3D>(Vec3(1.6f, 0.8f, 1.6f));
  dial.With<AudioSource>("clickers/ratchet").loop = true;
  dial.With<rotate_object4>().rotate_speed = 30;
  AddPart(dial, "Mark", {0, 0.22f, 0.45f}, mesh::RoundedBox({0.16f, 0.1f, 0.4f}, 0.05f),
          kit::Plastic(Color::Hex(0x3a3346)));
  AddPalette(frame, box.Back);
  kit::AddHint(frame.hud, "Press, flip, turn, and paint it");
}

namespace {

/// The pen's upper button: a dome on a block that juts out of one of its ends, so that it faces up at the
/// player. `end` is the dome's place along the pen.
Node& AddEndDome(Node& pen, float end, const Material& body, const Material& dome,
                 std::function<void()> press) {
  AddPart(pen, end > 0 ? "Front Block" : "Back Block", {0, 0.72f, end - std::copysign(0.25f, end)},
          mesh::RoundedBox({1.9f, 1.0f, 2.3f}, 0.42f), body);
  return AddDome(pen, {0, 1.32f, end}, dome, std::move(press));
}

struct PenLook {
  Color body;
  Color keys;
  const char* click;
  /// A square-bodied fidget stick, rather than a round pen.
  bool stick = false;
};

/// A fat clicker pen lying on the table: four side keys, two plungers at its back, two top keys, a rocker and
/// a dome.
template <class Pen>
Pen& AddPen(Scene& scene, const PenLook& look) {
  Node& toy = scene.Add("Clicker Pen").Turned({0, -24, 0});
  auto& pen = toy.template With<Pen>();
  AddSounds(pen, look.click);
  pen.updownsound = AddSound(*pen.node().Find("Sounds"), "Plunger Sound", "clickers/pen_click");
  pen.Back = kit::Plastic(look.body).Clone();
  pen.Buttons = kit::Plastic(look.keys).Clone();
  pen.BackColos = Pastels();
  pen.ButtonsMaterialColos = Brights();
  pen.buttonupval = -1.5f;
  pen.buttondownval = -1.8f;
  AddPart(toy, "Body", {0, 1.2f, 0},
          look.stick ? mesh::RoundedBox({2.5f, 2.4f, 11.6f}, 0.7f, {6})
                     : mesh::Capsule(1.2f, 9.6f).Rotate({90, 0, 0}),
          pen.Back);
  AddPart(toy, "Clip", {0.2f, 2.45f, 1.8f}, mesh::RoundedBox({0.5f, 0.22f, 3.8f}, 0.1f), kit::Metal());

  const SharedMesh side = Share(mesh::RoundedBox({0.8f, 0.7f, 0.55f}, 0.22f));
  const SharedMesh top = Share(mesh::Cylinder(0.42f, 0.6f, 0.16f));
  pen.keys.resize(8);
  // Side keys, whose frames turn z across the pen: at rest they stand out of its left side.
  const float alongSide[4] = {-2.4f, -1.2f, 0.0f, 1.2f};
  for (int i = 0; i < 4; ++i) {
    Node& frame = toy.Add("Side " + std::to_string(i + 1)).At(-2.75f, 1.2f, alongSide[i]).Turned({0, -90, 0});
    Node& key = frame.Add("Key " + std::to_string(i + 1)).At(0, 0, pen.buttonupval);
    key.template With<MeshRenderer>(side, pen.Buttons);
    KeyControlFor(key, {1.1f, 1.1f, 1.1f}, pen, "button" + std::to_string(i + 1));
    pen.keys[i] = key;
  }
  // Plungers and top keys, in a frame whose y runs down into the pen.
  Node& topFrame = toy.Add("Top").At(0, 4.3f, 0);
  const float alongTop[4] = {-4.4f, -3.2f, 2.8f, 3.9f};
  for (int i = 4; i < 8; ++i) {
    const bool plunger = i < 6;
    Node& key = topFrame.Add("Key " + std::to_string(i + 1))
                    .At(0, plunger ? -1.65f : pen.buttonupval, alongTop[i - 4]);
    key.template With<MeshRenderer>(top, plunger ? kit::Metal() : pen.Buttons);
    pen.keys[i] = key;
  }
  Control(*pen.keys[4], {1, 1, 1}, [&pen] { pen.Updown(); });
  Control(*pen.keys[5], {1, 1, 1}, [&pen] { pen.Updown1(); });
  for (int i = 6; i < 8; ++i) {
    const std::string name = "button" + std::to_string(i + 1);
    Control(*pen.keys[i], {1, 1, 1}, [&pen, name] { pen.ButtonPress1(name); });
  }
  // It lies across the pen and rocks towards either end, so it needs no turn of its own: a tilt sets its
  // whole rotation.
  AddRocker(toy, pen, {0, 2.45f, -0.9f}, pen.Buttons);
  pen.uperbt =
      AddEndDome(toy, look.stick ? 6.55f : 5.7f, pen.Back, pen.Buttons, [&pen] { pen.UperButtonFun(); });
  return pen;
}

}  // namespace

// A clicker pen with four side keys, two plungers and two upper buttons.
void BuildPen10(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Mint});
  kit::AddTableStudio(scene, {.focus = {0, 0.5f, 0}, .width = 9.6f, .pitch = 58, .table = kClear});
  auto& pen = AddPen<PenActicity>(scene, {Color::Hex(0xa8dcfa), Color::Hex(0xe0600f), "clickers/key_soft"});
  pen.uperbt1 = AddEndDome(pen.node(), -5.7f, pen.Back, pen.Buttons, [&pen] { pen.UperButtonFun1(); });
  kit::AddHint(frame.hud, "Click it, press it, flip it");
}

// A clicker pen whose first six keys all travel across it.
void BuildPen11(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Sky});
  kit::AddTableStudio(scene, {.focus = {0, 0.5f, 0}, .width = 9.6f, .pitch = 58, .table = kClear});
  AddPen<PenActicity1>(scene, {Color::Hex(0xff4d9a), Color::Hex(0x7cc6f5), "clickers/key_crisp", true});
  kit::AddHint(frame.hud, "Press its keys, flip its rocker");
}

}  // namespace kk::clickers
