#include "activities/feeding/bunny_and_bear.h"

#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "services/ads/ads_manager.h"
#include "shell/ads/show_ad.h"
#include "shell/game_events.h"
#include "shell/gates.h"
#include "shell/haptics.h"
#include "shell/persistence.h"
#include "shell/sound/sound_switch.h"

namespace kk::feeding {
namespace {

constexpr Seconds kFirstFoodAfter = 0.5s;
constexpr Seconds kFlight = 0.5s;
constexpr Seconds kShrinkAfter = 0.3s;
constexpr Seconds kShrink = 0.5s;
constexpr Seconds kLingering = 1s;
/// Where a swiped food flies to, in the pixels of ParentObj: the two mouths.
constexpr Vec3 kToBear{240, 800, 0};
constexpr Vec3 kToBunny{-210, 720, 0};
/// Where each animal's faces burst out: by the mouth when it is glad, above the head when it is not.
constexpr Vec3 kBearGlad{2.6f, 1.5f, 2.288f};
constexpr Vec3 kBunnyGlad{-2.4f, 1.5f, 2.288f};
constexpr Vec3 kBearCross{2.6f, 3.5f, 2.288f};
constexpr Vec3 kBunnyCross{-2.4f, 3.5f, 2.288f};
constexpr Vec3 kBearSmoke{1.8f, 2.1f, 0};
constexpr Vec3 kBunnySmoke{-1.8f, 2.1f, 0};

void PlayIfSoundOn(const Ref<AudioSource>& source, const AudioClip& clip) {
  if (source && shell::SoundOn()) source->Play(clip);
}

void Show(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

/// The shared part of a feed's outcome: the pulse, the sound and the burst of faces.
void React(RabbitNewGameController& game, const AudioClip& clip, bool glad, Vec3 facesAt) {
  shell::Vibrate();
  PlayIfSoundOn(game.Audio, clip);
  const std::vector<Sprite>& faces = glad ? game.HappyEmoji : game.SadEmoji;
  if (!faces.empty()) game.ParticlMaterial = rng::Pick(faces);
  if (game.Particles) Spawn(game.Particles(game.ParticlMaterial), facesAt).Destroy(kLingering);
}

void Smoke(const RabbitNewGameController& game, Vec3 at) {
  if (game.EatSmokeParticles) Spawn(game.EatSmokeParticles, at).Destroy(kLingering);
}

void ShakeParent(const RabbitNewGameController& game) {
  if (!game.Parent) return;
  tween::ShakeScale(game.Parent, {0, 0.2f, 0}, 0.2s, {.vibrations = 2}).Ease(Ease::OutSine);
}

/// The food in play goes into the mouth.
void ShrinkFoodInPlay() {
  const Ref<RabbitNewGameController> game = RabbitNewGameController::Instance;
  if (game && game->CurrentSpawnedObj) tween::Scale(game->CurrentSpawnedObj, 0, kShrink).Ease(Ease::Linear);
}

/// A tag receiver's judgement: who it is, what it wants, and where its faces and smoke go.
struct Receiver {
  const char* wants;
  Ref<Node> RabbitNewGameController::*mouth;
  AudioClip RabbitNewGameController::*eats;
  Vec3 glad, cross, smoke;
};

void Receive(const Receiver& animal, const Contact& other, const Ref<Node>& panel) {
  const Ref<RabbitNewGameController> game = RabbitNewGameController::Instance;
  if (!game || !other.node) return;
  if (other.node->tag() == animal.wants) {
    React(*game, (*game).*animal.eats, true, animal.glad);
    CountFeedForAd(panel);
  } else {
    React(*game, game->WrongItem, false, animal.cross);
    ShakeParent(*game);
  }
  if (game->CurrentSpawnedObj) game->CurrentSpawnedObj->Destroy(kLingering);
  Show((*game).*animal.mouth, false);
  Smoke(*game, animal.smoke);
  Show(game->SpawnSmokeParticles, false);
}

}  // namespace

void CountFeedForAd(const Ref<Node>& panel) {
  if (++RabbitNewGameController::shownAd < RabbitNewGameController::kFeedsPerAd) return;
  if (AdsManager::Instance) {
    if (AdsManager::Instance->CheckInterstitialIsAvailable()) {
      Show(panel, true);
    } else {
      shell::GameFirebaseEvent::AdFailedToShow();
    }
  }
  RabbitNewGameController::shownAd = 0;
}

void RabbitNewGameController::OnCreate() { shell::RegisterFirst(Instance, *this); }

Routine RabbitNewGameController::FirstFood() {
  co_await Wait(kFirstFoodAfter);
  Spawning();
}

void RabbitNewGameController::Spawning() {
  const int count = static_cast<int>(PancakeMilkshake.size());
  if (count < 2 || std::ssize(ItemsImages) < count) {
    Log("Bunny and bear need two foods or more, each with its picture");
    return;
  }
  const int a = rng::Range(0, count);
  Node& food = Spawn(PancakeMilkshake[a], ParentObj);
  CurrentSpawnedObj = food;
  int b = a;
  while (b == a) b = rng::Range(0, count);

  // Exactly one of the two thinks of the food in play; the other of some other food.
  const bool forTheBear = rng::Chance(0.5f);
  food.SetTag(forTheBear ? kBearWants : kBunnyWants);
  if (BearIndication) BearIndication->SetSprite(ItemsImages[forTheBear ? a : b]);
  if (BunnyIndication) BunnyIndication->SetSprite(ItemsImages[forTheBear ? b : a]);

  // Shown again, so that every new food has its puff, whatever the last feed did with it.
  Show(SpawnSmokeParticles, false);
  Show(SpawnSmokeParticles, true);
  if (SecondaryAudio) SecondaryAudio->clip = itemAppear;
  if (SecondaryAudio && shell::SoundOn()) SecondaryAudio->Play();
}

void RabbitNewGameController::OnFrame() {
  // A press lifted during the countdown ends too, or the first swipe after the ad would be lost.
  if (shell::PausedForAd()) {
    if (input::PointerUp()) isMouseDown = false;
    return;
  }
  // A press on a button of the top bar is no swipe, however the finger wanders.
  if (input::PointerDown()) pressOnInterface_ = shell::IsPointerOverUIObject();
  if (input::PointerHeld() && !pressOnInterface_) {
    if (!Move) return;
    Show(hand, false);
    if (!isMouseDown) {
      const float sideways = input::MouseX();
      if (sideways > 0) Feed(Side::Bear);
      if (sideways < 0) Feed(Side::Bunny);
    }
  }
  if (input::PointerUp()) isMouseDown = false;
}

void RabbitNewGameController::Feed(Side side) {
  // With no food in play there is nothing to send, and nothing would bring the next.
  if (!CurrentSpawnedObj) return;
  const bool bear = side == Side::Bear;
  Move = false;
  isMouseDown = true;
  PlayIfSoundOn(Audio, Swipe);
  if (bear) {
    Log("MoveBear");
  } else {
    Log("MoveRabbit");
  }

  const Ref<Node> mouth = bear ? BearMouth : RabbitMouth;
  tween::MoveLocal(CurrentSpawnedObj, bear ? kToBear : kToBunny, kFlight)
      .Ease(Ease::Linear)
      .OnStart(*this, [mouth] { Show(mouth, true); })
      .OnComplete(*this, &RabbitNewGameController::MovingActivation);
  tween::Scale(CurrentSpawnedObj, 0, kShrink).Delay(kShrinkAfter).OnComplete(*this, [mouth] {
    Show(mouth, false);
  });

  const Ref<SpriteRenderer> bubble = bear ? BearIndication : BunnyIndication;
  const bool correct = bubble && bubble->sprite() && CheckCorrectEat(bubble->sprite().name());
  if (bear && correct) {
    Log("Correct by bear!!!");
    CorrectBearCollision();
  } else if (bear) {
    Log("Wrong by bear!!!");
    WrongBearCollision();
  } else if (correct) {
    Log("Correct by bunny!!!");
    CorrectRabbitCollision();
  } else {
    Log("Wrong by bunny!!!");
    WrongRabbitCollision();
  }
  if (correct) ShowAdAfterEating();
}

void RabbitNewGameController::MovingActivation() {
  Spawning();
  Move = true;
}

bool RabbitNewGameController::CheckCorrectEat(const std::string& hintSpriteName) const {
  if (!CurrentSpawnedObj) return false;
  const Ref<SpriteRenderer> image = CurrentSpawnedObj->Get<SpriteRenderer>();
  return image && image->sprite() && image->sprite().name() == hintSpriteName;
}

void RabbitNewGameController::Fed(Side side, bool correct) {
  const bool bear = side == Side::Bear;
  if (correct) {
    React(*this, bear ? BearEat : RabbitEat, true, bear ? kBearGlad : kBunnyGlad);
    Smoke(*this, bear ? kBearSmoke : kBunnySmoke);
    Show(SpawnSmokeParticles, false);
  } else {
    React(*this, WrongItem, false, bear ? kBearCross : kBunnyCross);
    ShakeParent(*this);
  }
  // A food that was turned down has shrunk to nothing by then, and would only be left lying about.
  if (CurrentSpawnedObj) CurrentSpawnedObj->Destroy(kLingering);
}

void RabbitNewGameController::CorrectBearCollision() { Fed(Side::Bear, true); }
void RabbitNewGameController::WrongBearCollision() { Fed(Side::Bear, false); }
void RabbitNewGameController::CorrectRabbitCollision() { Fed(Side::Bunny, true); }
void RabbitNewGameController::WrongRabbitCollision() { Fed(Side::Bunny, false); }

void RabbitNewGameController::ShowAdAfterEating() { CountFeedForAd(panel); }

void RabbitMouthCollider::OnTriggerEnter(const Contact& /*other*/) {
  if (const Ref<RabbitNewGameController> game = RabbitNewGameController::Instance) {
    Show(game->RabbitMouth, true);
    ShrinkFoodInPlay();
  }
}

void BearMouthCollider::OnTriggerEnter(const Contact& /*other*/) {
  const Ref<RabbitNewGameController> game = RabbitNewGameController::Instance;
  if (!game || !game->CurrentSpawnedObj) return;
  Show(game->BearMouth, true);
  ShrinkFoodInPlay();
}

void ObjCollisionRabbit::OnTriggerEnter(const Contact& other) {
  Receive({kBunnyWants, &RabbitNewGameController::RabbitMouth, &RabbitNewGameController::RabbitEat,
           kBunnyGlad, kBunnyCross, kBunnySmoke},
          other, panel);
}

void ObjCollisionCat::OnTriggerEnter(const Contact& other) {
  Receive({kBearWants, &RabbitNewGameController::BearMouth, &RabbitNewGameController::BearEat, kBearGlad,
           kBearCross, kBearSmoke},
          other, panel);
}

}  // namespace kk::feeding
