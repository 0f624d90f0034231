/*
 * Builds a side-on bicycle and the road it rides on, and works out the closed loop that the
 * chain's links travel. AddBicycle places its parts from one set of frame points and hands back
 * references to those that move. Apart from the front wheel, which copies the rear one, and the
 * links, which an animator poses from a ChainPath, nothing here sets the parts turning: other code
 * does that through the returned references. Smaller z is nearer the camera, so the z offsets
 * decide what covers what.
 */
#include "toys/cycle/bicycle.h"

#include <cmath>

#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "kit/backdrop.h"
#include "kit/gears.h"
#include "kit/materials.h"
#include "kit/parts.h"

namespace kk::cycle {
namespace {

/// Points of the frame, from the point under the rear hub on the ground.
constexpr float kWheelRadius = 1.95f;
// Both hubs sit one wheel radius above y = 0, so the tyres touch the root's ground line. The
// origin is midway between the hubs, and the front is at negative x because the bicycle faces
// left.
constexpr Vec2 kFront{-2.95f, kWheelRadius}, kRear{2.95f, kWheelRadius};
constexpr Vec2 kBracket{0.35f, 1.6f};
constexpr Vec2 kSeat{1.14f, 4.18f};
constexpr Vec2 kHeadTop{-2.05f, 4.35f}, kHeadFoot{-2.3f, 3.5f};

// Chainring and cog share one module, so their teeth are the same size and one chain fits both.
// Change it in both or in neither.
const kit::GearShape kChainring{.teeth = 32, .module = 0.055f, .depth = 0.12f, .bore = 0.2f, .windows = 5};
const kit::GearShape kCog{.teeth = 14, .module = 0.055f, .depth = 0.14f, .bore = 0.1f};
// From the bracket to a pedal's centre. It must stay below the bracket's height: 1.6 - 1.2 leaves
// a pedal's centre 0.4 above the ground at its lowest.
constexpr float kCrankLength = 1.2f;
// The spacing aimed at; AddBicycle stretches it a little so that a whole number of links closes
// the loop.
constexpr float kLinkPitch = 0.2f;
/// Units a second.
constexpr float kChainSpeed = 2.4f;

Vec3 At(Vec2 point, float z = 0) { return {point, z}; }

MeshData Tube(Vec2 from, Vec2 to, float radius) { return mesh::Tube({At(from), At(to)}, radius); }

/// A round thing whose axis points at the camera.
MeshData Facing(MeshData shape) { return std::move(shape.Rotate({90, 0, 0})); }

// The tyre's ring radius and thickness, 1.75 + 0.2, add up to kWheelRadius, so change them
// together.
Node& AddWheel(Node& root, std::string name, Vec2 at, const Material& tyre, const Material& metal) {
  Node& wheel = root.Add(std::move(name)).At(At(at, 0.35f));
  wheel.With<MeshRenderer>(Facing(mesh::Torus(1.75f, 0.2f, 48)), tyre);
  MeshData spokes = Facing(mesh::Torus(1.55f, 0.06f, 48));
  spokes.Append(Facing(mesh::Cylinder(0.2f, 0.34f, 0.05f, 20)));
  for (int i = 0; i < 16; ++i) {
    // Moved before it is turned: the spoke first stands from 0.05 to 1.55 above the hub, then
    // swings round it to its own angle. Sixteen steps of 22.5 degrees make the full turn.
    spokes.Append(mesh::Cylinder(0.018f, 1.5f, 0, 6).Move({0, 0.8f, 0}).Rotate({0, 0, 22.5f * i}));
  }
  kit::AddPart(wheel, "Spokes", {0, 0, 0}, std::move(spokes), metal);
  return wheel;
}

}  // namespace

ChainPath::ChainPath(Vec2 firstCentre, float firstRadius, Vec2 secondCentre, float secondRadius) {
  const Vec2 between = secondCentre - firstCentre;
  const float heading = std::atan2(between.y, between.x);
  // The angle between the line of centres and the radius to each point where a straight run
  // touches. Equal radii give 90 degrees and two half circles; a larger first circle gives less,
  // so its arc grows past a half and the other shrinks. The centres must be further apart than the
  // radii differ, or acos has no answer.
  const float spread = std::acos((firstRadius - secondRadius) / glm::length(between));
  const auto arc = [&](Vec2 centre, float radius, float from, float to) {
    // Steps of about 0.05 units: a half circle of radius 1 gets 62. The straight runs get no
    // points of their own, being the long segments between one arc's last point and the next arc's
    // first.
    const int steps = std::max(4, static_cast<int>((to - from) * radius / 0.05f));
    for (int i = 0; i < steps; ++i) {
      const float angle = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
      points_.push_back(centre + radius * Vec2(std::cos(angle), std::sin(angle)));
    }
  };
  // Anticlockwise: the top run leaves the cog for the chainring, round the chainring's far side, back
  // along the bottom run and round the cog.
  arc(firstCentre, firstRadius, heading + spread, heading - spread + 2 * kPi);
  arc(secondCentre, secondRadius, heading - spread, heading + spread);
  // Repeating the first point closes the loop, so the last entry of lengths_ is the whole way
  // round. Each entry is the distance from the start to the point of the same index.
  points_.push_back(points_.front());
  lengths_.push_back(0);
  for (size_t i = 1; i < points_.size(); ++i) {
    lengths_.push_back(lengths_.back() + glm::length(points_[i] - points_[i - 1]));
  }
}

Vec2 ChainPath::PointAt(float distance) const {
  // fmod keeps the sign, so a negative distance needs one more length to land on the loop: -1 on a
  // loop of 10 becomes 9.
  distance = std::fmod(distance, length());
  if (distance < 0) distance += length();
  const auto after = std::ranges::upper_bound(lengths_, distance);
  // The segment's end point. The clamp keeps i - 1 valid, and catches a distance that rounding has
  // left equal to the full length, where the search runs off the end.
  const size_t i = std::clamp<size_t>(static_cast<size_t>(after - lengths_.begin()), 1, points_.size() - 1);
  const float span = lengths_[i] - lengths_[i - 1];
  const float t = span > 0 ? (distance - lengths_[i - 1]) / span : 0;
  return glm::mix(points_[i - 1], points_[i], t);
}

float ChainPath::AngleAt(float distance) const {
  // The direction of a short chord centred on the point, which eases the turn at the corners
  // between segments. Near the start the first distance is negative, which PointAt wraps.
  const Vec2 way = PointAt(distance + 0.02f) - PointAt(distance - 0.02f);
  return glm::degrees(std::atan2(way.y, way.x));
}

void TurnsWith::OnLateFrame() {
  if (leader) node().SetRotation(leader->rotation());
}

Bicycle AddBicycle(Scene& scene, float ground, Color paint) {
  Bicycle bike;
  Node& root = scene.Add("Bicycle").At(0, ground, 0);
  bike.root = root;
  const Material metal = kit::Metal();
  const Material dark = kit::Metal(Color::Hex(0x4a4f5c));
  const Material rubber = kit::Rubber(Color::Hex(0x2f2b33));

  kit::AddShadow(root, kFront - Vec2(0, kWheelRadius - 0.05f), {2.6f, 0.5f});
  kit::AddShadow(root, kRear - Vec2(0, kWheelRadius - 0.05f), {2.6f, 0.5f});
  bike.rearWheel = AddWheel(root, "Rear Wheel", kRear, rubber, metal);
  bike.frontWheel = AddWheel(root, "Front Wheel", kFront, rubber, metal);
  // Turning the rear wheel is therefore enough to roll both.
  bike.frontWheel->With<TurnsWith>().leader = bike.rearWheel;

  // Tubes that meet share a named point, so moving that point moves each of them, and all are
  // merged into a single painted part.
  MeshData frame = Tube(kBracket, kSeat, 0.12f);
  frame.Append(Tube(kSeat, kHeadTop, 0.11f));
  frame.Append(Tube(kBracket, kHeadFoot, 0.13f));
  frame.Append(Tube(kSeat, kRear, 0.08f));
  frame.Append(Tube(kBracket, kRear, 0.08f));
  frame.Append(Tube(kHeadFoot - Vec2(0.05f, 0.2f), kHeadTop + Vec2(0.04f, 0.15f), 0.15f));
  frame.Append(Tube(kHeadFoot, kFront, 0.09f));
  frame.Append(Tube(kHeadTop, kHeadTop + Vec2(0.1f, 0.55f), 0.08f));
  frame.Append(Tube(kSeat, kSeat + Vec2(0.1f, 0.45f), 0.07f));
  kit::AddPart(root, "Frame", {0, 0, 0.15f}, std::move(frame), kit::Plastic(paint));
  // These points are written out, not derived: the first, (-1.95, 4.9), is the top of the stem,
  // kHeadTop + (0.1, 0.55), and has to follow if the head moves.
  MeshData bar = mesh::Tube({{-1.95f, 4.9f, 0}, {-1.6f, 5.0f, 0}, {-1.3f, 4.85f, 0}}, 0.07f);
  kit::AddPart(root, "Handlebar", {0, 0, 0.15f}, std::move(bar), metal);
  MeshData saddle = mesh::RoundedBox({1.15f, 0.24f, 0.55f}, 0.11f);
  kit::AddPart(root, "Saddle", At(kSeat + Vec2(0.14f, 0.58f), 0.15f), std::move(saddle), rubber);

  // The cog turns on the rear hub in front of the wheel; the chain runs round it and the chainring.
  Node& cog = kit::AddPart(root, "Cog", At(kRear, -0.25f), kit::GearMesh(kCog), dark);
  bike.cog = cog;
  const ChainPath loop(kBracket, kit::PitchRadius(kChainring) - 0.02f, kRear, kit::PitchRadius(kCog) - 0.02f);
  Node& chain = root.Add("chain-1").At(0, 0, -0.32f);
  const int links = static_cast<int>(loop.length() / kLinkPitch);
  // Shares out what the rounding down left over: a loop of 9.5 would take 47 links, 0.202 apart,
  // with no gap at the join.
  const float pitch = loop.length() / static_cast<float>(links);
  for (int i = 0; i < links; ++i) chain.Add("Link").With<SpriteRenderer>("cycle/link", 2);
  auto& run = chain.With<Animator>();
  run.State({.name = "Run",
             .duration = Seconds(loop.length() / kChainSpeed),
             .loops = true,
             .pose = [loop, pitch](Node& node, float t) {
               // Each child of the chain counts as a link, so any other node added under it would
               // shift the spacing. As t goes from 0 to 1 a link travels one full loop and ends
               // where it began, so the repeat shows no jump.
               int i = 0;
               for (Node& link : node.children()) {
                 const float along = pitch * static_cast<float>(i++) + t * loop.length();
                 link.SetLocalPosition(Vec3(loop.PointAt(along), 0));
                 link.SetLocalEulerAngles({0, 0, loop.AngleAt(along)});
               }
             }});
  run.Play("Run");
  // Switched off only after Run has been chosen, because CycleManager::RunChain merely flips the
  // enabled flag and picks no state.
  run.SetEnabled(false);
  bike.chain = run;

  // The crank: chainring and arms in one piece, turned by the finger about the bracket.
  Node& crank = root.Add("Crank").At(At(kBracket, -0.25f));
  bike.crank = crank;
  MeshData ring = kit::GearMesh(kChainring);
  // The near arm spans -0.15 to 1.35 along x, so it overlaps both the bracket and the pedal by
  // 0.15. The far arm mirrors it behind the frame.
  ring.Append(
      mesh::RoundedBox({kCrankLength + 0.3f, 0.26f, 0.14f}, 0.1f).Move({kCrankLength / 2, 0, -0.16f}));
  ring.Append(Facing(mesh::Cylinder(0.24f, 0.3f, 0.08f, 24)).Move({0, 0, -0.12f}));
  kit::AddPart(crank, "Chainring", {0, 0, 0}, std::move(ring), metal);
  kit::AddPart(crank, "Far Arm", {0, 0, 0.75f},
               mesh::RoundedBox({kCrankLength + 0.3f, 0.24f, 0.12f}, 0.1f).Move({-kCrankLength / 2, 0, 0}),
               dark);
  const MeshData pedal = mesh::RoundedBox({0.8f, 0.26f, 0.3f}, 0.11f);
  for (const auto [end, z, name] :
       {std::tuple{kCrankLength, -0.4f, "Pedal"}, {-kCrankLength, 0.9f, "Far Pedal"}}) {
    Node& foot =
        kit::AddPart(crank, name, {end, 0, z}, pedal, z < 0 ? kit::Plastic(Color::Hex(0x3b3f4a)) : dark);
    // The near pedal comes first, then the far one. Both are children of the crank and are carried
    // round by it.
    bike.pedals.emplace_back(foot);
  }
  return bike;
}

Node& AddRoad(Scene& scene, float ground) {
  scene.Add("Hills").At(0, ground - 0.1f, 1.5f).With<SpriteRenderer>("cycle/hills", -8);
  // The picture runs along its height, so the road lies turned, its top edge at the ground.
  Node& road = scene.Add("Road").At(0, ground, 0.8f).Turned(-90).Scaled({1, 3, 1});
  auto& picture = road.With<SpriteRenderer>("cycle/road", -5);
  // Three repeats over three times the length keep the picture's proportions. Since the node is
  // turned, the texture's y runs across the screen, and it is the y offset that scrolls the road.
  picture.material().SetTextureScale({1, 3});
  return road;
}

}  // namespace kk::cycle
