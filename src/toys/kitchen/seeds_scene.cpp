#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/physics3d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "kit/backdrop.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "shell/toy_holders.h"
#include "toys/kitchen/kitchen_toys.h"

namespace kk::kitchen {
namespace {

enum Order { kFruit = 2, kSeed = 4, kCounterEdge = 6 };

/// The bottom of the world, on every shape of screen.
constexpr float kBottom = -9.6f;

constexpr Vec2 kFruitAt{0, 0.6f};
/// A fingertip and a little more around each seed.
constexpr float kSeedReach = 0.3f;

/// A seed's place on the cut face, and the way its point faces, in degrees from upright.
struct SeedSpot {
  Vec2 at;
  float degrees;
};

/// Seeds round a ring about `centre`, their points towards it.
void AddRing(std::vector<SeedSpot>& spots, Vec2 centre, float radius, int count, float firstDegrees) {
  for (int i = 0; i < count; ++i) {
    const float degrees = firstDegrees + 360.f * float(i) / float(count) + rng::Range(-4.f, 4.f);
    const float reach = radius * rng::Range(0.95f, 1.05f);
    const Vec2 out(std::cos(Radians(degrees)), std::sin(Radians(degrees)));
    spots.push_back({centre + reach * out, degrees + 90});
  }
}

std::vector<SeedSpot> WatermelonSeeds() {
  std::vector<SeedSpot> spots;
  AddRing(spots, {0, 0}, 2.35f, 14, 8);
  AddRing(spots, {0, 0}, 1.3f, 8, 30);
  return spots;
}

/// One in each pocket of the core's star.
std::vector<SeedSpot> AppleSeeds() {
  std::vector<SeedSpot> spots;
  AddRing(spots, {0, -0.1f}, 0.68f, 5, 90);
  return spots;
}

/// Packed into the hollow down the middle, which is wider below.
std::vector<SeedSpot> PapayaSeeds() {
  std::vector<SeedSpot> spots;
  constexpr float kStep = 0.4f;
  for (int row = -7; row <= 7; ++row) {
    const float y = row * kStep * 0.87f;
    const float halfWidth =
        0.98f * std::sqrt(std::max(0.f, 1 - (y / 2.75f) * (y / 2.75f))) * (1 - 0.12f * y / 2.75f);
    for (float x = (row % 2 == 0 ? 0.f : kStep / 2); x <= halfWidth - 0.25f; x += kStep) {
      for (const float side : {x, -x}) {
        if (x == 0 && side < 0) continue;
        spots.push_back(
            {{side + rng::Range(-0.04f, 0.04f), y + rng::Range(-0.04f, 0.04f)}, rng::Range(0.f, 360.f)});
      }
    }
  }
  return spots;
}

/// Near the heart, between the segments.
std::vector<SeedSpot> LemonSeeds() {
  std::vector<SeedSpot> spots;
  AddRing(spots, {0, 0}, 0.9f, 5, 90 + 18);
  AddRing(spots, {0, 0}, 1.6f, 3, 90 - 18 + 36);
  return spots;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

struct FruitKind {
  const char* name;
  std::vector<SeedSpot> (*seeds)();
  float seedScale;
  /// The picture's size in pixels, as drawn.
  Vec2 picture;
};

const std::array kFruits{
    FruitKind{"Watermelon", WatermelonSeeds, 1.0f, {900, 900}},
    FruitKind{"Apple", AppleSeeds, 1.25f, {860, 900}},
    FruitKind{"Papaya", PapayaSeeds, 0.95f, {660, 940}},
    FruitKind{"Lemon", LemonSeeds, 1.3f, {840, 840}},
};

constexpr Vec2 kTile{400, 400};
/// The room that a tile leaves its picture.
constexpr Vec2 kTilePicture{kTile.x - 48, kTile.y - 56};
constexpr Vec2 kSeedPicture{80, 100};

/// The fruit on its tile shows its seeds as well, where they lie on the board.
void AddTileSeeds(ui::Button& tile, const FruitKind& kind, const std::vector<SeedSpot>& spots) {
  const Ref<Node> picture = tile.node().FindDeep("Picture");
  if (!picture) return;
  const float scale = std::min(kTilePicture.x / kind.picture.x, kTilePicture.y / kind.picture.y);
  const std::string sprite = "kitchen/seed_" + Lower(kind.name);
  for (const SeedSpot& spot : spots) {
    auto& seed = ui::AddImage(*picture, "Seed", sprite)
                     .Size(kSeedPicture * scale * kind.seedScale)
                     .At(spot.at * 100.f * scale)
                     .Touchable(false);
    seed.node().SetLocalEulerAngles({0, 0, spot.degrees});
  }
}

}  // namespace

// A cut fruit on a board: pick one, and every seed touched or slid over pops out of it. Restart brings the
// choice back.
void BuildSeeds(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Birch, .fromTheBottom = true});
  kit::AddHint(frame.hud, "Pick a fruit, then touch its seeds");
  auto& holder = scene.Add("Game Manager Seeds").With<shell::GameManagerSeeds>();
  holder.SeedJumpOut = scene.Add("Seed Pop").With<AudioSource>("kitchen/seed_pop");
  auto& land = scene.Add("Fruit Down").With<AudioSource>("kitchen/fruit_down");

