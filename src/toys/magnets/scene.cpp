/*
 * Lays out a tabletop on which a horseshoe, dragged by finger, moves loose metal pieces. The
 * magnet has to exist before the pieces, because they are scattered according to its position and
 * outer radius. What sets metal apart from wood for the magnet is the InteractableItem marker,
 * which the blocks go without. All pieces send their knocks to one shared ImpactSounds, and the
 * button only flips the magnet's direction.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gesture/drag_translate.h"
#include "engine/gesture/selectable.h"
#include "engine/physics/body_settings.h"
#include "engine/physics3d/collider.h"
#include "kit/hint.h"
#include "kit/sounds.h"
#include "kit/studio.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "toys/magnets/fields.h"

namespace kk::magnets {
namespace {

// High enough for the flat horseshoe to pass over the pieces: with a tube radius of 0.42 its
// underside is at 0.88, while a block's top is near 0.81.
constexpr float kMagnetHeight = 1.3f;
// Half the table in x and z, so this vector's y is a world z. The rim and the magnet's limits both
// follow from it.
constexpr Vec2 kTableHalf{4.6f, 7.4f};

/// A clink when two pieces knock together, as loud as the knock; a wooden block among them knocks dully.
class Clink final : public Component, public ContactListener {
 public:
  Ref<kit::ImpactSounds> knocks;
  /// Its own material's sound.
  AudioClip clip;
  bool wooden = false;

 private:
  void OnCollisionEnter(const Contact& other) override {
    // The table is recognised by its node name, so renaming it in BuildScene would make every
    // landing sound. The rim is not left out.
    if (!knocks || !other.node || other.node->name() == "Table") return;
    const Ref<Clink> partner = other.node->Get<Clink>();
    // Steel against wood gives the block's clip whichever of the two reports the contact. Without
    // a partner, as at the rim, a piece uses its own clip.
    const AudioClip& sound = partner && partner->wooden && !wooden ? partner->clip : clip;
    knocks->Hit(node(), *other.node, other.speed, {.clip = sound});
  }
};

kit::ImpactSounds& AddKnocks(Scene& scene) {
  auto& knocks = scene.Add("Knocks").With<kit::ImpactSounds>();
  knocks.softest = 0.6f;
  knocks.hardest = 4;
  knocks.quietest = 0.15f;
  return knocks;
}

/// The horseshoe that the finger moves over the table.
Node& AddMagnet(Scene& scene) {
  Node& magnet = scene.Add("Magnet").At(0, kMagnetHeight, 5.4f);
  Node& look = magnet.Add("Horseshoe").Turned({90, 0, 0});
  std::vector<Vec3> bend;
  for (int i = 0; i <= 16; ++i) {
    // Seventeen points run from (-0.9, 0.4) through (0, -0.5) to (0.9, 0.4). The leg tips then go
    // on at either end, so the tube follows one unbroken path.
    const float angle = glm::radians(180.f + 180.f * i / 16);
    bend.push_back({std::cos(angle) * 0.9f, 0.4f + std::sin(angle) * 0.9f, 0});
  }
  bend.insert(bend.begin(), Vec3(-0.9f, 1.3f, 0));
  bend.push_back({0.9f, 1.3f, 0});
  look.With<MeshRenderer>(mesh::Tube(bend, 0.42f, 16), kit::Plastic(Color::Hex(0xf0453a)));
  for (const float x : {-0.9f, 0.9f}) {
    look.Add("Pole").At(x, 1.55f, 0).With<MeshRenderer>(mesh::Cylinder(0.44f, 0.5f, 0.12f), kit::Metal());
  }
  // A trigger, because a solid sphere of 1.3 at this height would touch the table top and shove
  // pieces aside.
  magnet.With<SphereCollider3D>(1.3f).trigger = true;
  magnet.With<SelectByFinger>();
  // Dragging in a level plane is what keeps the height, since the limits below bound only x and z.
  magnet.With<DragTranslate>().planeNormal = kUp;
  magnet.With<PositionLimits>()
      .LimitX(-kTableHalf.x + 1, kTableHalf.x - 1)
      .LimitZ(-kTableHalf.y + 1, kTableHalf.y - 1);
  auto& pull = magnet.With<Magnet>();
  pull.magnetForce = 12;
  pull.onlyAffectInteractableItems = true;
  return magnet;
}

// Adds no collider: the caller chains one that suits the shape onto the returned node.
Node& AddPiece(Node& parent, const char* name, Vec3 at, MeshData shape, Material material, bool magnetic,
               kit::ImpactSounds& knocks) {
  Node& piece = parent.Add(name).At(at).Turned({0, rng::Range(0.f, 360.f), 0});
  piece.With<MeshRenderer>(std::move(shape), std::move(material));
  piece.With<Body3D>(BodySettings{.mass = magnetic ? 1.f : 0.6f, .drag = 0.6f, .angularDrag = 0.8f});
  if (magnetic) piece.With<InteractableItem>();
  auto& clink = piece.With<Clink>();
  clink.knocks = knocks;
  clink.clip = magnetic ? AudioClip("magnets/clink") : AudioClip("magnets/knock");
  clink.wooden = !magnetic;
  return piece;
}

/// Places on the table for the pieces: apart from each other, and out of the magnet's reach, so that the
/// table lies still until the player moves the magnet.
class Spots {
 public:
  explicit Spots(Vec3 magnet, float reach) : magnet_(magnet), reach_(reach) {}

  /// A free place for a piece that rests at `height` above the table.
  Vec3 Next(float height) {
    // Draws at random until a place passes both tests. After 200 misses the last draw is kept, so
    // the call always ends but the spacing is not guaranteed.
    Vec3 at(0);
    for (int tries = 0; tries < 200; ++tries) {
      at = Vec3(rng::Range(-3.8f, 3.8f), height, rng::Range(-6.4f, 2.6f));
      if (glm::distance(Vec2(at.x, at.z), Vec2(magnet_.x, magnet_.z)) < reach_) continue;
      // The distance includes height: a ball at 0.35 and a nut at 0.15 need only about 0.93
      // between them across the table.
      if (std::ranges::none_of(taken_, [&](Vec3 other) { return glm::distance(other, at) < 0.95f; })) break;
    }
    at.y = height;
    taken_.push_back(at);
    return at;
  }

 private:
  Vec3 magnet_;
  float reach_;
  std::vector<Vec3> taken_;
};

void AddPieces(Scene& scene, const Node& magnet) {
  kit::ImpactSounds& knocks = AddKnocks(scene);
  Node& pieces = scene.Add("Pieces");
  // The magnet reaches every collider that comes within its outer radius; the longest piece reaches 0.8
  // beyond its middle.
  Spots spots(magnet.position(), magnet.Get<Magnet>()->outerRadius + 1);
  // The extra 0.01 starts each piece just clear of the table top at y = 0. One Spots serves every
  // kind, so bolts also avoid balls and nuts.
  const auto spot = [&](float height) { return spots.Next(height + 0.01f); };
  const Material steel = kit::Metal(Color::Hex(0xd9dee6));
  const Material brass = kit::Metal(Color::Hex(0xe6c26a));
  for (int i = 0; i < 16; ++i) {
    AddPiece(pieces, "Ball", spot(0.34f), mesh::Sphere(0.34f, 16), steel, true, knocks)
        .With<SphereCollider3D>(0.34f);
  }
  // The box spans the whole ring, 2 * (0.3 + 0.14) = 0.88, so the hole is solid to other pieces.
  for (int i = 0; i < 6; ++i) {
    AddPiece(pieces, "Nut", spot(0.14f), mesh::Torus(0.3f, 0.14f, 20), brass, true, knocks)
        .With<BoxCollider3D>(Vec3(0.88f, 0.28f, 0.88f));
  }
  for (int i = 0; i < 5; ++i) {
    auto bolt = mesh::Capsule(0.13f, 1.3f, 12).Rotate({0, 0, 90});
    bolt.Append(mesh::Cylinder(0.26f, 0.16f, 0.04f, 16).Rotate({0, 0, 90}).Move({0.72f, 0, 0}));
    AddPiece(pieces, "Bolt", spot(0.26f), std::move(bolt), steel, true, knocks)
        .With<CapsuleCollider3D>(0.16f, 1.56f, CapsuleCollider3D::Along::X);
  }
  // One colour for each block; the loop below indexes this list directly and must not outrun it.
  const std::vector<Color> toys{Color::Hex(0x7cc6f5), Color::Hex(0xffc94d), Color::Hex(0x8ee08a),
                                Color::Hex(0xc9a0ff)};
  for (int i = 0; i < 4; ++i) {
    AddPiece(pieces, "Block", spot(0.4f), mesh::RoundedBox(Vec3(0.8f), 0.14f), kit::Wood(toys[i]), false,
             knocks)
        .With<BoxCollider3D>(Vec3(0.8f));
  }
}

}  // namespace

// A magnet to steer over a table of steel balls, nuts and bolts; the wooden blocks take no notice.
void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.replay = true});
  kit::AddTableStudio(scene, {.focus = {0, 0, 0.4f},
                              .width = 10.4f,
                              .pitch = 64,
                              .table = Color::Hex(0x6f9fbd),
                              .picture = "kit/table_wood"});
  scene.Add("Table").At(0, -0.5f, 0).With<BoxCollider3D>(Vec3(40, 1, 40));
  // The end walls are 12 long and overlap the side walls, which leaves no gap at the corners.
  for (const auto& [at, size] : {std::pair{Vec3(0, 0.5f, kTableHalf.y), Vec3(12, 1, 0.4f)},
                                 {Vec3(0, 0.5f, -kTableHalf.y), Vec3(12, 1, 0.4f)},
                                 {Vec3(kTableHalf.x, 0.5f, 0), Vec3(0.4f, 1, 16)},
                                 {Vec3(-kTableHalf.x, 0.5f, 0), Vec3(0.4f, 1, 16)}}) {
    scene.Add("Rim").At(at).With<BoxCollider3D>(size);
  }
  Node& magnetNode = AddMagnet(scene);
  AddPieces(scene, magnetNode);
  Magnet& magnet = *magnetNode.Get<Magnet>();

  auto& toggle = kit::AddTextButton(frame.hud, "Pull", "Pull", kit::Tone::Coral).Anchor(ui::Bottom, {0, 60});
  const Ref<ui::Text> label = toggle.node().GetInChildren<ui::Text>();
  // The label names the current mode, and its first text relies on attract starting true: the
  // first press sets it false and shows "Push".
  toggle.OnClick(magnet, [&magnet, label] {
    magnet.attract = !magnet.attract;
    if (label) label->SetText(magnet.attract ? "Pull" : "Push");
  });
  kit::AddHint(frame.hud, "Drag the magnet over the table");
}

}  // namespace kk::magnets
