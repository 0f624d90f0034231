#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "activities/feeding/bunny_and_bear.h"
#include "activities/feeding/rabbit_eat.h"
#include "engine/physics/body_settings.h"
#include "engine/physics/pick.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/animator.h"
#include "engine/tween/ease.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "kit/backdrop.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "shell/ads/ad_panels.h"
#include "shell/behaviours/followers.h"
#include "shell/behaviours/motion.h"
#include "shell/toy_frame.h"

namespace kk::feeding {
namespace {

enum Order {
  kShadow = 1,
  kBody,
  kFace,
  kEye,
  kPupil,
  kShine,
  kMouth,
  kFood = 10,
  kBubble,
  kWish,
  kHand = 20
};

AudioSource& AddSource(Scene& scene, std::string name, AudioClip clip = {}) {
  return scene.Add(std::move(name)).With<AudioSource>(std::move(clip));
}

// Bunny and bear.

/// The foods, each its own picture; either animal may want any of them.
const char* const kFoods[]{"pancakes", "milkshake", "honey", "strawberry", "cupcake", "watermelon"};

/// ParentObj counts in pixels.
constexpr float kPixel = 0.01f;
/// Where a food pops up, in the pixels of ParentObj.
constexpr Vec3 kFoodAt{0, 150, 0};
constexpr Vec3 kParentObjAt{0, -6.2f, 0};

Template Food(Sprite picture) {
  return {"Food", [picture](Node& food) {
            food.At(kFoodAt).Scaled(0);
            food.With<SpriteRenderer>(picture, kFood);
            food.With<CircleCollider2D>(0.8f);
            food.With<Body2D>(BodySettings{.kinematic = true});
            tween::Scale(food, 1 / kPixel, 0.3s).Ease(Ease::OutBack);
          }};
}

/// A burst of one face, rising and spinning a little.
Template Faces(Sprite face) {
  return {"Faces", [face](Node& faces) {
            faces.With<ParticleSystem>(ParticleSettings{.sprites = {face},
                                                        .burst = 6,
                                                        .shape = EmitterShape::Disc(0.3f),
                                                        .direction = kUp,
                                                        .spread = 55,
                                                        .lifetime = {0.7f, 1},
                                                        .speed = {2.5f, 4.5f},
                                                        .size = {0.55f, 0.8f},
                                                        .angle = {-20, 20},
                                                        .spin = {-40, 40},
                                                        .gravity = 2,
                                                        .drag = 2,
                                                        .sizeOverLife = {{0, 0.4f}, {0.2f, 1}},
                                                        .alphaOverLife = {{0.7f, 1}, {1, 0}}});
          }};
}

/// An animal with its shadow, its open mouth, shown while it eats, and the trigger at its mouth.
struct Animal {
  std::string name;
  std::string picture;
  Vec2 head, mouth, shadowAt, shadowSize;
};

template <class MouthTrigger>
Ref<Node> AddAnimal(Node& animals, const Animal& a) {
  const auto& [name, picture, head, mouth, shadowAt, shadowSize] = a;
  kit::AddShadow(animals, shadowAt, shadowSize, kShadow);
  Node& animal = animals.Add(name).At(head);
  animal.With<SpriteRenderer>(picture, kBody);
  Node& open = animal.Add(name + " Mouth").At(mouth).Hidden();
  open.With<SpriteRenderer>(picture + "_mouth", kMouth);
  Node& trigger = animal.Add(name + " Mouth Trigger").At(mouth);
  trigger.With<CircleCollider2D>(0.45f).trigger = true;
  trigger.With<MouthTrigger>();
  return open;
}

Ref<SpriteRenderer> AddWishBubble(Scene& scene, const std::string& name, Vec2 at) {
  Node& bubble = scene.Add(name + " Bubble").At(at);
  bubble.With<SpriteRenderer>("feeding/bubble", kBubble);
  tween::MoveY(bubble, at.y + 0.12f, 1.6s).Ease(Ease::InOutSine).Forever(Loop::Yoyo);
  return bubble.Add(name + " Wish").At(0, 0.12f).Scaled(0.62f).With<SpriteRenderer>(Sprite{}, kWish);
}

// The rabbit.

constexpr Vec3 kMouthAt{0, 0.72f, 0};
constexpr float kCarrotHomeX = -3.3f;

Template CarrotAt(float y) {
  return {"Carrot", [y](Node& carrot) {
            carrot.Tagged(kCarrotTag);
            carrot.With<SpriteRenderer>("feeding/carrot_whole", kFood);
            auto& grip = carrot.With<BoxCollider2D>(Vec2(0.8f, 2.3f));
            grip.SetEnabled(false);
            carrot.With<Drag1>().screenPoint = {0, 0, 10};
            carrot.With<Carrot>().Sp = {"feeding/carrot_bitten", "feeding/carrot_whole"};
            // It slides in from the left, and can be taken once it has arrived.
            carrot.With<TweenPreset>(
                "Slide In",
                [y](Node& self) {
                  return tween::Move(self, Vec3(kCarrotHomeX, y, 0), 0.9s)
                      .Ease(Ease::OutBack)
                      .OnComplete(self, [&self] {
                        if (const Ref<BoxCollider2D> box = self.Get<BoxCollider2D>()) box->SetEnabled(true);
                      });
                },
                TweenPreset::Trigger::OnCreate);
          }};
}

/// A food that comes back after it is eaten: a grip that eating takes away, and a second one that stays.
void AddOtherFood(Node& foods, const std::string& name, Sprite picture, Vec2 at, float radius) {
  Node& food = foods.Add(name).At(at).Tagged(kOtherFoodTag);
  food.With<SpriteRenderer>(std::move(picture), kFood);
  food.With<BoxCollider2D>(Vec2(radius * 1.6f));
  food.With<CircleCollider2D>(radius);
  food.With<Drag1>().screenPoint = {0, 0, 10};
}

/// An eye that turns its pupil toward what it watches; the shine stays where the light is.
Ref<Node> AddEye(Node& rabbit, const std::string& name, Vec2 at) {
  Node& eye = rabbit.Add(name + " Eye").At(at);
  eye.With<SpriteRenderer>("feeding/eye", kEye);
  Node& ball = eye.Add(name).Turned(-90);
  ball.With<SpriteRenderer>("feeding/pupil", kPupil);
  ball.With<shell::LookAtScript>();
  eye.Add("Shine").At(-0.12f, 0.14f).With<SpriteRenderer>("feeding/eye_shine", kShine);
  return ball;
}

/// Chews three times whenever it is switched on, and then rests until the next switch.
void AddChewing(Node& mouth) {
  auto& chewing = mouth.With<Animator>();
  chewing.State({.name = "Chew", .duration = 0.9s, .next = "Rest", .pose = [](Node& jaw, float t) {
                   const float bite = 0.5f - 0.5f * std::cos(t * 6 * std::numbers::pi_v<float>);
                   jaw.SetLocalScale(Vec3(1 + 0.06f * bite, 1 - 0.22f * bite, 1));
                 }});
  chewing.State({.name = "Rest", .pose = [](Node& jaw, float) { jaw.SetLocalScale(Vec3(1)); }});
  chewing.At("Chew", 0.99f, chewing, [&chewing] {
    chewing.SetEnabled(false);
    chewing.Play("Chew");
  });
  chewing.SetEnabled(false);
}

/// A tap on the rabbit sets it hopping.
class HopWhenTapped final : public Component, public PointerListener {
 public:
  Ref<Eating> eating;

