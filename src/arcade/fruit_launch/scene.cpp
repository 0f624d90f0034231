#include <array>
#include <string>

#include "arcade/fruit_launch/launchers.h"
#include "engine/physics/body_settings.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "kit/backdrop.h"
#include "kit/hint.h"
#include "kit/sounds.h"
#include "kit/theme.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"

namespace kk::fruit_launch {
namespace {

enum Order { kTossed = 2, kHedge = 4, kDropped = 6 };

struct Kind {
  const char* name;
  const char* title;
};
constexpr std::array kKinds{Kind{"apple", "Apple"}, Kind{"orange", "Orange"}, Kind{"lemon", "Lemon"},
                            Kind{"peach", "Peach"}, Kind{"plum", "Plum"},     Kind{"melon", "Melon"}};

/// The camera looks from above the launch line, so that the hedge hides where fruit are tossed from and the
/// air above holds their flight.
constexpr float kCameraHeight = 5.2f;
/// Just above the button, in front of the foot of the hedge.
constexpr float kGroundTop = -2.4f;
/// Light enough that one push of a tossed fruit's force sends it well up the screen.
constexpr float kFruitMass = 0.4f;
constexpr float kFruitRadius = 0.72f;

Sprite Picture(const Kind& kind) { return Sprite(std::string("fruit_launch/fruit_") + kind.name); }

/// The chosen fruit and its tossed copies: behind the hedge, falling freely, passing through one another.
Template TossedFruit(Ref<AudioSource> landing) {
  return {"Fruit", [landing](Node& fruit) {
            fruit.With<SpriteRenderer>(Picture(kKinds[0]), kTossed);
            fruit.With<CircleCollider2D>(kFruitRadius).trigger = true;
            fruit.With<Body2D>(BodySettings{.mass = kFruitMass, .angularDrag = 0.2f});
            fruit.With<FruitFall>().landing = landing;
            fruit.With<AudioSource>("fruit_launch/toss").PlayingOnEnable();
          }};
}

/// A fruit dropped in front of the hedge, which thumps onto the grass and rolls.
Template DroppedFruit(const Kind& kind, Ref<AudioSource> landing) {
  return {std::string(kind.title), [kind, landing](Node& fruit) {
            fruit.With<SpriteRenderer>(Picture(kind), kDropped);
            auto& round = fruit.With<CircleCollider2D>(kFruitRadius);
            round.bounce = 0.35f;
            fruit.With<Body2D>(BodySettings{.mass = kFruitMass});
            auto& fall = fruit.With<FruitFall>();
            fall.tossed = false;
            fall.landing = landing;
            fruit.With<AudioSource>("fruit_launch/pop").PlayingOnEnable();
          }};
}

void AddGround(Scene& scene) {
  Node& hedge = scene.Add("Hedge").At(0, 1.3f);
  hedge.With<SpriteRenderer>("fruit_launch/meadow", kHedge);
  // Deep, so that a fruit dropped low is pushed up onto the grass rather than through it.
  Node& ground = scene.Add("Ground").At(0, kGroundTop - 2);
  ground.With<BoxCollider2D>(Vec2(30, 4));
}

/// The card with a button for each fruit.
Node& AddPicker(ui::Box& hud, FruitSelectAndCutt& launcher) {
  auto& card = kit::AddCard(hud, "Fruit Picker").Size(760, 650).At(0, 60);
  kit::AddHeadline(card, "Title", "Pick a fruit", kit::kTitleText)
      .SingleLine()
      .Size(680, 100)
      .Anchor(ui::Top, {0, -30})
      .Tint(kit::kInk);
  auto& grid = ui::AddGrid(card, "Fruits", {220, 220}, 3).Spacing(16).Anchor(ui::Bottom, {0, 36});
  for (size_t i = 0; i < kKinds.size(); ++i) {
    kit::AddTileButton(grid, kKinds[i].title, Picture(kKinds[i]), {200, 200})
        .OnClick(launcher, [&launcher, i] { launcher.selectFruit(static_cast<int>(i)); });
  }
  return card.node();
}

}  // namespace

// An orchard's hedge. Fruit are tossed up from behind it, one every second or so; the button drops more into
// the air in front, to fall onto the grass.
void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.replay = true});
  frame.camera->node().SetPosition({0, kCameraHeight, frame.camera->node().position().z});
  auto& backdrop = kit::AddBackdrop(scene, Sprite("fruit_launch/orchard"));
  const Vec3 behind = backdrop.node().position();
  backdrop.node().SetPosition({behind.x, behind.y + kCameraHeight, behind.z});

  auto& sounds = scene.Add("Landing").With<AudioSource>();
  const Ref<AudioSource> landing = sounds;
  AddGround(scene);

  auto& launcher = scene.Add("FruitSelectAndCutt").With<FruitSelectAndCutt>();
  launcher.fruitTemplate = TossedFruit(landing);
  for (const Kind& kind : kKinds) launcher.fruitSprites.push_back(Picture(kind));
  Node& chosen = scene.Add("Fruit").At(0, 1.25f).Hidden();
  launcher.fruitTemplate.build(chosen);
  chosen.Get<Body2D>()->kinematic = true;  // The chosen one sits in the hedge; its copies fly.
  chosen.Get<AudioSource>()->clip = "fruit_launch/pop";
  launcher.fruit = chosen.Get<SpriteRenderer>();
  launcher.pan = AddPicker(frame.hud, launcher);

  auto& dropper = scene.Add("FruitSwipeManager").With<FruitSwipeManager>();
  for (const Kind& kind : kKinds) dropper.Fruits.push_back(DroppedFruit(kind, landing));
  kit::AddTextButton(frame.hud, "More Fruit", "More fruit!", kit::Tone::Green)
      .Anchor(ui::Bottom, {0, 60})
      .OnClick(dropper, &FruitSwipeManager::LaunchProjectile);
  kit::AddHint(frame.hud, "Pick a fruit, then drop more with the button");
}

}  // namespace kk::fruit_launch
