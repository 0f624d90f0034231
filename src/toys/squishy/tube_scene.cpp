#include <algorithm>
#include <array>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/mesh/builders.h"
#include "engine/physics/contact.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "kit/backdrop.h"
#include "kit/hint.h"
#include "kit/materials.h"
#include "kit/sounds.h"
#include "kit/studio.h"
#include "kit/theme.h"
#include "shell/toy_frame.h"
#include "toys/squishy/mesh_deformer.h"
#include "toys/squishy/squishy_components.h"

namespace kk::squishy {

namespace {

/// The inside of the tube, in world units: its walls, its floor and the top of its mouth, above the view.
constexpr float kInnerHalfWidth = 2.95f;
constexpr float kFloor = -9.3f;
constexpr float kMouth = 12.2f;
constexpr float kGlassRadius = 3.4f;
/// The band of bubbles that lifts the light friends and hurries the heavy ones down.
constexpr float kBubblesLow = -2.4f, kBubblesHigh = 1.0f;
/// The lowest the view goes: the stand then shows at the foot of the shortest screen.
constexpr float kLowestView = -2.4f;

/// Every friend's body, a mochi a little wider than tall, and the circle that it rolls on.
constexpr float kBodyRadius = 1;
constexpr float kRollRadius = 0.88f;
/// A stiff spring, and a gentle push from well in front of the face, so that the whole face gives under a
/// finger, its eyes and cheeks with it, and wobbles back.
constexpr float kSpring = 300;
constexpr float kPush = 300;
constexpr float kPushOffset = 1.5f;
/// A landing dents the friend from below, as hard as it fell.
constexpr float kPlopPerSpeed = 45;
constexpr float kPlopMost = 700;

constexpr Color kInk = Color::Hex(0x3a2a35);
constexpr Color kBlush = Color::Hex(0xff8fa8);

struct Friend {
  const char* name;
  Color body;
  /// "Tag1" sinks through the bubbles, "Tag2" is lifted by them and floats down slowly.
  const char* tag;
  enum Ears { kNone, kCat, kBear, kBunny, kFrog } ears;
  bool jelly;
};

constexpr std::array kFriends{
    Friend{"Mochi Cat", Color::Hex(0xc8b6ff), "Tag2", Friend::kCat, false},
    Friend{"Gummy Bear", Color::Hex(0xff5a6e), "Tag1", Friend::kBear, true},
    Friend{"Frog", Color::Hex(0x7fd46a), "Tag1", Friend::kFrog, false},
    Friend{"Marshmallow Bunny", Color::Hex(0xfff4f7), "Tag2", Friend::kBunny, false},
    Friend{"Chick", Color::Hex(0xffdb4d), "Tag2", Friend::kNone, false},
    Friend{"Blue Drop", Color::Hex(0x6cc4ff), "Tag1", Friend::kNone, true},
};

/// A friend's face and ears on its body, as one painted mesh, facing the player (along -z).
MeshData FriendMesh(const Friend& f) {
  MeshData mesh = mesh::EvenSphere(kBodyRadius, 10).Scale({1.05f, 0.9f, 0.85f}).Paint(f.body);
  const float front = -0.8f;
  const auto add = [&mesh](MeshData part, Vec3 at, Color color) { mesh.Append(part.Move(at).Paint(color)); };
  const Color lighter = f.body.Lighter(0.35f);
  switch (f.ears) {
    case Friend::kCat:
      for (const float side : {-1.f, 1.f}) {
        add(mesh::Capsule(0.24f, 0.8f, 12).Rotate({0, 0, -28 * side}), {0.52f * side, 0.78f, 0.05f}, f.body);
      }
      break;
    case Friend::kBear:
      for (const float side : {-1.f, 1.f}) {
        add(mesh::Sphere(0.3f, 14).Scale({1, 1, 0.7f}), {0.62f * side, 0.7f, 0.05f}, f.body);
      }
      // A lighter muzzle.
      add(mesh::Sphere(0.34f, 16).Scale({1.2f, 0.85f, 0.6f}), {0, -0.24f, front + 0.1f}, lighter);
      break;
    case Friend::kBunny:
      for (const float side : {-1.f, 1.f}) {
        // Short enough that a bunny lying against the wall keeps them inside the glass.
        add(mesh::Capsule(0.2f, 0.95f, 12).Rotate({0, 0, -12 * side}), {0.34f * side, 1.05f, 0.1f}, f.body);
      }
      break;
    case Friend::kFrog:
      for (const float side : {-1.f, 1.f}) {
        add(mesh::Sphere(0.3f, 14), {0.42f * side, 0.72f, -0.25f}, f.body);
        add(mesh::Sphere(0.2f, 12), {0.42f * side, 0.75f, -0.46f}, kWhite);
      }
      break;
    case Friend::kNone: break;
  }
  // Frogs look out of the eyes on top; the others have a pair of dots on the face.
  const float eyesAt = f.ears == Friend::kFrog ? 0.76f : 0.1f;
  const float eyesFront = f.ears == Friend::kFrog ? -0.62f : front;
  for (const float side : {-1.f, 1.f}) {
    add(mesh::Sphere(0.1f, 8).Scale({1, 1.15f, 0.6f}), {0.32f * side, eyesAt, eyesFront}, kInk);
    add(mesh::Sphere(0.13f, 8).Scale({1.4f, 0.8f, 0.3f}), {0.52f * side, -0.12f, front + 0.06f}, kBlush);
  }
  if (f.ears == Friend::kNone && !f.jelly) {
    // The chick's beak.
    add(mesh::Sphere(0.13f, 8).Scale({1.2f, 0.7f, 0.9f}), {0, -0.04f, front - 0.06f}, Color::Hex(0xff9a3c));
  }
  return mesh;
}

/// A landing dents the friend where it touched, as hard as it fell, and knocks softly.
class Plop final : public Component, public ContactListener {
 public:
  Ref<kit::ImpactSounds> plops;

