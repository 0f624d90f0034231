/*
 * Sends bulbs down the interface and balloons up the scene on a timer, and lists those still under
 * way. Each stream's coroutine spawns one object per round and starts its glide, whose end goes
 * through DestroyGb to EndTrip, which unlists and destroys the object. A pressed bulb leaves by
 * another path: OnDetect stops its tweens, shows it broken and starts a new fall that destroys the
 * node itself, so its list entry is left for a later EndTrip to clear. BulbGame keeps no timer or
 * list and places one bulb per call.
 */
#include "toys/spawn_tap/streams.h"

#include <algorithm>

#include "engine/tween/tween.h"
#include "engine/ui/box.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "shell/shell.h"
#include "toys/spawn_tap/holders.h"

namespace kk::spawn_tap {
namespace {

constexpr int kFallsPerSpeedUp = 10;
constexpr float kSpeedUp = 0.2f;
constexpr float kFastestFall = 2;
constexpr Seconds kTumble = 0.2s;
constexpr Seconds kShrinkTime = 0.5s;
constexpr float kBrokenScale = 0.8f;
constexpr Seconds kBrokenFall = 2s;

constexpr float kBalloonLeft = -2.55f;
constexpr float kBalloonRight = 2.23f;
constexpr float kBalloonStart = -12.38f;
constexpr float kBalloonEnd = 9;
constexpr float kBalloonGap = 0.2f;

// A trip's end clears its own object, and whatever older entries a tap has already taken away. Taking
// strictly the oldest entry would strand the object that arrived whenever a tapped one was ahead of it.
void EndTrip(std::vector<Ref<Node>>& live, Node& arrived) {
  std::erase_if(live, [&](const Ref<Node>& entry) { return !entry || entry.get() == &arrived; });
  arrived.Destroy();
}

}  // namespace

Routine BulbNewController::Stream() {
  for (;;) {
    co_await Wait(kSpawnHalfPeriod);
    Spawning();
    co_await Wait(kSpawnHalfPeriod);
  }
}

void BulbNewController::Spawning() {
  posx = randomNumber = rng::Range(-361, 361);
  Node& bulb = Spawn(Bulb, BulbParent);
  CurrentBulb = bulb;
  ui::Box::Of(bulb).SetAnchoredPosition({static_cast<float>(posx), kBulbTop});
  // The time is read here, once per bulb, so a later speed-up leaves bulbs already falling at
  // their old pace.
  tween::MoveAnchoredY(ui::Box::Of(bulb), kBulbBottom, Seconds(BulbMoveTimer))
      .Ease(Ease::Linear)
      .OnComplete(*this, [this, arrived = Ref<Node>(bulb)] {
        if (arrived) DestroyGb(*arrived);
      });
  tween::RotateLocal(bulb, {0, 0, static_cast<float>(rng::Range(-120, 1))}, kTumble).Ease(Ease::Linear);
  AllBulbs.emplace_back(bulb);

  // The tenth bulb still falls at the old speed; the next one is faster. From 3 s, fifty bulbs
  // bring the time down to about 2 s. The limit is tested before the step, so 2.1 would still drop
  // to 1.9.
  if (++BulbTimeReductionCount == kFallsPerSpeedUp) {
    BulbTimeReductionCount = 0;
    if (BulbMoveTimer >= kFastestFall) BulbMoveTimer -= kSpeedUp;
  }
}

void BulbNewController::DestroyGb(Node& arrived) { EndTrip(AllBulbs, arrived); }

void BulbDetection::OnDetect() {
  shell::Vibrate();
  if (const Ref<BulbNewController> controller = BulbNewController::Instance;
      controller && controller->Audio) {
    controller->Audio->Play(controller->Shatter);
  }

  Node& bulb = node();
  // The parts are found by position, so the template's children must keep their order: whole bulb,
  // glass, shards.
  bulb.child(2).SetActive(true);
  bulb.child(0).SetActive(false);
  if (const Ref<BulbNewController> controller = BulbNewController::Instance;
      controller && controller->FuseBulbs.size() >= 2) {
    const Sprite& broken = controller->FuseBulbs[rng::Range(0, 2)];
    auto& glass = *bulb.child(1).Get<ui::Image>();
    glass.SetSprite(broken);
    // The broken picture may differ in size from the whole one, so the box takes its pixel size to
    // avoid stretching it.
    glass.box().SetSize(broken.pixelSize());
  }
  bulb.child(1).child(0).SetActive(false);

  // The tumble and the fall both belong to the bulb's own tweens; its box carries the fall.
  tween::Kill(bulb);
  // Must come before the new fall starts, or the old one would go on moving the same height.
  tween::Kill(ui::Box::Of(bulb));
  tween::Scale(bulb, kBrokenScale, kShrinkTime);
  // Takes 2 s from wherever the bulb was caught, so one pressed lower down falls more slowly.
  tween::MoveAnchoredY(ui::Box::Of(bulb), kBulbBottom, kBrokenFall)
      .OnComplete(*this, &BulbDetection::DestroyObj);

  // With its trigger gone, a bulb already breaking cannot be pressed again and have its fall
  // restarted.
  if (const Ref<ui::PointerEvents> trigger = bulb.Get<ui::PointerEvents>()) trigger->Destroy();
}

void BulbGame::OnStart() {
  shell::GameManager::Instance.Score = 0;
  shell::GameManager::Instance.bubbleBrusted = 0;
}

void BulbGame::New() {
  constexpr int kKinds = 5;
  // The pick below needs all five kinds; with fewer, the call does nothing.
  if (static_cast<int>(Player.size()) < kKinds) return;
  const Vec3 at(rng::Range(-2.5f, 2.5f), rng::Range(-3.4f, 3.4f), 0);
  Node& bulb = Spawn(Player[rng::Range(0, kKinds)], at);
  if (bulb.GetInChildren<AudioSource>()) shell::PlaySpawnedSound(bulb);
}

void GameManagerBallon::OnStart() {
  // Where the holder only keeps a score it has nothing to send up.
  if (!balloons.empty()) Start(Stream());
}

Routine GameManagerBallon::Stream() {
  for (;;) {
    co_await Wait(kSpawnHalfPeriod);
    Spawning();
    co_await Wait(kSpawnHalfPeriod);
  }
}

void GameManagerBallon::Spawning() {
  if (balloons.empty()) return;
  float x = 0;
  do {
    x = rng::Range(kBalloonLeft, kBalloonRight);
  } while (previousPos == x - kBalloonGap || previousPos == x + kBalloonGap);
  posx = randomNumber = x;
  previousPos = x;

  Node& balloon = Spawn(balloons[rng::Range(0, static_cast<int>(balloons.size()))], BalloonParent);
  CurrentBalloon = balloon;
  // Set before the tween is made, so that the climb starts below the screen, at -12.38, and not
  // where the spawn put the balloon.
  balloon.SetLocalPosition({posx, kBalloonStart, 0});
  tween::MoveLocalY(balloon, kBalloonEnd, Seconds(BalloonsMoveTimer))
      .Ease(Ease::Linear)
      .OnComplete(*this, [this, arrived = Ref<Node>(balloon)] {
        if (arrived) DestroyGb(*arrived);
      });
  AllBulloons.emplace_back(balloon);
}

void GameManagerBallon::DestroyGb(Node& arrived) { EndTrip(AllBulloons, arrived); }

}  // namespace kk::spawn_tap
