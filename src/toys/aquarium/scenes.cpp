#include <array>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/gesture/drag_translate.h"
#include "engine/gesture/selectable.h"
#include "engine/particles/particle_system.h"
#include "engine/physics3d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "toys/aquarium/aquarium.h"

namespace kk::aquarium {
namespace {

enum Order { kTail = 1, kBody = 2, kFood = 4, kShaker = 5, kBubbles = 6 };

constexpr std::array kKinds{"clown", "tang", "lemon", "plum"};

// Where the body's picture ends at the back, and the size of what a finger can catch.
constexpr float kTailJoint = -0.74f;
constexpr Vec3 kBodySize{1.8f, 1.05f, 0.4f};

/// The body and its beating tail, under `fish`.
FishSwim& AddFishLook(Node& fish, const std::string& kind) {
  Node& body = fish.Add("Body");
  body.With<SpriteRenderer>(Sprite("aquarium/fish_" + kind), kBody);
  Node& tail = body.Add("Tail").At(kTailJoint, 0, 0);
  tail.With<SpriteRenderer>(Sprite("aquarium/tail_" + kind), kTail);
  auto& swim = fish.With<FishSwim>();
  swim.Body = body;
  swim.Tail = tail;
  return swim;
}

/// A tank fish, its body's collider on a child so that the tank knows it by its parent.
Template TankFish(std::string kind) {
  return {"Fish", [kind](Node& fish) {
            AddFishLook(fish, kind);
            fish.Add("Collider").Tagged("Player").With<BoxCollider3D>(kBodySize);
          }};
}

/// Bubbles that boil up where a fish took fright.
ParticleSettings Bubbles() {
  return {.sprites = {"aquarium/bubble"},
          .burst = 16,
          .shape = EmitterShape::Disc(0.35f),
          .lifetime = {0.9f, 1.6f},
          .speed = {0.6f, 2.2f},
          .size = {0.12f, 0.32f},
          .gravity = -3.5f,
          .drag = 2,
          .sway = 0.5f,
          .alphaOverLife = {{0, 0.9f}, {0.7f, 0.8f}, {1, 0}},
          .order = kBubbles};
}

/// Flakes that drift down from the shaker's cap while it is held.
ParticleSettings Flakes() {
  return {.sprites = {"aquarium/flake"},
          .colors = {Color::Hex(0xd9822b), Color::Hex(0xb8561f), Color::Hex(0xe8b04a), Color::Hex(0x8f6a2e)},
          .rate = 28,
          .shape = EmitterShape::Disc(0.12f),
          .direction = -kUp,
          .spread = 25,
          .lifetime = {3.5f, 5},
          .speed = {0.8f, 1.6f},
          .size = {0.09f, 0.16f},
          .angle = {0, 360},
          .spin = {-60, 60},
          .gravity = 0.6f,
          .drag = 1.6f,
          .sway = 0.35f,
          .alphaOverLife = {{0.75f, 1}, {1, 0}},
          .playOnEnable = false,
          .order = kFood};
}

Node& AddSound(Scene& scene, std::string name, const char* clip) {
  Node& node = scene.Add(std::move(name));
  node.With<AudioSource>(clip);
  return node;
}

/// The soft bubbling of the air stone, under everything.
void AddBubbler(Scene& scene) {
  scene.Add("Bubbler").With<AudioSource>("aquarium/bubbler").Looping().PlayingOnEnable();
}

// Lanes from the top down; entry 0 is the tank's middle, where no fish is sent while it fills.
constexpr std::array kLanes{0.f, 6.2f, 4.0f, 1.9f, -2.0f, -4.2f};

void AddShaker(Scene& scene, AquariumFoodMovement& feeder) {
  Node& food = scene.Add("Food").At(3.2f, -5, -1).Tagged("1");
  food.With<SpriteRenderer>("aquarium/shaker", kShaker);
  food.With<BoxCollider3D>(Vec3(1.5f, 2.4f, 0.4f));
  food.With<Selectable>();
  food.With<DragTranslate>();
  food.With<PositionLimits>().LimitX(-4.2f, 4.2f).LimitY(-7, 6);
  Node& cap = food.Add("Flakes").At(0.36f, -1.1f, 0);
  feeder.Food = food;
  feeder.FoodParticles = cap.With<ParticleSystem>(Flakes());
  feeder.foodAudio = food.With<AudioSource>("aquarium/shaker").Looping();
}

}  // namespace

// A planted tank: six fish swim in and hover; a finger startles them away, and each is followed by a new one
// at its height. The tub of food sprinkles flakes while it is dragged.
void BuildAquarium(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("aquarium/tank_clear")});
  AddBubbler(scene);

  auto& tank = scene.Add("AquariumManager").With<AquariumManager>();
  for (const char* kind : kKinds) tank.Fish.push_back(TankFish(kind));
  Node& lanes = scene.Add("FishSpawnPoints");
  for (size_t i = 0; i < kLanes.size(); ++i)
    tank.FishSpawnPoints.push_back(lanes.Add("Lane " + std::to_string(i)).At(0, kLanes[i]));
  Node& splash = scene.Add("Particles").At(0, 0, -0.5f);
  splash.With<ParticleSystem>(kit::OnDemand(Bubbles()));
  splash.With<AudioSource>("aquarium/splash");
  tank.Particles = splash;
  tank.TapSound = AddSound(scene, "TapSound", "aquarium/tap");

  AddShaker(scene, scene.Add("AquariumFoodMovement").With<AquariumFoodMovement>());
  kit::AddHint(frame.hud, "Touch a fish, or drag the food");
}

// A warm reef where fish glide in one by one; each tap on one sends it off for a point.
void BuildFishTap(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("aquarium/tank_reef"), .replay = true});
  AddBubbler(scene);
  auto& score = kit::AddChip(frame.hud, "Score", "Score: 0", "aquarium/fish_clown", 300)
                    .Anchor(ui::Top, {0, -kit::kBelowHint});
  Node& wat = AddSound(scene, "Wat", "aquarium/swish");

  // Each fish has its own height and its own place to stop, so that they never hide one another.
  struct Berth {
    float y, in;
  };
  constexpr std::array kBerths{Berth{4.6f, 1.2f}, Berth{2.2f, -1.0f}, Berth{-0.2f, 1.6f}, Berth{-2.6f, -0.6f},
                               Berth{-5.0f, 0.8f}};
  constexpr float kOut = -8;
  for (size_t i = 0; i < kBerths.size(); ++i) {
    Node& fish = scene.Add("Fish " + std::to_string(i + 1)).At(kOut, kBerths[i].y);
    AddFishLook(fish, kKinds[i % kKinds.size()]);
    fish.With<BoxCollider3D>(kBodySize);
    auto& swimmer = fish.With<FishController>();
    swimmer.fp = kOut;
    swimmer.sp = kBerths[i].in;
    swimmer.Wat = wat;
    swimmer.TextCount = score.text;
  }
  kit::AddHint(frame.hud, "Tap the fish as they swim in");
}

}  // namespace kk::aquarium
