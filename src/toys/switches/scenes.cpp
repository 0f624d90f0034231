#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/core/screen.h"
#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics3d/body.h"
#include "engine/physics3d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "kit/hint.h"
#include "kit/materials.h"
#include "kit/studio.h"
#include "shell/behaviours/motion.h"
#include "shell/behaviours/relays.h"
#include "shell/sound/sound_players.h"
#include "shell/toy_frame.h"
#include "toys/switches/switches.h"

namespace kk::switches {
namespace {

/// Keeps a strand of slime stretched from where it hangs down to the top of the blob.
class SlimeStrand final : public Component {
 public:
  Ref<Node> blob;
  /// From the blob's middle up to where the strand meets it.
  float blobTop = 0.8f;

 private:
  void OnLateFrame() override {
    const float length = node().position().y - (blob->position().y + blobTop);
    node().SetLocalScale({1, std::max(length, 0.f), 1});
  }
};

Node& AddSprite(auto& parent, std::string name, Vec2 at, Sprite sprite, int order) {
  Node& node = parent.Add(std::move(name)).At(at);
  node.With<SpriteRenderer>(std::move(sprite), order);
  return node;
}

}  // namespace

// A light switch on the wall of a room: its top half lights the room, its bottom half puts it in the dark.
void BuildSwitch(Scene& scene) {
  enum Order { kRoom = 1, kNight = 5, kPlate = 6, kRocker = 7, kScrew = 8 };
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Peach, .fromTheBottom = true});
  // Hung as far below the top of the view on every shape of screen.
  Node& view = frame.camera->node();
  view.Add("Lamp")
      .At(0, frame.camera->orthographicSize() + 0.3f, -view.position().z)
      .With<SpriteRenderer>("switches/lamp", kRoom);
  AddSprite(scene, "Floor", {0, -9.6f}, "switches/floor", kRoom);
  AddSprite(scene, "Picture", {-3.3f, 3.6f}, "switches/frame", kRoom);
  AddSprite(scene, "Plant", {-3.3f, -9.0f}, "switches/plant", kRoom);

  Node& night = scene.Add("Night").Scaled(0);
  night.With<SpriteRenderer>("switches/night", kNight).SetSize({12, 26});

  constexpr Vec2 kPlateAt{1.4f, -1.0f};
  constexpr float kPlateScale = 1.6f;
  Node& plate = AddSprite(scene, "Switch Plate", kPlateAt, "switches/plate_lit", kPlate);
  plate.SetLocalScale(kPlateScale);
  // Its five children: a screw, the rocker, a screw, and the two halves that a finger presses.
  AddSprite(plate, "Top Screw", {0, 2.34f}, "switches/screw", kScrew);
  AddSprite(plate, "Rocker", {0, 0}, "switches/rocker_lit", kRocker);
  AddSprite(plate, "Bottom Screw", {0, -2.34f}, "switches/screw", kScrew);
  constexpr Vec3 kHalf{2.1f, 1.7f, 1};
  Node& lightHalf = plate.Add("Light Half").At(0, 0.85f).Tagged("2");
  lightHalf.With<BoxCollider3D>(kHalf).SetEnabled(false);
  Node& darkHalf = plate.Add("Dark Half").At(0, -0.85f).Tagged("1");
  darkHalf.With<BoxCollider3D>(kHalf).SetEnabled(false);

  // Until the first press only the bottom half is live: the room starts lit.
  Node& toy =
      scene.Add("Switch").At(kPlateAt.x, kPlateAt.y - 0.85f * kPlateScale).Scaled(kPlateScale).Tagged("1");
  toy.With<BoxCollider3D>(kHalf);
  toy.With<AudioSource>("switches/wall_switch");
  auto& wall = toy.With<Switch>();
  wall.New = {"switches/plate_lit", "switches/plate_dark", "switches/rocker_lit", "switches/rocker_dark"};
  wall.BgBlack = night;
  wall.SwitchMain = plate;

  kit::AddHint(frame.hud, "Press the switch: up for light, down for dark");
}

