#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/gesture/swipe.h"
#include "engine/input/input.h"
#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/mesh/outline.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/render/camera.h"
#include "kit/backdrop.h"
#include "kit/hint.h"
#include "kit/materials.h"
#include "kit/studio.h"
#include "kit/theme.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "shell/toy_holders.h"
#include "toys/spinners/tooth_gears.h"

namespace kk::spinners {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Every gear of the board has teeth of one size, so that any two of them mesh.
constexpr float kModule = 0.2f;
constexpr float kThickness = 0.36f;
// How far the sliding gear goes along its axle, in the axle's own units, and the axle's scale.
constexpr float kSlide = 16;
constexpr float kAxleScale = 0.05f;
constexpr float kMotorSpeed = 120;

float PitchRadius(int teeth) { return kModule * float(teeth) / 2; }

/// A spur gear: rounded teeth about a rim, a bore for the axle and, on the larger ones, round windows.
MeshData GearMesh(int teeth) {
  const float pitch = PitchRadius(teeth);
  const float tip = pitch + kModule;
  const float root = pitch - 1.25f * kModule;
  const float step = 2 * kPi / float(teeth);
  Outline points;
  for (int i = 0; i < teeth; ++i) {
    const float middle = step * float(i);
    for (const auto& [share, radius] :
         std::array<std::pair<float, float>, 4>{{{-0.5f, root}, {-0.2f, tip}, {0.2f, tip}, {0.5f, root}}}) {
      const float angle = middle + share * step;
      points.push_back(radius * Vec2(std::cos(angle), std::sin(angle)));
    }
  }
  mesh::Extrusion solid{.depth = kThickness, .bevel = 0.07f, .bevelSegments = 2};
  solid.holes.push_back(outline::Circle(0.18f, {0, 0}, 20));
  if (teeth >= 12) {
    const float ring = (root + 0.3f) / 2;
    const float window = std::min((root - 0.3f) / 2 - 0.08f, ring * std::sin(kPi / 5) - 0.1f);
    for (int i = 0; i < 5; ++i) {
      const float angle = 2 * kPi * float(i) / 5 + kPi / 2;
      solid.holes.push_back(outline::Circle(window, ring * Vec2(std::cos(angle), std::sin(angle)), 24));
    }
  }
  return mesh::Extrude(outline::Rounded(points, 0.03f), solid);
}

/// Gears that turn with another that they mesh with: by the ratio of their teeth, the other way round. Each
/// follower has a body of its own that turns as fast as its driver's share, so that both are drawn alike
/// between the steps of the physics.
class Meshing final : public Component {
 public:
  struct Pair {
    Ref<Node> driver;
    Ref<Node> follower;
    float ratio;
  };
  std::vector<Pair> pairs;

 private:
  void OnPhysicsStep() override {
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      const Pair& pair = pairs[i];
      const float angle = pair.driver->localEulerAngles().z;
      Node& follower = *pair.follower;
      const float now = follower.localEulerAngles().z;
      if (last_.size() <= i) last_.push_back({angle, now});
      Track& track = last_[i];
      // Where the follower should be, and what is left of the way there after this step's own turn.
      track.target -= Unwrapped(angle - track.driver) * pair.ratio;
      track.driver = angle;
      const float spin = -pair.driver->Get<Body2D>()->angularVelocity() * pair.ratio;
      const float behind = Unwrapped(track.target - now);
      follower.Get<Body2D>()->SetAngularVelocity(spin + behind / float(timing::kPhysicsStep));
    }
  }

  struct Track {
    float driver;
    float target;
  };
  static float Unwrapped(float degrees) { return degrees - 360 * std::round(degrees / 360); }

  std::vector<Track> last_;
};

/// A gear that turns only as the gear it meshes with drives it.
void MakeFollower(Node& gear) {
  gear.With<Body2D>(BodySettings{.gravityScale = 0, .angularDrag = 0, .frozen = Freeze::Position});
}

/// Lets a finger slide the shifting gear along its axle, which springs back to the middle when let go; the
/// gear's little motor keeps it turning, and it drives whichever side gear it is pushed into.
class ShiftSlide final : public Component, public PointerListener {
 public:
  Ref<Node> wheel;
  Ref<Node> left, right;
  float ratio = 1;

  /// Whether a finger has the gear, or let it go this frame: its flick is the gear's, not a swipe.
  bool Held() const { return held_ || letGoIn_ == timing::Frame(); }