 private:
  void OnCollisionEnter(const Contact& other) override {
    if (other.speed < 1.5f) return;
    if (const Ref<MeshDeformerSquishy> body = node().Get<MeshDeformerSquishy>())
      body->AddDeformingForce(other.point, std::min(kPlopMost, kPlopPerSpeed * other.speed));
    if (plops && other.node) plops->Hit(node(), *other.node, other.speed);
  }
};

/// Keeps the pile low in the tube: once it holds more friends than `most`, the one that has been in longest
/// shrinks away, and those above it settle into its place. Without it, a tube tapped on and on fills to its
/// mouth and the friends at the foot are crushed into one another.
class TubeKeeper final : public Component {
 public:
  int most = 15;

 private:
  static constexpr Seconds kShrinkTime = 0.35s;

  void OnFrame() override {
    // A friend joins the end of the list on its first frame, so the list runs from the oldest.
    for (const Ref<Plop>& plop : scenes::Active().FindAll<Plop>()) {
      // One on its way out has its plop switched off.
      if (!plop->enabled()) continue;
      const Ref<Node> node = plop->node();
      if (std::ranges::find(friends_, node) == friends_.end()) friends_.push_back(node);
    }
    std::erase_if(friends_, [](const Ref<Node>& node) { return !node; });
    while (std::ssize(friends_) > most) {
      const Ref<Node> oldest = friends_.front();
      friends_.erase(friends_.begin());
      // Off the list, and silent on its way out.
      oldest->SetTag("");
      if (const Ref<Plop> plop = oldest->Get<Plop>()) plop->SetEnabled(false);
      tween::Scale(oldest, 0.f, kShrinkTime).Ease(Ease::InBack);
      oldest->Destroy(kShrinkTime);
    }
  }