// A push switch over a nozzle: hold it and slime drips into the bowl. Paint balls dropped on it give it and
// the spinner their colour.
void BuildSlimeSwitch(Scene& scene) {
  enum Order { kSlime = 1, kBowl = 2, kNozzle = 3, kSwitch = 4, kSticker = 5, kFidget = 6, kBall = 8 };
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Mint, .fromTheBottom = true});
  // The slime hangs at y -7.5 and drops to -12.5: the view is lowered to show both.
  frame.camera->node().SetPosition(frame.camera->node().position() - Vec3(0, 4, 0));

  constexpr Vec2 kSwitchAt{0, -1.1f};
  constexpr float kNozzleY = -4.2f;
  AddSprite(scene, "Bowl", {0, -13.4f}, "switches/bowl", kBowl);
  AddSprite(scene, "Nozzle", {0, kNozzleY}, "switches/nozzle", kNozzle);
  Node& slime = AddSprite(scene, "Slime", {0, -7.5f}, "switches/slime", kSlime);
  slime.With<AudioSource>("switches/slime");
  Node& strand = AddSprite(scene, "Strand", {0, kNozzleY + 0.05f}, "switches/strand", kSlime);
  strand.With<SlimeStrand>().blob = slime;

  constexpr float kSwitchScale = 1.2f;
  Node& button = AddSprite(scene, "Slime Switch", kSwitchAt, "switches/push_mint_up", kSwitch);
  button.SetLocalScale(kSwitchScale);
  button.With<BoxCollider3D>(Vec3(3.5f, 3.5f, 1));
  button.With<AudioSource>("switches/push");
  // The pad that the paint balls are dropped on: the face of the switch.
  Node& pad = scene.Add("Shape 1 (1)").At(kSwitchAt).Scaled(kSwitchScale);
  pad.With<BoxCollider3D>(Vec3(3.2f, 3.2f, 2)).trigger = true;

  const Vec2 corners[] = {{-1.55f, 1.55f}, {1.55f, 1.55f}, {1.55f, -1.55f}};
  std::vector<Ref<Node>> stickers;
  for (int i = 0; i < 3; ++i)
    stickers.emplace_back(AddSprite(scene, fmt::format("Sticker {}", i + 1), kSwitchAt + corners[i],
                                    "switches/sticker_star", kSticker));
  for (const Ref<Node>& sticker : stickers) sticker->SetLocalScale(0.75f);

  // The spinner's body and its cap, idling round; it goes where a finger takes it.
  Node& fidget = scene.Add("Fidget").At(3.3f, -9.6f);
  Node& body = AddSprite(fidget, "Body", {0, 0}, "switches/fidget_body_mint", kFidget);
  AddSprite(body, "Cap", {0, 0}, "switches/fidget_cap_mint", kFidget + 1);
  fidget.SetLocalScale(0.8f);
  fidget.With<Body3D>(BodySettings{.kinematic = true});
  fidget.With<SphereCollider3D>(1.3f);
  fidget.With<FidgetMovement>();
  tween::RotateBy(body, {0, 0, -360}, 9s).Ease(Ease::Linear).Forever();

  auto& push = button.With<Switch1>();
  push.New = {"switches/push_mint_down", "switches/push_mint_up"};
  for (const char* sticker : {"star", "heart", "flower", "moon", "drop"})
    push.New.emplace_back(fmt::format("switches/sticker_{}", sticker));
  push.Slime = slime;
  push.One = stickers[0];
  push.OneOne = stickers[1];
  push.OneTwo = stickers[2];
  push.Shape1 = pad;

  // Midway between the hint and the switch: half of what a taller screen adds at the top.
  const float ballsAt =
      2.3f + frame.camera->orthographicSize() - screen::kMinHeight / 2 / screen::kPixelsPerUnit;
  const char* colours[] = {"pink", "blue", "sun", "grape", "mint"};
  for (int i = 0; i < 5; ++i) {
    const std::string colour = colours[i];
    Node& ball =
        AddSprite(scene, "Ball " + colour, {-4.0f + 2.0f * i, ballsAt}, "switches/ball_" + colour, kBall);
    ball.With<Body3D>(BodySettings{.kinematic = true});
    ball.With<SphereCollider3D>(0.6f);
    ball.With<FidgetMovement>();
    auto& paint = ball.With<ColorBall>();
    paint.MainObject = button;
    paint.Fidgets = {fmt::format("switches/push_{}_down", colour),
                     fmt::format("switches/push_{}_up", colour)};
    auto& spinner = ball.With<ColorFidget>();
    spinner.MainObject = fidget;
    spinner.Fidgets = {fmt::format("switches/fidget_body_{}", colour),
                       fmt::format("switches/fidget_cap_{}", colour)};
  }

  kit::AddHint(frame.hud, "Hold the switch for slime; drop a ball on it");
}