  std::vector<std::vector<SeedSpot>> spots;
  for (const FruitKind& kind : kFruits) {
    const std::string key = Lower(kind.name);
    Node& fruit = scene.Add(kind.name).At(kFruitAt).Hidden();
    fruit.With<SpriteRenderer>("kitchen/" + key, kFruit);
    Node& seeds = scene.Add(fmt::format("{} Seeds", kind.name)).At(kFruitAt).Hidden();
    int number = 0;
    spots.push_back(kind.seeds());
    for (const SeedSpot& spot : spots.back()) {
      Node& seed = seeds.Add(fmt::format("Seed {}", ++number))
                       .At(spot.at)
                       .Turned(spot.degrees)
                       .Scaled(kind.seedScale)
                       .Tagged("Seed");
      seed.With<SpriteRenderer>("kitchen/seed_" + key, kSeed);
      seed.With<SphereCollider3D>(kSeedReach / kind.seedScale);
    }
    holder.Fruits.emplace_back(fruit);
    holder.Seeds.emplace_back(seeds);
  }

  scene.Add("Counter Edge").At(0, kBottom).With<SpriteRenderer>("kitchen/counter_edge", kCounterEdge);

  auto& panel = kit::AddCard(frame.hud, "Fruit Choice").Size(920, 920).Anchor(ui::Center, {0, 40});
  holder.ButtonsPanel = panel.node();
  auto& grid = ui::AddGrid(panel, "Fruits", kTile, 2).Spacing(40).Anchor(ui::Center, {0, 0});
  for (int i = 0; i < static_cast<int>(kFruits.size()); ++i) {
    const std::string name = kFruits[i].name;
    Ref<Node> fruit = holder.Fruits[i];
    auto& tile = kit::AddTileButton(grid, name + " Button", "kitchen/" + Lower(name), kTile);
    AddTileSeeds(tile, kFruits[i], spots[i]);
    tile.OnClick(holder, [&holder, &land, fruit, i] {
      holder.OnButtonSelect(fruit);
      holder.FruitsActivation(i);
      // The half is set down on the board, face up.
      fruit->SetLocalScale(Vec3(0.9f));
      tween::Scale(fruit, 1, 0.3s).Ease(Ease::OutBack);
      land.Play();
    });
  }

  auto& restart = kit::AddTextButton(frame.hud, "Restart", "Restart", kit::Tone::Green, "kit/icon_replay")
                      .Anchor(ui::Bottom, {0, 70});
  restart.OnClick(holder, &shell::GameManagerSeeds::RestartActivity);
  restart.node().SetActive(false);
  auto& watch = scene.Add("Empty Fruit").With<RestartWhenEmpty>();
  watch.seedGroups = holder.Seeds;
  watch.restart = restart.node();
  watch.doneSound = scene.Add("Fruit Done").With<AudioSource>("kit/chime");
}

}  // namespace kk::kitchen