  std::vector<Ref<Node>> friends_;
};

/// What every friend shares: two materials, and each kind's mesh, which a friend copies only once it is
/// dented.
struct Wardrobe {
  Material rubber = kit::Rubber(kWhite);
  Material jelly = kit::Jelly(kWhite);
  Ref<kit::ImpactSounds> plops;
};

Template FriendTemplate(const Friend& f, const Wardrobe& wardrobe) {
  return {f.name, [f, mesh = Share(FriendMesh(f)), wardrobe](Node& node) {
            node.Tagged(f.tag);
            // Their shadows would fall on the wall behind the tube, well outside the glass.
            node.With<MeshRenderer>(mesh, f.jelly ? wardrobe.jelly : wardrobe.rubber).castsShadow = false;
            // The finger presses it through this too: a point on it is picked in the friend's middle
            // plane, and the push comes from in front of the face.
            node.With<CircleCollider2D>(kRollRadius).friction = 0.6f;
            // Light friends meet the air: they float down, and the bubbles can hold them up.
            const bool light = std::string_view(f.tag) == "Tag2";
            auto& body =
                node.With<Body2D>(BodySettings{.mass = light ? 0.6f : 1.2f, .drag = light ? 4.0f : 0.2f});
            // A little sideways drift, so that no two land square on each other and balance there.
            body.SetVelocity({rng::Range(-0.8f, 0.8f), 0});
            body.SetAngularVelocity(rng::Range(-40.f, 40.f));
            node.With<MeshDeformerSquishy>().springForce = kSpring;
            node.With<Plop>().plops = wardrobe.plops;
          }};
}

/// The glass, its rim and stand, the walls and floor that the friends pile on, and, a little behind the
/// friends so that they take their own presses, the area that a tap on the glass lands on.
void AddTube(SquishyTubeScene& tube) {
  Node& glass = tube.node();
  const float middle = (kMouth + kFloor) / 2;
  glass.At(0, middle, 1.2f);
  glass.With<BoxCollider2D>(Vec2(2 * kGlassRadius, kMouth - kFloor)).trigger = true;

  const float height = kMouth - kFloor + 0.6f;
  glass.Add("Glass")
      .At(0, -0.3f, -1.2f)
      .With<MeshRenderer>(mesh::Cylinder(kGlassRadius, height, 0.4f, 48), kit::Glass())
      .castsShadow = false;
  glass.Add("Rim")
      .At(0, kMouth - middle, -1.2f)
      .With<MeshRenderer>(mesh::Torus(kGlassRadius, 0.22f, 48), kit::Plastic(Color::Hex(0xff9cc6)))
      .castsShadow = false;
  glass.Add("Stand")
      .At(0, kFloor - 0.9f - middle, -1.2f)
      .With<MeshRenderer>(mesh::Cylinder(kGlassRadius + 0.6f, 1.1f, 0.45f, 48),
                          kit::Plastic(Color::Hex(0xb792ff)));
  // The light on the glass, over everything in the tube.
  glass.Add("Shine")
      .At(-kGlassRadius + 0.75f, 0.5f, -1.2f - kGlassRadius - 0.2f)
      .With<SpriteRenderer>("squishy/glass_shine", 5);
  glass.Add("Walls")
      .At(0, -middle, -1.2f)
      .With<EdgeCollider2D>(std::vector<Vec2>{{-kInnerHalfWidth, kMouth + 2},
                                              {-kInnerHalfWidth, kFloor},
                                              {kInnerHalfWidth, kFloor},
                                              {kInnerHalfWidth, kMouth + 2}},
                            0.2f)
      .friction = 0.4f;
}

void AddBubbles(Scene& scene) {
  Node& band = scene.Add("Bubbles").At(0, (kBubblesLow + kBubblesHigh) / 2, 0.6f);
  band.With<BoxCollider2D>(Vec2(2 * kInnerHalfWidth, kBubblesHigh - kBubblesLow)).trigger = true;
  band.With<CollisionCheck>();
  band.Add("Glow").With<SpriteRenderer>("squishy/bubble_band", -1);
  // Bubbles that rise through the band and start again at its foot, each at its own pace.
  constexpr int kCount = 22;
  for (int i = 0; i < kCount; ++i) {
    const float x = rng::Range(-kInnerHalfWidth + 0.3f, kInnerHalfWidth - 0.3f);
    const float low = kBubblesLow - (kBubblesLow + kBubblesHigh) / 2;
    const float high = kBubblesHigh - (kBubblesLow + kBubblesHigh) / 2;
    const float start = rng::Range(low, high);
    Node& bubble = band.Add("Bubble").At(x, start, -0.1f).Scaled(rng::Range(0.7f, 1.5f));
    bubble.With<SpriteRenderer>("squishy/bubble", 1);
    const Seconds rise{rng::Range(1.1f, 1.9f)};
    // The first pass goes from where it starts, the rest from the foot.
    tween::MoveLocalY(bubble, high, rise * ((high - start) / (high - low)))
        .Ease(Ease::Linear)
        .OnComplete(bubble, [&bubble, low, high, rise] {
          bubble.SetLocalPosition({bubble.localPosition().x, low, -0.1f});
          tween::MoveLocalY(bubble, high, rise).Ease(Ease::Linear).Forever();
        });
  }
}

}  // namespace

// A tall clear tube: tap it and a soft friend drops in, through a band of bubbles, onto the pile below;
// drag to look down the tube, and press a friend to squish it.
void BuildTubeScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {});
  kit::AddFrontStudio(scene, {.wallDepth = kGlassRadius + 0.4f, .perspective = false});
  Node& view = frame.camera->node();
  view.SetPosition({0, DragCamera::kTop, view.position().z});
  kit::AddBackdrop(scene, kit::Backdrop::Peach).node().SetParent(view, Keep::WorldPose);
  view.With<DragCamera>().XtendPannelLength = kLowestView;

  scene.Add("squishsound").With<AudioSource>("squishy/squish");
  scene.Add("Click1").With<AudioSource>("squishy/tube_tap");
  auto& plops = scene.Add("Plops").With<kit::ImpactSounds>(std::vector<AudioClip>{"squishy/plop"});
  plops.softest = 1.5f;
  plops.hardest = 14;
  plops.quietest = 0.15f;
  plops.gap = 0.05s;
  plops.most = 3;

  auto& tube = scene.Add("Tube").With<SquishyTubeScene>();
  const Wardrobe wardrobe{.plops = plops};
  for (const Friend& f : kFriends) tube.Charcter.push_back(FriendTemplate(f, wardrobe));
  AddTube(tube);
  AddBubbles(scene);
  // A few friends are in already, at rest: three on the floor and two in the hollows between them, so that
  // none lands with a plop as the scene opens.
  for (const Vec2 at : {Vec2(-1.9f, kFloor + 0.88f), Vec2(0.1f, kFloor + 0.88f), Vec2(2.0f, kFloor + 0.88f),
                        Vec2(-0.9f, kFloor + 2.34f), Vec2(1.05f, kFloor + 2.38f)}) {
    Spawn(rng::Pick(tube.Charcter), Vec3(at, 0));
  }

  scene.Add("Tube Keeper").With<TubeKeeper>();

  auto& input = scene.Add("Squish Input").With<MeshDeformerInputSquishy>();
  input.force = kPush;
  input.forceOffset = kPushOffset;

  kit::AddHint(frame.hud, "Tap the tube to drop a friend; drag to look down");
}

}  // namespace kk::squishy
