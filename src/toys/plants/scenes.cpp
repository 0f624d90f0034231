#include <array>
#include <cmath>
#include <tuple>

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/animator.h"
#include "kit/backdrop.h"
#include "kit/hint.h"
#include "shell/toy_frame.h"
#include "toys/plants/plant_toys.h"

namespace kk::plants {
namespace {

enum Order { kStem = 0, kTrunk = 1, kPetal = 2, kFlowerCentre = 6, kLeaves = 3, kBlossom = 4, kGrass = 8 };

constexpr int kPetals = 18;
/// From the flower's middle to the base of each petal.
constexpr float kPetalRing = 0.5f;

constexpr std::array kPetalColours{Color::Hex(0xff9ec4), Color::Hex(0xffd65c), Color::Hex(0xfffdf8),
                                   Color::Hex(0xc8a8ff), Color::Hex(0xff9f7f), Color::Hex(0x8fd0ff)};

/// A flower whose petals each fly off their own way; every new one has a colour of its own.
Template Flower() {
  return {"Flower", [](Node& flower) {
            const Color colour = rng::Pick(kPetalColours);
            flower.Add("Stem").With<SpriteRenderer>("plants/stem", kStem);
            Node& petals = flower.Add("Petals");
            for (int i = 0; i < kPetals; ++i) {
              const float degrees = 90 + 360.f * float(i) / kPetals;
              const Vec2 out(std::cos(Radians(degrees)), std::sin(Radians(degrees)));
              Node& petal = petals.Add(fmt::format("Petal {}", i + 1))
                                .At(kPetalRing * out)
                                .Turned(degrees - 90 + rng::Range(-3.f, 3.f));
              // Every other petal lies over its neighbours.
              const float shade = i % 2 == 0 ? 1.0f : 0.93f;
              petal.With<SpriteRenderer>("plants/petal", kPetal + i % 2)
                  .SetColor(Color(colour.r * shade, colour.g * shade, colour.b * shade));
              petal.With<PolygonCollider2D>();
              petal.With<Body2D>(BodySettings{.kinematic = true, .angularDrag = 0.5f});
              auto& pluck = petal.With<AddForeInFlowerPettle>();
              pluck.DirectionOfForce = glm::normalize(out + Vec2(0, 0.35f));
              pluck.speed = rng::Range(8.f, 11.f);
            }
            flower.Add("Centre").With<SpriteRenderer>("plants/flower_centre", kFlowerCentre);
          }};
}

}  // namespace

// A big garden flower: drag a petal off and it flies away; when the last is gone another flower comes.
void BuildFlowerPlucking(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Mint});
  auto& holder = scene.Add("Leaf").With<Leaf>();
  holder.Open = Flower();
  holder.Woosh = scene.Add("Woosh");
  holder.Woosh->With<AudioSource>("plants/woosh");
  Spawn(holder.Open, Vec3(0), kNoRotation);
  kit::AddHint(frame.hud, "Drag a petal to pluck it off");
}

namespace {

/// Sways the tree about its foot, less and less.
Animator& AddShake(Node& tree, const char* still, const char* shake, float degrees, Seconds duration) {
  auto& animator = tree.With<Animator>();
  animator.State({.name = still, .pose = [](Node& node, float) { node.SetLocalEulerAngles({0, 0, 0}); }});
  animator.State({.name = shake, .duration = duration, .next = still, .pose = [degrees](Node& node, float t) {
                    const float sway = degrees * std::sin(t * 3 * 2 * kPi) * (1 - t);
                    node.SetLocalEulerAngles({0, 0, sway});
                  }});
  return animator;
}

constexpr float kGround = -9.6f;
constexpr Vec2 kTreeFoot{0, -8.1f};

void AddMeadow(Scene& scene) {
  scene.Add("Meadow").At(0, kGround).With<SpriteRenderer>("plants/meadow", kGrass);
}

}  // namespace

