/*
 * Drives the can press with a repeating timer and a chain of tweens. The timer puts a random can
 * on the belt and slides it to the end, where Done removes a child of the belt. Separately, a tap
 * on the button starts the head's cycle: OnFrame lowers it, DownNow raises it and TrueNow allows
 * the next press. The shared score sets the ride time and is only reset and read here.
 */
#include "toys/presses/can_press.h"

#include <string>

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/pick.h"
#include "engine/tween/tween.h"
#include "shell/shared_state.h"

namespace kk::presses {
namespace {

constexpr Seconds kFirstCan = 2.5s;
constexpr Seconds kEveryCan = 1.5s;
constexpr Seconds kLeaveAfter = 0.1s;
constexpr float kHeadDown = -1.58f;
constexpr float kHeadUp = -0.04f;
constexpr Seconds kStroke = 0.2s;
constexpr Seconds kHoldDown = 0.2s;

}  // namespace

std::optional<Seconds> RideTime(int score) {
  // The first matching bound wins, so a score of 5 still gives 5s and 6 gives 4s.
  if (score <= 5) return 5s;
  if (score <= 12) return 4s;
  if (score <= 18) return 3s;
  if (score <= 24) return 2s;
  if (score <= 1'000'000) return 1s;
  return std::nullopt;
}

void ASMRManager::OnStart() {
  Every(kFirstCan, kEveryCan, &ASMRManager::InstantiateCAn);
  shell::GameManager::Instance.Score = 0;
}

void ASMRManager::InstantiateCAn() {
  x = rng::Range(0, static_cast<int>(Can.size()));
  // The range check also covers an empty list, for which no index is valid.
  if (x >= static_cast<int>(Can.size()) || !Can[x] || !NewObj) return;
  Node& can = Spawn(Can[x], NewObj);
  newCan = can;
  // A belt runs at one speed: no easing in or out.
  if (const std::optional<Seconds> ride = RideTime(shell::GameManager::Instance.Score)) {
    tween::MoveX(can, kRideEnd, *ride).Ease(Ease::Linear).OnComplete(*this, &ASMRManager::Done);
  }
}

void ASMRManager::Done() {
  if (NewObj && NewObj->childCount() > 0) NewObj->child(0).Destroy(kLeaveAfter);
}

void ASMRManager::OnFrame() {
  if (TextCount) TextCount->SetText("Score: " + std::to_string(shell::GameManager::Instance.Score));
  if (!input::PointerDown()) return;
  const Hit hit = Pick(input::PointerPosition());
  if (!hit.Tagged("button")) return;
  if (Hand) Hand->SetActive(false);
  // The button gives under the finger whether or not the head is free to come down.
  tween::PunchScale(hit.node, Vec3(0.06f, -0.2f, 0), 0.25s);
  if (const Ref<AudioSource> clunk = hit.node->Get<AudioSource>()) clunk->Play();
  if (!Press || !Handle) return;
  // Cleared before the stroke, so for about 0.6s (0.2 down, 0.2 held, 0.2 up) further taps move
  // only the button.
  Press = false;
  if (slam) slam->Play();
  tween::MoveY(Handle, kHeadDown, kStroke).Ease(Ease::InQuad).OnComplete(*this, &ASMRManager::DownNow);
}

void ASMRManager::DownNow() {
  if (!Handle) return;
  tween::MoveY(Handle, kHeadUp, kStroke)
      .Delay(kHoldDown)
      .OnStart(*this,
               [this] {
                 if (lift) lift->Play();
               })
      .OnComplete(*this, &ASMRManager::TrueNow);
}

void ASMRManager::TrueNow() { Press = true; }

}  // namespace kk::presses
