/*
 * Builds the grater's scene and wires its parts together. Much of the wiring goes by node name,
 * since the running components look up "bucket", "Red", "Red1", "Callout" and the companions of
 * each vegetable. Basket links grating to the end of the round: it follows GameManagerGrater's
 * count, takes vegetables out of the bucket to match and fades them, and GraterScene waits for
 * just that before it slides the callout in.
 */
#include <utility>

#include "activities/grater/grater.h"
#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/physics3d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/box.h"
#include "kit/backdrop.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"

namespace kk::grater {
namespace {

// Runs from back to front: the waiting vegetables sit between the two halves of the basket, and
// the one being grated lies over the grater and its gratings.
enum Order {
  kBasketBack = 1,
  kWaiting,
  kBasketFront,
  kBowlBack,
  kBowlFront,
  kPile,
  kGrater,
  kGratings,
  kVegetable
};

constexpr Vec2 kGraterAt{-0.2f, -1.76f};
constexpr float kGraterScale = 1.4f;
constexpr Vec2 kBowlRim{0.8f, -4.5f};
constexpr float kBowlScale = 1.05f;
constexpr float kVegetableScale = 1.3f;
// The heap rises from the bowl's front lip.
constexpr Vec2 kPileAt{0.5f, -4.85f};
constexpr Vec2 kBasketAt{-3.0f, -9.4f};
constexpr float kBasketScale = 0.8f;
/// Where a new vegetable comes from: off the board to the left, on the teeth.
constexpr Vec2 kOffBoard{-7.5f, -1.76f};
/// Waiting vegetables are a shade darker until picked.
constexpr Color kWaitingTint{0.86f, 0.86f, 0.86f, 1};
/// The callout waits off to the right.
constexpr float kCalloutAway = 1400;

// `name` also names the gratings and the pile, `tag` has to be "1" or "2" for GraterCut to make it
// gratable, and `picture` is the stem of its image names, as in "grater/carrot_full".
struct Vegetable {
  const char* name;
  const char* tag;
  const char* picture;
  Color gratings;
};

constexpr Vegetable kVegetables[] = {
    {"Carrot", "1", "carrot", Color::Hex(0xf4862c)},
    {"Cucumber", "2", "cucumber", Color::Hex(0xb5dc88)},
};

Sprite Picture(const Vegetable& vegetable, std::string_view stage) {
  return Sprite(fmt::format("grater/{}_{}", vegetable.picture, stage));
}

Template VegetableTemplate(const Vegetable& vegetable) {
  // The recipe keeps a reference to the entry and uses it at each spawn, so the entry must outlive
  // the template. kVegetables does, as it lasts for the whole program.
  return {vegetable.name, [&vegetable](Node& node) {
            node.Tagged(vegetable.tag).At(kOffBoard).Scaled(kVegetableScale);
            node.With<SpriteRenderer>(Picture(vegetable, "full"), kVegetable).SetColor(kWaitingTint);
            auto& stages = node.With<Sprites>();
            // The order must match the indexes used while grating: 0 to 2 are the stages of wear
            // and 3 is the leftover.
            for (const char* stage : {"1", "2", "3", "nub"})
              stages.Changes.push_back(Picture(vegetable, stage));
            node.With<BoxCollider3D>();
            node.With<GraterCut>();
          }};
}

ParticleSettings Gratings(Color color) {
  // Drag2 starts and stops the emitter, hence no play on enable. At 45 a second and at most 0.8
  // seconds of life, about 36 shreds are in the air at once.
  return {.sprites = {"grater/shred"},
          .colors = {color, color.Lighter(0.2f), color.Darker(0.1f)},
          .rate = 45,
          .shape = EmitterShape::Box(2.6f, 0.05f),
          .direction = Vec3(0, -1, 0),
          .spread = 25,
          .lifetime = {0.55f, 0.8f},
          .speed = {0.6f, 1.8f},
          .size = {0.14f, 0.26f},
          .angle = {0, 360},
          .spin = {-300, 300},
          .gravity = 9,
          .alphaOverLife = {{0.85f, 1}, {1, 0}},
          .playOnEnable = false,
          .order = kGratings};
}

/// The falling gratings and the heap of each vegetable, named after its copy as the grater finds them.
void AddCompanions(Scene& scene, const Vegetable& vegetable) {
  // The suffix has to match the name of a spawned copy; otherwise Drag2 finds neither node, and
  // grates without gratings or a pile.
  const std::string copy = std::string(vegetable.name) + "(Clone)";
  scene.Add(copy + "11")
      .At(kPileAt.x, kGraterAt.y - 0.55f)
      .With<ParticleSystem>(Gratings(vegetable.gratings));
  // At scale 0 the heap is unseen until SetPile gives it 0.3 at the first stage, and UsedUp brings
  // it back to 0.
  Node& pile = scene.Add(copy + "2").At(kPileAt).Scaled(0, 0, 0);
  pile.With<SpriteRenderer>(Sprite(fmt::format("grater/pile_{}", vegetable.picture)), kPile);
}

/// Takes a waiting vegetable out of the basket for each one grated away, so that the basket shows what is
/// left of the round, and sparkles over the bowl.
class Basket final : public Component {
 public:
  Ref<GameManagerGrater> grater;
  Ref<ParticleSystem> cheer;