 private:
  void OnPress() override {
    held_ = true;
    offset_ = node().localPosition().z - AlongAxle();
  }
  void OnDrag() override {
    node().SetLocalPosition({0, 0, std::clamp(AlongAxle() + offset_, -kSlide, kSlide)});
  }
  void OnRelease() override {
    held_ = false;
    letGoIn_ = timing::Frame();
  }
  void OnDisable() override { held_ = false; }
  void OnFrame() override {
    if (!held_) node().SetLocalPosition(node().localPosition() * std::exp(-12 * timing::Delta()));
    const float turned = kMotorSpeed * timing::Delta();
    wheel->SetLocalEulerAngles({0, 0, wheel->localEulerAngles().z + turned});
    const float along = node().localPosition().z;
    constexpr float kMeets = 12;
    if (Ref<Node> driven = along <= -kMeets ? left : along >= kMeets ? right : Ref<Node>()) {
      driven->SetLocalEulerAngles({0, 0, driven->localEulerAngles().z - turned * ratio});
    }
  }

  float AlongAxle() const {
    const Vec3 finger = Camera::Main()->ScreenToWorld(input::PointerPosition());
    return node().parent()->InverseTransformPoint(finger).z;
  }

  bool held_ = false;
  std::int64_t letGoIn_ = -1;
  float offset_ = 0;
};

struct Finish {
  const char* name;
  const char* picture;
  const char* sound;  // The gears' own sounds: metal rings, plastic clacks.
};
constexpr std::array<Finish, 3> kFinishes{{{"Brass", "finish_brass", "metal"},
                                           {"Steel", "finish_steel", "metal"},
                                           {"Candy", "finish_candy", "plastic"}}};

/// Gives the gears' sources the sounds of the material that the gears are made of.
class GearVoices final : public Component {
 public:
  std::vector<Ref<AudioSource>> spin, tick, engage;

  void Use(std::string_view material) {
    const auto voice = [&](const std::vector<Ref<AudioSource>>& sources, std::string_view what) {
      for (const auto& source : sources)
        source->clip = AudioClip(fmt::format("spinners/gear_{}_{}", what, material));
    };
    voice(spin, "spin");
    voice(tick, "tick");
    voice(engage, "engage");
  }
};

std::vector<Material> Finishes() {
  return {kit::Metal(Color::Hex(0xe7b65a)), kit::Metal(), kit::Plastic(Color::Hex(0x58b8ff))};
}

struct Board {
  ToothGearManager& manager;
  Meshing& meshing;
  GearVoices& voices;
  /// Gears with as many teeth share one mesh; each is made once, when first asked for.
  std::map<int, SharedMesh> meshes{};

  MeshRenderer& Look(Node& node, int teeth) {
    SharedMesh& mesh = meshes[teeth];
    if (!mesh) mesh = Share(GearMesh(teeth));
    auto& look = node.With<MeshRenderer>(mesh, manager.GearSprite.front());
    manager.Gears.push_back(look);
    return look;
  }
};

Node& AddGear(Board& board, Node& parent, std::string name, int teeth, Vec2 at, float phase = 0) {
  Node& gear = parent.Add(std::move(name)).At(WithZ(at, 0));
  Node& look = gear.Add("Teeth").Turned({0, 0, phase});
  board.Look(look, teeth);
  return gear;
}

/// How far a follower turns its teeth so that they sit in the gaps of the gear that drives it, which is
/// turned by `driverAngle` and sees the follower at the angle `towards`.
float MeshPhase(float driverAngle, int driverTeeth, int followerTeeth, float towards) {
  const float pitch = 360.f / float(driverTeeth);
  const float offset = std::fmod(std::fmod(towards - driverAngle, pitch) + pitch, pitch);
  return towards + 180 - (offset / pitch + 0.5f) * 360.f / float(followerTeeth);
}

void AddPegs(Node& board, const std::vector<Vec2>& places) {
  const Material steel = kit::Metal(Color::Hex(0xc9ced8));
  const SharedMesh peg = Share(mesh::Cylinder(0.16f, 0.7f, 0.06f, 16).Rotate({90, 0, 0}));
  for (const Vec2 at : places) board.Add("Peg").At(WithZ(at, 0)).With<MeshRenderer>(peg, steel);
}

Node& AddSpinGears(Board& board, Node& root) {
  Node& group = root.Add("Spin Gears");
  Node& driver = AddGear(board, group, "Gear 16", 16, {-1.2f, 4.4f});
  driver.With<CircleCollider2D>(PitchRadius(16) + kModule);
  driver.With<Body2D>(BodySettings{.gravityScale = 0, .angularDrag = 0.35f, .frozen = Freeze::Position});
  auto& spin = driver.With<Rotation>();
  spin.speed = 260;
  board.voices.spin.push_back(driver.With<AudioSource>("spinners/gear_spin_metal"));
  const float ratio = 16.f / 8;
  Node& follower = AddGear(board, group, "Gear 8", 8, {1.2f, 4.4f}, MeshPhase(0, 16, 8, 0));
  MakeFollower(follower);
  board.meshing.pairs.push_back({driver, follower, ratio});
  group.SetActive(false);
  return group;
}

