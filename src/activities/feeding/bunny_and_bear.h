#pragma once

#include <functional>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/physics/contact.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

/// Bunny and bear: a food pops up between the two, and a swipe feeds it to one of them. Each thinks of
/// the food it wants.
namespace kk::feeding {

/// What the bunny and the bear want, given to each food as it comes.
inline constexpr char kBunnyWants[] = "PanCake";
inline constexpr char kBearWants[] = "MilkShake";

/// Brings the foods one at a time, takes one sideways swipe for each, and judges who was fed.
class RabbitNewGameController final : public Component {
 public:
  static inline Ref<RabbitNewGameController> Instance;
  /// Correct feeds since the last ad was offered, over the whole run of the app.
  static inline int& shownAd = PerRun(0);
  /// Every so many correct feeds, the ad countdown.
  static constexpr int kFeedsPerAd = 20;

  /// The foods, and the picture of each in the same order; a wish bubble shows one of the pictures.
  std::vector<Template> PancakeMilkshake;
  std::vector<Sprite> ItemsImages;
  /// Where the foods are made. It counts in pixels, as the places the foods fly to do.
  Ref<Node> ParentObj;
  /// Shaken by a wrong feed.
  Ref<Node> Parent;
  /// The food in play.
  Ref<Node> CurrentSpawnedObj;
  /// A swipe may be taken; off while a food is on its way.
  bool Move = true;
  /// A swipe was taken in this press.
  bool isMouseDown = false;
  std::vector<Sprite> HappyEmoji, SadEmoji;
  /// The face that the next emoji burst carries, drawn from one of the lists above.
  Sprite ParticlMaterial;
  /// A burst of the faces in ParticlMaterial.
  std::function<Template(Sprite)> Particles;
  /// The open mouths, shown while eating.
  Ref<Node> RabbitMouth, BearMouth;
  Template EatSmokeParticles;
  /// The puff where a new food pops up.
  Ref<Node> SpawnSmokeParticles;
  /// The wish bubbles' pictures.
  Ref<SpriteRenderer> BunnyIndication, BearIndication;
  /// Feeds; a new food.
  Ref<AudioSource> Audio, SecondaryAudio;
  AudioClip itemAppear, Swipe, RabbitEat, BearEat, WrongItem;
  /// Shows how to swipe, until the first press.
  Ref<Node> hand;
  /// The ad countdown.
  Ref<Node> panel;

  void Spawning();
  /// The food has reached a mouth: the next one comes.
  void MovingActivation();
  /// Whether the food in play shows the picture of that name.
  bool CheckCorrectEat(const std::string& hintSpriteName) const;
  void CorrectBearCollision();
  void WrongBearCollision();
  void CorrectRabbitCollision();
  void WrongRabbitCollision();
  /// Counts a correct feed, and brings the ad countdown on every twentieth.
  void ShowAdAfterEating();

 private:
  enum class Side { Bunny, Bear };

  void OnCreate() override;
  void OnStart() override { Start(FirstFood()); }
  void OnFrame() override;
  Routine FirstFood();
  /// Sends the food in play to one side, and judges the feed.
  void Feed(Side side);
  void Fed(Side side, bool correct);

  bool pressOnInterface_ = false;
};

/// Counts a correct feed toward the ad, opening `panel` on every twentieth; shared by the controller and
/// the tag receivers.
void CountFeedForAd(const Ref<Node>& panel);

/// At a mouth: whatever comes in opens the mouth, and the food in play shrinks away.
class RabbitMouthCollider final : public Component, public ContactListener {
  void OnTriggerEnter(const Contact& other) override;
};

class BearMouthCollider final : public Component, public ContactListener {
  void OnTriggerEnter(const Contact& other) override;
};

/// On an animal: judges whatever food comes in by its tag. An alternative to the judgement at the swipe,
/// for a scene that lets the foods fly into the animals instead.
class ObjCollisionRabbit final : public Component, public ContactListener {
 public:
  Ref<Node> panel;

 private:
  void OnTriggerEnter(const Contact& other) override;
};

class ObjCollisionCat final : public Component, public ContactListener {
 public:
  Ref<Node> panel;

 private:
  void OnTriggerEnter(const Contact& other) override;
};

}  // namespace kk::feeding