 private:
  void OnPress() override {
    if (eating) eating->Rab();
  }
};

}  // namespace

// A bunny and a bear, each thinking of a food. Swipe the food that pops up to the one who wants it.
void BuildBunnyAndBear(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("feeding/meadow")});
  auto& game = scene.Add("Feeding").With<RabbitNewGameController>();
  for (const char* food : kFoods) {
    const Sprite picture("feeding/" + std::string(food));
    game.PancakeMilkshake.push_back(Food(picture));
    game.ItemsImages.push_back(picture);
  }

  // Both stand on the grass, so that a shake of disappointment squashes them into it.
  Node& animals = scene.Add("Animals").At(0, -2.1f);
  game.Parent = animals;
  game.RabbitMouth = AddAnimal<RabbitMouthCollider>(
      animals, {"Bunny", "feeding/bunny", {-2.4f, 3.8f}, {0.3f, -0.62f}, {-2.4f, 0}, {3.2f, 0.7f}});
  game.BearMouth = AddAnimal<BearMouthCollider>(
      animals, {"Bear", "feeding/bear", {2.6f, 4.5f}, {-0.18f, -0.72f}, {2.6f, -0.2f}, {4.2f, 0.8f}});
  game.BunnyIndication = AddWishBubble(scene, "Bunny", {-2.6f, 5.5f});
  game.BearIndication = AddWishBubble(scene, "Bear", {2.7f, 5.7f});

  game.ParentObj = scene.Add("Foods").At(kParentObjAt).Scaled(kPixel);
  const Vec3 foodAt = kParentObjAt + kFoodAt * kPixel;
  game.SpawnSmokeParticles = scene.Add("Pop Smoke").At(foodAt).Hidden();
  game.SpawnSmokeParticles->With<ParticleSystem>(kit::Puff(Color::Hex(0xfff4dc)));
  game.EatSmokeParticles = {"Eat Smoke", [](Node& smoke) {
                              auto puff = kit::Puff(Color::Hex(0xffffff));
                              puff.burst = 12;
                              smoke.With<ParticleSystem>(puff);
                            }};
  game.HappyEmoji = {"feeding/emoji_smile", "feeding/emoji_love", "feeding/emoji_yum"};
  game.SadEmoji = {"feeding/emoji_sad", "feeding/emoji_tear", "feeding/emoji_cross"};
  game.Particles = Faces;

  game.Audio = AddSource(scene, "Feed Sound");
  game.SecondaryAudio = AddSource(scene, "Food Sound");
  game.itemAppear = "feeding/pop_up";
  game.Swipe = "feeding/swipe";
  game.RabbitEat = "feeding/nibble";
  game.BearEat = "feeding/chomp";
  game.WrongItem = "feeding/no_thanks";
  game.panel = shell::AddAdLoadingPanel(scene);

  // A finger that sweeps from side to side over the first food.
  Node& hand = scene.Add("Hand").At(foodAt + Vec3(-0.9f, -0.9f, 0));
  hand.With<SpriteRenderer>("kit/hand", kHand);
  tween::MoveX(hand, 1.1f, 0.9s).Ease(Ease::InOutSine).Forever(Loop::Yoyo);
  game.hand = hand;
  kit::AddHint(frame.hud, "Swipe each food to the one who wants it");
}

