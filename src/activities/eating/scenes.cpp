#include <cmath>
#include <vector>

#include "activities/eating/eating.h"
#include "engine/physics/body_settings.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/physics3d/collider.h"
#include "engine/render/mask.h"
#include "engine/render/sprite_renderer.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/sounds.h"
#include "kit/widgets.h"
#include "shell/rewards/reward_panels.h"
#include "shell/toy_frame.h"

namespace kk::eating {
namespace {

enum Order { kPlate, kFood, kMark, kHand };

constexpr float kBiteReach = 0.62f;
/// Checkpoints lie this far apart, and this far inside a food's edge.
constexpr float kCheckSpacing = 0.85f;
constexpr float kCheckInset = 0.35f;

/// Where a food has something to eat, around its middle.
struct Outline {
  Vec2 radii;
  /// A ring, such as a doughnut's, has nothing inside this.
  float hole = 0;
  /// A box rather than an ellipse.
  bool square = false;
  /// How far down a food with a flat, square-cornered lower half reaches, such as a burger's.
  float flatBottom = 0;

  /// Whether p lies on the food at least `inset` in from its edges.
  bool Covers(Vec2 p, float inset = 0) const {
    const Vec2 r = radii - inset;
    if (square) return std::abs(p.x) <= r.x && std::abs(p.y) <= r.y;
    const Vec2 q = p / r;
    return glm::dot(q, q) <= 1 && glm::length(p) >= hole + inset;
  }

  /// Whether a finger at p is on the food, out to its very edge.
  bool Holds(Vec2 p) const {
    if (flatBottom <= 0 || p.y >= 0) return Covers(p);
    const Vec2 q = glm::abs(p) / Vec2(radii.x, flatBottom);
    const Vec2 q2 = q * q;
    return glm::dot(q2, q2) <= 1;
  }
};

struct Food {
  const char* name;
  Outline outline;
  bool locked = false;
};

const std::vector<Food>& Foods() {
  static const std::vector<Food> foods{
      {"burger", {.radii = {3.05f, 2.75f}, .flatBottom = 2.45f}},
      {"pizza", {{3.2f, 3.2f}}},
      {"cookie", {{2.85f, 2.85f}}},
      {"sandwich", {{2.9f, 2.45f}, 0, true}},
      {"donut", {{3.0f, 3.0f}, 1.05f}, true},
      {"cake", {{3.1f, 3.1f}}, true},
  };
  return foods;
}

/// A hole with a fresh, moist edge that dries off in a second.
Template Bite(Ref<Mask> food) {
  return {"Bite", [food](Node& bite) {
            bite.With<SpriteRenderer>("eating/bite", kMark);
            Node& mark = bite.Add("Mark");
            mark.With<Masked>(food,
                              Masking::Inside);  // Seen, unlike the hole around it, but only on the food.
            mark.With<SpriteRenderer>("eating/bite_mark", kMark);
            bite.With<CircleCollider2D>(kBiteReach).trigger = true;
            bite.With<Body2D>(BodySettings{.kinematic = true});
            bite.With<BiteReach>();
          }};
}

Template Crumbs(Color color) {
  return {"Crumbs",
          [color](Node& crumbs) { crumbs.With<ParticleSystem>(kit::OnDemand(kit::Crumbs(color))); }};
}

Node& Checkpoints(Node& parent, const Food& food) {
  Node& checks = parent.Add(std::string(food.name) + " Checks").Hidden();
  const Vec2 r = food.outline.radii;
  for (float y = -r.y; y <= r.y; y += kCheckSpacing) {
    for (float x = -r.x; x <= r.x; x += kCheckSpacing) {
      if (!food.outline.Covers({x, y}, kCheckInset)) continue;
      checks.Add("Checkpoint").At(x, y).Tagged(kCheckpointTag).With<CircleCollider2D>(0.2f);
    }
  }
  return checks;
}

void AddPlate(Scene& scene, Vec2 at, Sprite picture) {
  Node& plate = scene.Add("Plate").At(at.x, at.y, 0.5f).Tagged(kPlateTag);
  plate.With<SpriteRenderer>(std::move(picture), kPlate);
  plate.With<BoxCollider3D>(Vec3(8.8f, 8.8f, 0.1f));
}

AudioSource& AddSource(Scene& scene, std::string name, AudioClip clip = {}) {
  return scene.Add(std::move(name)).With<AudioSource>(std::move(clip));
}

void AddFoodButtons(const shell::Frame& frame, EatScriptE& eater, Node& checkpoints, AudioSource& select,
                    SpriteRenderer& outline) {
  auto& row = ui::AddRow(frame.hud, "Foods", 14).Anchor(ui::Bottom, {0, 40});
  for (const Food& food : Foods()) {
    const std::string picture = std::string("eating/") + food.name;
    auto& button = kit::AddTileButton(row, std::string("Eat ") + food.name, picture, {150, 150});
    auto& change = button.node().With<ChangeEat>();
    change.Change = {picture};
    change.Parent = eater.node();
    change.Audio = eater.EatSound;
    change.New = AudioClip(("eating/bite_" + std::string(food.name)).c_str());
    change.Sel = select;
    change.ParentMain = eater.Parent;
    change.EndCheck = Checkpoints(checkpoints, food);
    change.Outline = outline;
    change.Solid = [shape = food.outline](Vec2 p) { return shape.Holds(p); };
    button.OnClick(change, &ChangeEat::OnClickEating);
    if (food.locked) shell::AddLock(button);
  }
  shell::RewardPanel().node().With<RewardPanelControll>();
}

}  // namespace

// A plate, six treats to choose from, and a bite wherever a finger lands.
void BuildEating(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("eating/tablecloth")});
  AddPlate(scene, {0, 0}, "eating/plate");

  Node& bites = scene.Add("Bites");
  bites.With<Mask>();
  // A clean plate is cheered, on through the countdown or the fresh start.
  scene.Add("Meal").With<ColliderCheck>().eaten.Add(bites, [] { kit::PlaySound("kit/win"); });

  Node& food = scene.Add("Food").At(0, 0.07f);
  food.With<SpriteRenderer>(Sprite{}, kFood).SetEnabled(false);
  food.With<Masked>(bites.Get<Mask>(), Masking::Outside);
  // What is left of the food, moving with it: the edge of a bite shows on nothing else, neither the
  // plate nor where earlier bites have eaten.
  Node& outline = food.Add("Outline");
  auto& shape = outline.With<SpriteRenderer>(Sprite{}, kFood);
  outline.With<Masked>(bites.Get<Mask>(), Masking::Outside);
  auto& eater = food.With<EatScriptE>();
  eater.DepthMask = Bite(outline.With<Mask>());
  eater.Parent = bites;
  eater.Part = Crumbs(Color::Hex(0xd9a45a));
  eater.EatSound = AddSource(scene, "Bite Sound", "eating/bite_burger");

  kit::AddHint(frame.hud, "Pick a treat, then take a bite!");
  AddFoodButtons(frame, eater, scene.Add("Checkpoints"),
                 AddSource(scene, "Select Sound", "eating/plate_clink"), shape);
}