Node& AddCrankGears(Board& board, Node& root) {
  Node& group = root.Add("Crank Gears");
  Node& driver = AddGear(board, group, "Crank Gear", 8, {2.6f, -0.4f});
  driver.With<CircleCollider2D>(PitchRadius(8) + kModule);
  driver.With<Body2D>(
      BodySettings{.mass = 0.5f, .gravityScale = 0, .angularDrag = 0.6f, .frozen = Freeze::Position});
  driver.With<Rotation1>();
  board.voices.tick.push_back(driver.With<AudioSource>("spinners/gear_tick_metal"));
  // A crank handle on the small gear, to say that it is the one to turn.
  driver.Add("Handle")
      .At(0, 0, -0.3f)
      .With<MeshRenderer>(mesh::Capsule(0.16f, 1.2f).Rotate({0, 0, 90}).Move({0.45f, 0, 0}),
                          kit::Plastic(Color::Hex(0xff6f5e)));
  const float bigPhase = MeshPhase(0, 8, 24, 180);
  Node& big = AddGear(board, group, "Gear 24", 24, {-0.6f, -0.4f}, bigPhase);
  MakeFollower(big);
  board.meshing.pairs.push_back({driver, big, 8.f / 24});
  Node& last = AddGear(board, group, "Gear 8 Left", 8, {-3.8f, -0.4f}, MeshPhase(bigPhase, 24, 8, 180));
  MakeFollower(last);
  board.meshing.pairs.push_back({big, last, 24.f / 8});
  group.SetActive(false);
  return group;
}

Node& AddShiftGears(Board& board, Node& root) {
  Node& group = root.Add("Shift Gears");
  Node& left = AddGear(board, group, "Gear 12 Left", 12, {-2.8f, -5});
  Node& right = AddGear(board, group, "Gear 12 Right", 12, {2.8f, -5});
  // The axle runs across the board; the gear on it faces the player.
  Node& axle = group.Add("Axle").At(0, -5).Turned({0, 90, 0}).Scaled(kAxleScale);
  Node& shifter = axle.Add("Shift Gear").Turned({0, -90, 0}).Scaled(1 / kAxleScale);
  shifter.With<CircleCollider2D>(PitchRadius(8) + kModule);
  shifter.With<SoundGear>();
  board.voices.engage.push_back(shifter.With<AudioSource>("spinners/gear_engage_metal"));
  Node& wheel = shifter.Add("Wheel");
  board.Look(wheel, 8);
  auto& slide = shifter.With<ShiftSlide>();
  slide.wheel = wheel;
  slide.left = left;
  slide.right = right;
  slide.ratio = 8.f / 12;
  // The slot that the gear slides in, with a stop at either end.
  const float reach = kSlide * kAxleScale + 0.5f;
  const Material rail = kit::Metal(Color::Hex(0x8d95a6));
  group.Add("Rail")
      .At(0, -5, 0.12f)
      .With<MeshRenderer>(mesh::RoundedBox({2 * reach, 0.36f, 0.14f}, 0.07f), rail);
  for (const float side : {-reach, reach}) {
    group.Add("Stop").At(side, -5, 0.02f).With<MeshRenderer>(mesh::Sphere(0.2f, 20), rail);
  }
  group.SetActive(false);
  return group;
}

void AddPicker(const shell::Frame& frame, ToothGearManager& manager, GearVoices& voices) {
  auto& panel = kit::AddCard(frame.hud, "Pannel").Size(900, 440).Anchor(ui::Center, {0, 120});
  kit::AddLabel(panel, "Title", "Choose your gears").Anchor(ui::Top, {0, -44});
  auto& row = ui::AddRow(panel, "Finishes", 40).Anchor(ui::Bottom, {0, 44});
  for (int i = 0; i < int(kFinishes.size()); ++i) {
    const Finish& finish = kFinishes[i];
    kit::AddTileButton(row, finish.name, fmt::format("spinners/{}", finish.picture), {230, 230})
        .OnClick(manager, [&manager, &voices, i, sound = finish.sound] {
          manager.GearSelect(i);
          voices.Use(sound);
        });
  }
  manager.Pannel = panel.node();
}