// A rabbit among its favourite foods. Drag one to its mouth: carrots are eaten up, the rest come back.
void BuildRabbitEat(Scene& scene) {
  // The rabbit sits on its picnic cloth at the foot of every screen; a taller one shows more sky.
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("feeding/garden"), .fromTheBottom = true});
  auto& game = scene.Add("Rabbit Eat").With<GameManagerRabbitEat>();

  Node& rabbit = scene.Add("Rabbit");
  game.character = rabbit;
  rabbit.Add("Face").At(0, 1.15f).With<SpriteRenderer>("feeding/face_smile", kFace);
  rabbit.With<SpriteRenderer>("feeding/rabbit", kBody);
  rabbit.With<PolygonCollider2D>();
  kit::AddShadow(rabbit, {0, -4.1f}, {5, 0.9f}, kShadow);
  game.Ball1 = AddEye(rabbit, "Ball1", {-0.95f, 2.65f});
  game.Ball2 = AddEye(rabbit, "Ball2", {0.95f, 2.65f});
  Node& mouth = rabbit.Add("ball9").At(kMouthAt);
  mouth.With<SpriteRenderer>("feeding/chin", kBody);
  AddChewing(mouth);
  game.ball9 = mouth;

  game.Eat = AddSource(scene, "Eat", "feeding/munch");
  Node& crumbs = scene.Add("EatP").At(kMouthAt);
  game.EatP = crumbs.With<ParticleSystem>(kit::OnDemand(kit::Crumbs(Color::Hex(0xf2a341))));
  Node& hearts = scene.Add("Part").At(0, 4.9f);
  auto love = kit::OnDemand(kit::Sparkles(Color::Hex(0xff7fa8)));
  love.sprites = {"feeding/heart"};
  love.burst = 7;
  love.gravity = -2;
  game.Part = hearts.With<ParticleSystem>(love);

  // The eyes watch a point that trails the finger.
  game.Lookat = scene.Add("Lookat").At(0, -3);
  game.Lookat->With<shell::MouseMove2D>().moveSpeed = 0.35f;

  Node& carrots = scene.Add("Carrots");
  game.CarrotParent = carrots;
  game.Carrot1 = CarrotAt(-2.14f);
  game.Carrot2 = CarrotAt(-2.57f);
  game.Carrot3 = CarrotAt(-3.01f);
  // The first bunch slides in as a later one does.
  for (const float y : {-2.14f, -2.57f, -3.01f})
    Spawn(CarrotAt(y), Vec3(-20, y, 0), Euler(0, 0, 88.43f), carrots);

  Node& foods = scene.Add("Other Foods");
  AddOtherFood(foods, "Apple", "feeding/apple", {3.2f, -2.6f}, 0.8f);
  AddOtherFood(foods, "Lettuce", "feeding/lettuce", {-2.2f, -6.3f}, 1);
  AddOtherFood(foods, "Strawberry", "feeding/strawberry", {2.3f, -6.2f}, 0.75f);

  auto& eating = scene.Add("Eating").With<Eating>();
  eating.New = {"feeding/face_open", "feeding/face_munch"};
  eating.Character = rabbit;
  eating.Car = carrots;
  rabbit.With<HopWhenTapped>().eating = eating;
  kit::AddHint(frame.hud, "Drag a food to the rabbit's mouth");
}

}  // namespace kk::feeding
