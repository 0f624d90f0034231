#include <array>

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/gesture/drag_translate.h"
#include "engine/gesture/selectable.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/body_settings.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/physics3d/body.h"
#include "engine/physics3d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "kit/backdrop.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "toys/seed_farm/farming_controller.h"

namespace kk::seed_farm {
namespace {

enum Order {
  kField = 0,
  kSlot = 1,
  kSpot = 2,  // And one more for each row nearer the front.
  kBasket = 14,
  kWicker = 15,
  kCircle = 16,
  kTool = 18,
  kStream = 19,
  kConfetti = 22,
};

struct Kind {
  const char* name;
  const char* title;
  /// How many spots must be watered before the cutter comes.
  int toWater;
};

constexpr std::array<Kind, 3> kKinds{{
    {"carrot", "Carrots", kSpotsPerField},
    {"cabbage", "Cabbages", kSpotsPerField},
    {"strawberry", "Strawberries", kSpotsPerField},
}};

// The field as drawn in art/field.svg: ten ridges of seven spots.
constexpr int kRows = 10;
constexpr int kColumns = kSpotsPerField / kRows;
constexpr Vec2 kFieldAt{0, -0.9f};
constexpr Vec2 kFieldSize{9.6f, 11.2f};
constexpr float kTopRidge = 4.62f;
constexpr float kRidgeStep = 1.02f;
constexpr float kColumnStep = 1.28f;
constexpr float kSpotRadius = 0.3f;
constexpr float kCircleRadius = 1;

/// The tools' own space, in which they rest, arrive and leave.
constexpr Vec3 kToolsAt{0, 3.8f, -1};
constexpr float kToolsArriveFrom = 8;
/// Where the water lands from the tipped can, and where the blade cuts, in each tool's own space; in depth
/// they reach back to the field.
constexpr Vec3 kStreamFoot{-2.28f, -0.11f, 1};
constexpr Vec3 kBlade{-0.75f, 0.62f, 1};
constexpr Vec3 kRose{-1.6f, 0.86f, 0};

// Fourteen baskets in two rows below the field.
constexpr float kBasketStep = 1.5f;
constexpr std::array<float, 2> kBasketRows{-7.45f, -8.75f};

/// A field of seed spots, each bare and waiting for the circle.
Template Field(const Kind& kind) {
  return {fmt::format("Field {}", kind.name), [](Node& field) {
            for (int row = 0; row < kRows; ++row) {
              for (int column = 0; column < kColumns; ++column) {
                const float x =
                    kColumnStep * (float(column) - (kColumns - 1) / 2.f) + rng::Range(-0.08f, 0.08f);
                Node& spot = field.Add(fmt::format("Spot {}", row * kColumns + column + 1))
                                 .At(x, kTopRidge - kRidgeStep * float(row))
                                 .Scaled(0)
                                 .Tagged(kGroundTag);
                spot.With<SpriteRenderer>("seed_farm/seed", kSpot + row);
                spot.With<SphereCollider3D>(kSpotRadius).trigger = true;
              }
            }
          }};
}

/// A cut plant's snip: made for each cut, gone once heard.
Template Snip() {
  return {"Snip", [](Node& snip) { snip.With<AudioSource>("seed_farm/cut"); }};
}

/// The kit's confetti with leaves and water among it.
Ref<Node> AddCelebration(Scene& scene) {
  Node& party = scene.Add("Celebration").At(0, -4).Hidden();
  party.With<ParticleSystem>(kit::Confetti()).sortingOrder = kConfetti;
  return party;
}

/// A tool that the finger takes by its body and drags, waiting off the screen to be brought in.
Node& AddTool(Node& tools, std::string name, Sprite picture, float restY) {
  Node& tool = tools.Add(std::move(name)).At(kToolsArriveFrom, restY).Tagged(kToolTag).Hidden();
  tool.With<SpriteRenderer>(std::move(picture), kTool);
  tool.With<BoxCollider3D>();
  tool.With<Selectable>();
  tool.With<DragTranslate>();
  return tool;
}

/// Where a tool works: a trigger among the seed spots, switched on while it works, and beside it the tip that
/// tells whether it is over the field.
Ref<Node> AddWorkingEnd(Node& tool, const std::string& name, Vec3 at, float radius) {
  Node& end = tool.Add(name).At(at).Hidden();
  end.With<SphereCollider3D>(radius).trigger = true;
  end.With<Body3D>(BodySettings{.kinematic = true});
  Node& tip = tool.Add(name + " Tip").At(at).Tagged(kToolTipTag);
  tip.With<CircleCollider2D>(0.25f).trigger = true;
  tip.With<Body2D>(BodySettings{.kinematic = true});
  return end;
}

Node& AddCan(Node& tools, FarmingController& farm) {
  Node& can = AddTool(tools, "Watering Can", "seed_farm/can", 1.79f);
  Node& rose = can.Add("Shower").At(kRose).Turned(-45).Hidden();
  rose.With<ParticleSystem>(ParticleSettings{
                                .sprites = {"kit/particle_drop"},
                                .colors = {Color::Hex(0x9fd8ff, 0.9f), Color::Hex(0xd8f1ff, 0.85f)},
                                .rate = 70,
                                .loop = true,
                                .shape = EmitterShape::Disc(0.18f),
                                .direction = Vec3(-1, 0, 0),
                                .spread = 14,
                                .lifetime = {0.45f, 0.6f},
                                .speed = {2.2f, 3},
                                .size = {0.1f, 0.18f},
                                .gravity = 14,
                            })
      .sortingOrder = kStream;
  rose.With<AudioSource>("seed_farm/pour").Looping();
  farm.ShowerParticles = rose;
  farm.WaterCollider = AddWorkingEnd(can, "Stream", kStreamFoot, 0.7f);
  return can;
}

Node& AddCutter(Node& tools, FarmingController& farm) {
  Node& cutter = AddTool(tools, "Cutter", "seed_farm/cutter", 0.94f);
  farm.CutterCollider = AddWorkingEnd(cutter, "Blade", kBlade, 0.75f);
  return cutter;
}

/// Both tools' working ends know the kinds and the baskets.
void Fill(SeedGrow& grow, const std::vector<Ref<Node>>& baskets) {
  for (const Kind& kind : kKinds) {
    grow.Crop.emplace_back(fmt::format("seed_farm/crop_{}", kind.name));
    grow.MainCrop.emplace_back(fmt::format("seed_farm/produce_{}", kind.name));
    grow.CropItems.push_back(kind.toWater);
  }
  grow.SeedJumpTransforms = baskets;
}

std::vector<Ref<Node>> AddBaskets(Scene& scene) {
  Node& rack = scene.Add("Baskets");
  std::vector<Ref<Node>> baskets;
  for (int index = 0; index < kBaskets; ++index) {
    const int row = index / (kBaskets / 2);
    const int column = index % (kBaskets / 2);
    const Vec2 at{kBasketStep * (float(column) - 3), kBasketRows[static_cast<std::size_t>(row)]};
    // Where it will stand, a faint patch of trodden grass.
    kit::AddShadow(rack, {at.x, at.y - 0.3f}, {1.3f, 0.4f}, kSlot).SetColor(Color(1, 1, 1, 0.4f));
    Node& basket = rack.Add(fmt::format("Basket {}", index + 1)).At(at).Scaled(0);
    basket.With<SpriteRenderer>("seed_farm/produce_carrot", kBasket);
    basket.Add("Wicker").At(0, -0.5f).With<SpriteRenderer>("seed_farm/basket", kWicker);
    baskets.push_back(basket);
  }
  return baskets;
}

void AddSeedPanel(ui::Box& hud, FarmingController& farm) {
  auto& card = kit::AddCard(hud, "Seed Choice").Size(900, 420).Anchor(ui::Center, {0, 120});
  kit::AddLabel(card, "Title", "Choose a seed").Anchor(ui::Top, {0, -56});
  auto& row = ui::AddRow(card, "Seeds", 40).Anchor(ui::Bottom, {0, 50});
  for (int index = 0; index < static_cast<int>(kKinds.size()); ++index) {
    const Kind& kind = kKinds[static_cast<std::size_t>(index)];
    auto& tile =
        kit::AddTileButton(row, kind.title, fmt::format("seed_farm/produce_{}", kind.name), {230, 230});
    // The farm sounds its own click.
    kit::Silent(tile).OnClick(farm, [&farm, index] { farm.SeedsActivation(index); });
  }
  farm.SeedsSelection = card.box();
}

ui::Button& AddToolButton(ui::Box& hud, std::string name, Sprite icon, float x) {
  auto& button = kit::AddRoundButton(hud, std::move(name), std::move(icon), kit::Tone::Green)
                     .Anchor(ui::Top, {x, -kit::kBelowHint - 90});
  kit::Silent(button).Interactable(false);
  return button;
}

}  // namespace

// A small farm: choose a seed, sow the field with the circle, water it with the can until every seed has
// grown, and cut the crop into the baskets below.
void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("seed_farm/farm"), .fromTheBottom = true});
  auto& farm = scene.Add("Farm").With<FarmingController>();
  for (const Kind& kind : kKinds) farm.Seeds.push_back(Field(kind));

  Node& field = scene.Add("Field").At(kFieldAt);
  field.With<SpriteRenderer>("seed_farm/field", kField);
  field.With<BoxCollider2D>(kFieldSize).trigger = true;
  field.With<TriggerActive>();
  farm.SeedsParent = field;

  // It waits below the field, where it touches no spot.
  Node& circle = scene.Add("Sowing Circle").At(0, -7.6f, -0.5f).Hidden();
  circle.With<SpriteRenderer>("seed_farm/circle", kCircle);
  circle.With<SphereCollider3D>(kCircleRadius).trigger = true;
  circle.With<Body3D>(BodySettings{.kinematic = true});
  auto& sow = circle.With<seedFirstGrow>();
  sow.seedfirstSound = circle.With<AudioSource>("seed_farm/sow");
  farm.Circle = circle;

  Node& tools = scene.Add("Tools").At(kToolsAt);
  farm.WaterBucket = AddCan(tools, farm);
  farm.Cutter = AddCutter(tools, farm);
  const std::vector<Ref<Node>> baskets = AddBaskets(scene);
  for (const Ref<Node>& end : {farm.WaterCollider, farm.CutterCollider}) Fill(end->With<SeedGrow>(), baskets);

  farm.EndParticles = AddCelebration(scene);
  farm.SeedInitiateSound = Snip();
  Node& sounds = scene.Add("Sounds");
  farm.ButtonClick = sounds.Add("Click").With<AudioSource>("kit/click");
  farm.EndSound = sounds.Add("Cheer").With<AudioSource>("kit/win");

  kit::AddHint(frame.hud, "Choose a seed, then sow, water and cut");
  farm.WaterBucketIcon = AddToolButton(frame.hud, "Water", "seed_farm/can", -160)
                             .OnClick(farm, &FarmingController::WaterActivation);
  farm.CutterIcon = AddToolButton(frame.hud, "Cut", "seed_farm/cutter", 160)
                        .OnClick(farm, &FarmingController::CutterActivation);
  AddSeedPanel(frame.hud, farm);

  auto& hand = kit::AddPointingHand(frame.hud, "Hand").Anchor(ui::Center, {-160, -60});
  tween::MoveAnchoredX(hand, 160, 1.2s).Ease(Ease::InOutSine).Forever(Loop::Yoyo);
  hand.node().SetActive(false);
  farm.InifiteAnim = hand.node();

  auto& fade = ui::AddImage(frame.canvas, "Fade").Stretch().Tint(Color::Hex(0xdff3fb)).Touchable(false);
  fade.node().With<TweenPreset>("Start", [](Node& panel) {
    return tween::Fade(*panel.Get<ui::Image>(), 0, 0.6s).OnComplete(panel, [&panel] {
      panel.SetActive(false);
    });
  });
  farm.FadePanel = fade.node();
}

}  // namespace kk::seed_farm