namespace {

/// The desk's few materials, each drawn in one go: every part takes one of them in its own tint.
struct DeskMaterials {
  Material plastic = kit::Plastic(kWhite);
  Material metal = kit::Metal(kWhite);
  Material rubber = kit::Rubber(kWhite);
};

const Color kSteel = Color::Hex(0xdfe3ea);
const Color kBrass = Color::Hex(0xe8c878);

Node& AddPart(auto& parent, std::string name, Vec3 at, MeshData shape, const Material& material, Color tint) {
  Node& part = parent.Add(std::move(name)).At(at);
  part.With<MeshRenderer>(std::move(shape), material).SetColor(tint);
  return part;
}

/// A plain pen along its local y, its tip at +y: barrel, grip, cone and cap.
Node& AddPlainPen(auto& parent, const DeskMaterials& desk, std::string name, Vec3 at, Color body, Color cap) {
  Node& pen = parent.Add(std::move(name)).At(at);
  Node& axis = pen.Add("Axis").Turned({0, 0, 90});
  AddPart(axis, "Barrel", {0, -0.3f, 0}, mesh::Cylinder(0.34f, 4.2f, 0.12f), desk.plastic, body);
  AddPart(axis, "Cone", {0, 1.8f, 0}, mesh::Lathe({{0, 0}, {0.34f, 0}, {0.1f, 0.55f}, {0, 0.62f}}),
          desk.metal, kBrass);
  AddPart(axis, "Cap", {0, -2.2f, 0}, mesh::Cylinder(0.38f, 1.2f, 0.16f), desk.plastic, cap);
  AddPart(axis, "Clip", {0.4f, -2.0f, 0}, mesh::RoundedBox({0.14f, 1.6f, 0.3f}, 0.06f), desk.metal, kSteel);
  return pen;
}

}  // namespace