void AddTools(const shell::Frame& frame, ToothGearManager& manager, const std::array<Ref<Node>, 3>& groups,
              Ref<Node> hand) {
  auto& bar = kit::AddCard(frame.hud, "Tool Bar").Size(760, 230).Anchor(ui::Bottom, {0, 20});
  auto& row = ui::AddRow(bar, "Tools", 50);
  constexpr std::array<std::pair<const char*, const char*>, 3> kTools{
      {{"Spin", "tool_spin"}, {"Crank", "tool_crank"}, {"Shift", "tool_shift"}}};
  for (int i = 0; i < int(kTools.size()); ++i) {
    auto& tile =
        kit::AddTileButton(row, kTools[i].first, fmt::format("spinners/{}", kTools[i].second), {190, 190});
    manager.GearsTool.push_back(kit::AddSelectionRing(tile, kit::kYellow).node());
    manager.GearsManager.push_back(groups[i]);
    tile.OnClick(manager, [&manager, i, hand, shown = false]() mutable {
      manager.GearToolSelect(i);
      // The first time the big gear comes, a hand shows where to tap it.
      if (i == 0 && hand && !std::exchange(shown, true)) hand->SetActive(true);
    });
  }
}

}  // namespace

// A wooden board of pegs: choose a finish for its gears, then bring tools to it one by one: a big gear to
// spin by a tap or a swipe, a small crank gear that turns a train, and a gear that slides into its
// neighbours.
void BuildToothGear(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Slate});
  kit::AddFrontStudio(scene, {.wallDepth = 0.8f});

  Node& root = scene.Add("Tooth Gears");
  auto& manager = root.With<ToothGearManager>();
  manager.GearSprite = Finishes();
  Board board{manager, root.With<Meshing>(), root.With<GearVoices>()};

  Node& plank = root.Add("Board").At(0, -0.3f, 0.3f);
  plank.With<MeshRenderer>(
      mesh::Extrude(outline::Rectangle({9.9f, 13.6f}, 0.6f), {.depth = 0.4f, .bevel = 0.14f}),
      kit::Wood(Color::Hex(0xdcae74)));
  AddPegs(
      root,
      {{-1.2f, 4.4f}, {1.2f, 4.4f}, {2.6f, -0.4f}, {-0.6f, -0.4f}, {-3.8f, -0.4f}, {-2.8f, -5}, {2.8f, -5}});

  const std::array<Ref<Node>, 3> groups{AddSpinGears(board, root), AddCrankGears(board, root),
                                        AddShiftGears(board, root)};
  auto& spin = *groups[0]->Find("Gear 16")->Get<Rotation>();
  auto& crank = *groups[1]->Find("Crank Gear")->Get<Rotation1>();
  const Ref<ShiftSlide> shift = groups[2]->Find("Axle/Shift Gear")->Get<ShiftSlide>();
  auto& swipes = root.With<SwipeDetector>();
  swipes.onSwipe.Add(root, [spin = Ref<Rotation>(spin), crank = Ref<Rotation1>(crank), shift](const Swipe&) {
    if (shift && shift->Held()) return;
    if (spin && spin->node().active()) spin->SwipeNow();
    if (crank && crank->node().active()) crank->SwipeNow();
  });

  auto& holder = scene.Add("Game Manager").With<shell::GameManagerToothGear>();
  const auto gear = [&](int group, const char* name) { return groups[group]->Find(name); };
  holder.Gear5 = gear(0, "Gear 16");
  holder.Gear6 = gear(0, "Gear 8");
  holder.Gear7 = gear(1, "Crank Gear");
  holder.Gear8 = gear(1, "Gear 24");
  holder.Gear9 = gear(1, "Gear 8 Left");
  holder.Gear10 = gear(2, "Axle/Shift Gear");

  constexpr float kBesideHome = kit::kMargin + kit::kTouchSize + 12;
  kit::AddRoundButton(frame.topBar, "Replay", "kit/icon_replay")
      .Anchor(ui::Left, {kBesideHome, 0})
      .OnClick(manager, &ToothGearManager::reloadScene);

  // Over the big gear, once it is on the board.
  auto& hand = kit::AddPointingHand(frame.canvas, "Hand").Anchor(ui::Center, {-120, 400});
  hand.node().SetActive(false);
  spin.HandIndicator = hand.node();
  AddTools(frame, manager, groups, hand.node());
  AddPicker(frame, manager, board.voices);
  holder.Bubble = manager.Pannel;
  kit::AddHint(frame.hud, "Choose the gears, then add tools and turn them");
}

}  // namespace kk::spinners