// An autumn tree: tap its leaves and each spins down as the tree shakes; a bare tree grows them all again.
void BuildTreeLeaves(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Peach, .fromTheBottom = true});
  auto& holder = scene.Add("Game Manager").With<GameManagerTreeLeaves>();
  holder.RustleSound = scene.Add("Rustle");
  holder.RustleSound->With<AudioSource>("plants/rustle");
  holder.One = scene.Add("Fallen Leaves");
  scene.Add("Tree Game").With<TreeGame>();

  Node& oak = scene.Add("Oak").At(kTreeFoot);
  auto& shake = AddShake(oak, "Idle", "Shake", 2.5f, 0.7s);
  shake.OnTrigger("shakeTree", "Shake");
  oak.Add("Trunk").With<SpriteRenderer>("plants/oak", kTrunk);
  Node& leaves = oak.Add("Tree");
  // Rings of leaves over the crown, each a little out of line.
  constexpr std::array kKinds{"green", "yellow", "orange", "red"};
  constexpr Vec2 kCrown{0, 9.4f};
  int number = 0;
  for (const auto& [rings, count, radius] :
       {std::tuple{0, 1, 0.f}, {1, 7, 1.25f}, {2, 13, 2.5f}, {3, 19, 3.7f}}) {
    for (int i = 0; i < count; ++i) {
      const float degrees = 360.f * (float(i) + 0.5f * float(rings % 2)) / float(count);
      const Vec2 at =
          kCrown +
          Vec2(radius * 1.1f * std::cos(Radians(degrees)), radius * 0.85f * std::sin(Radians(degrees))) +
          Vec2(rng::Range(-0.25f, 0.25f), rng::Range(-0.25f, 0.25f));
      Node& leaf = leaves.Add(fmt::format("Leaf {}", ++number)).At(at).Turned(rng::Range(0.f, 360.f));
      leaf.With<SpriteRenderer>(fmt::format("plants/leaf_{}", rng::Pick(kKinds)), kLeaves);
      leaf.With<CircleCollider2D>(0.66f);  // A fingertip and more.
      leaf.With<Drop>().tree = shake;
    }
  }
  AddMeadow(scene);
  kit::AddHint(frame.hud, "Tap the leaves off the tree");
}

namespace {

constexpr int kBlossoms = 22;
/// The blossoms' parent counts in hundredths of a unit.
constexpr float kBlossomUnits = 0.01f;

}  // namespace

// A cherry tree in flower: tap a blossom and it drops as the tree shakes, then grows back.
void BuildFlowerTree(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Sky, .fromTheBottom = true});
  auto& controller = scene.Add("Tree Activity").With<TreeNewActivityController>();
  Node& tree = scene.Add("Blossom Tree").At(kTreeFoot);
  AddShake(tree, "Still", "TreeShakeAnimation", 2, 0.8s);
  tree.Add("Trunk").With<SpriteRenderer>("plants/cherry", kTrunk);
  Node& blossoms = tree.Add("Blossoms").Scaled(kBlossomUnits);
  controller.FlowerParent = blossoms;

  Node& sounds = scene.Add("Sounds");
  auto& note = sounds.Add("Blossom Note").With<AudioSource>();
  auto& rustle = sounds.Add("Petal Rustle").With<AudioSource>("plants/blossom_rustle");
  // Sunflower spacing keeps them apart over the whole crown.
  constexpr float kGolden = 137.5f;
  for (int i = 0; i < kBlossoms; ++i) {
    const float reach = std::sqrt((float(i) + 0.6f) / kBlossoms);
    const float degrees = kGolden * float(i);
    const Vec3 at(410 * reach * std::cos(Radians(degrees)), 960 + 300 * reach * std::sin(Radians(degrees)),
                  0);
    Node& flower = blossoms.Add(fmt::format("Blossom {}", i + 1)).At(at).Scaled(rng::Range(0.85f, 1.15f));
    flower.With<SpriteRenderer>("plants/blossom", kBlossom).SetSize({125, 125});
    flower.With<CircleCollider2D>(78.f);  // A fingertip and more, on the smallest.
    auto& drop = flower.With<FlowerDrop>();
    drop.MainAudio = note;
    drop.SecondaryAudio = rustle;
    drop.Clips = {"plants/blossom_c", "plants/blossom_e", "plants/blossom_g", "plants/blossom_a"};
  }
  AddMeadow(scene);
  kit::AddHint(frame.hud, "Tap a blossom to shake it down");
}

}  // namespace kk::plants