// A ball pen whose button clicks its point out and in, a pen that twirls while held, one that turns under a
// drag and one that tumbles on its stand; the eraser clears the desk, and the pen case opens the clicker pen.
void BuildPenPlay(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Lavender});
  kit::AddTableStudio(scene, {.focus = {0, 0.4f, 0},
                              .width = 10.4f,
                              .pitch = 62,
                              .table = Color::Hex(0xf6ead8),
                              .picture = "kit/table_birch"});
  const DeskMaterials materials;

  // Whatever the finger touches, the nib scratches and the desk knocks.
  Node& desk = scene.Add("Desk");
  Node& scratch = desk.Add("Scratch");
  auto& scribble = scratch.With<shell::RandomSoundPlayer>();
  scribble.AudioCo = scratch.With<AudioSource>(AudioClip{}, 0.5f);
  scribble.myClip = {"switches/scribble_a", "switches/scribble_b", "switches/scribble_c"};
  Node& knock = desk.Add("Knock");
  knock.With<AudioSource>("switches/desk_tap");
  knock.With<shell::PlaySoundOnFire1>();

  // The ball pen lies across the front. Its refill and button move as one, along the pen.
  Node& ballPen = scene.Add("Ball Pen").At(0, 0.5f, -2.4f).Turned({0, 0, 90});
  AddPart(ballPen, "Barrel", {0, -0.3f, 0}, mesh::Cylinder(0.46f, 4.6f, 0.16f), materials.plastic,
          Color::Hex(0x2f8cf0));
  AddPart(ballPen, "Grip", {0, 1.3f, 0}, mesh::Cylinder(0.5f, 1.3f, 0.2f), materials.rubber,
          Color::Hex(0x23324a));
  AddPart(ballPen, "Nose", {0, 2.0f, 0}, mesh::Lathe({{0, 0}, {0.46f, 0}, {0.16f, 0.9f}, {0, 0.9f}}),
          materials.metal, kSteel);
  AddPart(ballPen, "Clip", {0.55f, -1.5f, 0}, mesh::RoundedBox({0.16f, 2.4f, 0.36f}, 0.07f), materials.metal,
          kSteel);
  // The refill's frame puts its rest at (1.08, 2.6) and its click at (1.08, 3.2): 0.6 along the pen.
  Node& refillFrame = ballPen.Add("Refill Frame").At(-1.08f, -2.8f, 0);
  Node& refill = refillFrame.Add("Refill").At(1.08f, 2.6f, 0);
  AddPart(refill, "Tip", {0, 2.55f, 0}, mesh::Lathe({{0, 0}, {0.14f, 0}, {0.05f, 0.5f}, {0, 0.55f}}),
          materials.metal, Color::Hex(0x9aa1ad));
  Node& knob = AddPart(refill, "Pen Button", {0, -3.1f, 0}, mesh::Cylinder(0.3f, 1.1f, 0.12f),
                       materials.plastic, Color::Hex(0xffc94d));
  knob.Tagged("first").With<BoxCollider3D>(Vec3(1.3f, 1.6f, 1.3f));
  ballPen.With<AudioSource>("switches/ball_pen");
  auto& handler = ballPen.With<BallPenHandler>();
  handler.PenTransform = refill;
  handler.PenButton = knob;
  handler.PenSound = ballPen.Get<AudioSource>();

  // Held, it twirls round on the desk, whirring.
  Node& spinner = AddPlainPen(scene, materials, "Twirl Pen", {-2.5f, 0.45f, 0.8f}, Color::Hex(0xff7a5c),
                              Color::Hex(0x3a3346));
  spinner.With<BoxCollider3D>(Vec3(5.2f, 1.2f, 1.6f));
  spinner.With<AudioSource>("switches/pen_spin").loop = true;
  spinner.With<TweenPreset>("Twirl", [](Node& node) {
    return tween::RotateBy(node, {0, 360, 0}, 0.7s, Space::World).Ease(Ease::Linear).Forever();
  });
  spinner.With<shell::RotateObject>();

  // Dragged sideways, it turns about the upright.
  Node& turner = AddPlainPen(scene, materials, "Turn Pen", {2.5f, 0.45f, 0.8f}, Color::Hex(0x5fd0b8),
                             Color::Hex(0xffffff));
  turner.Turned({0, 35, 0});
  turner.With<BoxCollider3D>(Vec3(5.2f, 1.2f, 1.6f));
  turner.With<shell::rotate_object>().rotate_speed = 120;

  // On its stand, a drag tumbles it any way.
  Node& stand = scene.Add("Stand").At(0, 0, 4.0f);
  AddPart(stand, "Foot", {0, 0.2f, 0}, mesh::Cylinder(1.1f, 0.4f, 0.16f), kit::Wood(), kWhite);
  AddPart(stand, "Post", {0, 1.0f, 0}, mesh::Cylinder(0.12f, 1.4f), materials.metal, kSteel);
  Node& tumbler =
      AddPlainPen(stand, materials, "Tumble Pen", {0, 1.9f, 0}, Color::Hex(0xa57cf0), Color::Hex(0xffc94d));
  stand.With<BoxCollider3D>(Vec3(4.8f, 3.4f, 2.4f)).offset = {0, 1.6f, 0};
  auto& tumble = stand.With<shell::rotate_object1>();
  tumble.chk = tumbler;

  // The eraser starts the desk afresh; the tin case leads to the clicker pen.
  Node& eraser = AddPart(scene, "Eraser", {-3.0f, 0.35f, -5.4f}, mesh::RoundedBox({1.6f, 0.7f, 1.0f}, 0.25f),
                         materials.rubber, Color::Hex(0xff9bb5));
  AddPart(eraser, "Sleeve", {0.3f, 0, 0}, mesh::RoundedBox({0.9f, 0.76f, 1.06f}, 0.08f), materials.plastic,
          Color::Hex(0x3f7fd8));
  eraser.With<BoxCollider3D>(Vec3(1.8f, 1.0f, 1.4f));
  eraser.With<AudioSource>("switches/eraser");
  eraser.With<shell::Current>();
  Node& penCase = AddPart(scene, "Pen Case", {3.0f, 0.35f, -5.4f},
                          mesh::RoundedBox({2.0f, 0.7f, 1.3f}, 0.22f), materials.metal, Color::Hex(0xf2b84b));
  AddPart(penCase, "Lid", {0, 0.4f, 0}, mesh::RoundedBox({2.06f, 0.22f, 1.36f}, 0.1f), materials.metal,
          Color::Hex(0xe05f4e));
  AddPart(penCase, "Catch", {0, 0.3f, -0.7f}, mesh::RoundedBox({0.4f, 0.2f, 0.1f}, 0.04f), materials.metal,
          kSteel);
  penCase.With<BoxCollider3D>(Vec3(2.2f, 1.2f, 1.6f));
  penCase.With<AudioSource>("switches/pen_case");
  penCase.With<shell::SceneSwitching>().SceneName = "Main Box 10";

  kit::AddHint(frame.hud, "Hold the pen's button; twirl and turn pens");
}

}  // namespace kk::switches