 private:
  void OnFrame() override {
    if (!grater || !grater->bucket) return;
    // The exchange yields the count from the last frame, so each rise sparkles once: 0 < 1 plays,
    // and 1 < 1 in the next frame does not.
    if (cheer && std::exchange(finished_, grater->count) < grater->count) cheer->Play();
    // Stops at an empty bucket: with two vegetables waiting, a third one grated still sparkles but
    // takes nothing out.
    for (; taken_ < grater->count && grater->bucket->childCount() > 0; ++taken_) {
      Node& waiting = grater->bucket->child(grater->bucket->childCount() - 1);
      // Leaving the bucket lowers its child count, which GraterScene watches, while the node stays
      // in the scene so that its fade can be read.
      waiting.SetParent(&node());
      tween::MoveY(waiting, waiting.position().y + 1.2f, 0.5s);
      if (const Ref<SpriteRenderer> picture = waiting.Get<SpriteRenderer>()) tween::Fade(*picture, 0, 0.5s);
    }
  }

  int taken_ = 0;
  int finished_ = 0;
};

void AddBasket(Scene& scene, GameManagerGrater& grater) {
  Node& basket = scene.Add("Basket").At(kBasketAt).Scaled(kBasketScale);
  basket.Add("Back").At(0, 0).With<SpriteRenderer>("grater/basket_back", kBasketBack);
  basket.Add("Front").With<SpriteRenderer>("grater/basket_front", kBasketFront);
  // Holds the waiting vegetables and nothing else, because no children means the round is over.
  // The basket's own pictures are therefore its siblings.
  Node& bucket = basket.Add("bucket");
  const struct {
    const char* name;
    const Vegetable& vegetable;
    Vec2 at;
    float turn;
  } waiting[] = {{"Red", kVegetables[0], {-0.7f, 1.2f}, -62}, {"Red1", kVegetables[1], {0.6f, 1.3f}, 58}};
  // GraterScene looks these up by name. Basket takes the last child first, so "Red1" leaves before
  // "Red".
  for (const auto& [name, vegetable, at, turn] : waiting) {
    Node& item = bucket.Add(name).At(at).Turned(turn).Scaled(0.55f);
    item.With<SpriteRenderer>(Picture(vegetable, "full"), kWaiting);
    item.With<BoxCollider3D>();
  }
  grater.bucket = bucket;
  grater.Red = bucket.Find("Red");
  grater.Red1 = bucket.Find("Red1");
  auto& taken = scene.Add("Taken").With<Basket>();
  taken.grater = grater;
  taken.cheer =
      scene.Add("Cheer").At(kPileAt + Vec2(0, 1)).With<ParticleSystem>(kit::OnDemand(kit::Sparkles(kWhite)));
}

/// Above the vegetable on the board, which it must not hide.
void AddCallout(ui::Box& hud) {
  // GraterScene finds the card by this name and brings its anchored x from 1400 to 0.
  auto& card = kit::AddCard(hud, "Callout").Anchor(ui::Top, {kCalloutAway, -kit::kBelowHint}).Size(760, 260);
  auto& column = card.node().With<ui::Column>().Spacing(12).Padding({30, 50, 30, 50});
  kit::AddHeadline(column, "Title", "All grated!");
  kit::AddLabel(column, "Message", "The basket is empty. Lovely work.");
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Birch});
  kit::AddHint(frame.hud, "Tap a vegetable, then rub it on the grater");

  auto& grater = scene.Add("Grater Manager").With<GameManagerGrater>();
  Node& pick = scene.Add("Pick");
  pick.With<AudioSource>("grater/pick");
  grater.Cl = pick;
  Node& rasp = scene.Add("Rasp");
  // Loops because Drag2 starts it once and lets it run until the release or the end of the
  // vegetable.
  rasp.With<AudioSource>("grater/rasp").Looping();
  grater.CR = rasp;

  Node& bowl = scene.Add("Bowl").At(kBowlRim).Scaled(kBowlScale);
  bowl.Add("Back").With<SpriteRenderer>("grater/bowl_back", kBowlBack);
  bowl.Add("Front").With<SpriteRenderer>("grater/bowl_front", kBowlFront);
  scene.Add("Grater").At(kGraterAt).Scaled(kGraterScale).With<SpriteRenderer>("grater/grater", kGrater);
  for (const Vegetable& vegetable : kVegetables) AddCompanions(scene, vegetable);
  AddBasket(scene, grater);

  auto& supply = scene.Add("Supply").With<GraterNewController>();
  // The list must be filled before the supply's OnStart, which makes no vegetable from an empty
  // one.
  for (const Vegetable& vegetable : kVegetables) supply.MainObj.push_back(VegetableTemplate(vegetable));
  scene.Add("Grater Scene").With<GraterScene>();
  AddCallout(frame.hud);
}

}  // namespace kk::grater
