/*
 * Turns taps on teeth into pushes: a tooth sinks and clicks, and the push whose running number
 * matches the one drawn at the start springs the jaw.
 */
#include "toys/presses/shark_teeth.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/pick.h"
#include "engine/physics2d/collider.h"
#include "engine/tween/tween.h"

namespace kk::presses {
namespace {

constexpr float kReach = 100;
constexpr float kPushIn = 0.03f;
constexpr Seconds kPush = 0.2s;

}  // namespace

void SharkController::OnStart() {
  // The upper bound is left out, so seven teeth give 1 to 6.
  trigger = rng::Range(1, toothNumbers);
  Log("{}random", trigger);
}

void SharkController::OnFrame() {
  if (!input::PointerUp()) return;
  const Hit hit = Pick(input::PointerPosition(), kReach);
  if (!hit.Tagged("tooth")) return;
  Node& tooth = *hit.node;
  tween::MoveLocalY(tooth, tooth.localPosition().y - kPushIn, kPush);
  // Without its collider a pushed tooth can't be picked and counted twice.
  if (const Ref<BoxCollider2D> box = tooth.Get<BoxCollider2D>()) box->SetEnabled(false);
  if (click) click->Play();
  ++count;
  if (count == trigger && head) head->SetTrigger("fell");
}

}  // namespace kk::presses