// A wobbly pudding, a spoon that reaches in, and scoops that fill in again.
void BuildEating49(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Mint});
  kit::AddHint(frame.hud, "Tap the pudding for a spoonful!");
  AddPlate(scene, {0, -1.2f}, "eating/dish");

  Node& scoops = scene.Add("Scoops");
  scoops.With<Mask>();
  scene.Add("Inside").At(0, -1, 0.1f).With<SpriteRenderer>("eating/pudding_inside", kPlate);
  Node& pudding = scene.Add("Pudding").At(0, -1);
  pudding.With<SpriteRenderer>("eating/pudding", kFood);
  pudding.With<Masked>(scoops.Get<Mask>(), Masking::Outside);
  pudding.With<PolygonCollider2D>();  // its own outline, so that the dish round it is no pudding
  auto& eater = pudding.With<EatScriptP>();
  eater.DepthMask = {"Scoop", [](Node& scoop) { scoop.With<SpriteRenderer>("eating/scoop", kMark); }};
  eater.Parent = scoops;
  eater.Part = {"Jelly", [](Node& jelly) {
                  auto splash = kit::Splash(Color::Hex(0xff7aa8));
                  splash.destroyWhenDone = true;
                  jelly.With<ParticleSystem>(splash);
                }};
  eater.EatSound = AddSource(scene, "Scoop Sound", "eating/scoop");
  eater.hand = scene.Add("Hand").At(EatScriptP::kHandRest);
  eater.hand->With<SpriteRenderer>("eating/spoon_hand", kHand);
}

}  // namespace kk::eating
