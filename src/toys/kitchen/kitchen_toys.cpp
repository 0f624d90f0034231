/*
 * Runs the fruit toy's picker and Restart button, and the tap with its hands and water. The tap's
 * handle starts and stops the water and sets CanMoveHand, which FollowMouse1 and StreamSplash read
 * each frame through HandleController::Instance. RestartWhenEmpty instead watches the seeds'
 * colliders and starts a delayed routine once.
 */
#include "toys/kitchen/kitchen_toys.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "shell/haptics.h"
#include "shell/persistence.h"

namespace kk::kitchen {
namespace {

/// A seed jumps for a second; the button waits for the last to land.
constexpr Seconds kLastSeedLands = 1.1s;

constexpr Seconds kHandleTurn = 0.5s;
constexpr Vec3 kHandleShut{0, 0, 0};
constexpr Vec3 kHandleOpen{0, 0, 90};
/// Where a lifted finger leaves the hands: this far to the right, out of the stream.
constexpr float kHandsStepAside = 10;

// An enabled collider marks a seed as still in place. A group without children, or whose seeds
// have no enabled collider, counts as empty.
bool HasSeedLeft(const Node& group) {
  for (const Node& seed : group.children()) {
    if (const Ref<Collider> collider = seed.Get<Collider>(); collider && collider->enabled()) return true;
  }
  return false;
}

}  // namespace

void SelectFruit::SelectSeeds(int item) {
  if (Button) Button->SetActive(false);
  ItemsList.at(item)->SetActive(true);
}

void RestartWhenEmpty::OnFrame() {
  if (offered_) return;
  for (const Ref<Node>& group : seedGroups) {
    // A hidden group is passed over, so nothing is offered before a fruit is chosen.
    if (group && group->activeSelf() && !HasSeedLeft(*group)) {
      // Set before the routine starts, or each frame of its 1.1 second wait would start another.
      offered_ = true;
      Start(Offer());
      return;
    }
  }
}

Routine RestartWhenEmpty::Offer() {
  co_await Wait(kLastSeedLands);
  if (!restart) co_return;
  // Shrunk before it is activated, so that it does not show at full size before the tween.
  restart->SetLocalScale(Vec3(0.6f));
  restart->SetActive(true);
  tween::Scale(restart, 1, 0.35s).Ease(Ease::OutBack);
  if (doneSound) doneSound->Play();
}

void HandleController::OnCreate() { shell::RegisterFirst(Instance, *this); }

void HandleController::OnPress() {
  if (HandleHand) HandleHand->SetActive(false);
  shell::Vibrate();
  if (TapSound) TapSound->Play();
  if (HandleOpen) {
    // HandleOpen flips at the press, but CanMoveHand and the water change only when the
    // half-second turn completes. While the handle closes, the water therefore still runs.
    HandleOpen = false;
    tween::RotateLocal(node(), kHandleShut, kHandleTurn)
        .Ease(Ease::Linear)
        .OnComplete(*this, &HandleController::WaterDeActive);
  } else {
    HandleOpen = true;
    tween::RotateLocal(node(), kHandleOpen, kHandleTurn)
        .Ease(Ease::Linear)
        .OnComplete(*this, &HandleController::WaterActive);
  }
}

void HandleController::WaterActive() {
  if (waterParticles) waterParticles->Play();
  if (WaterSound) WaterSound->Play();
  CanMoveHand = true;
}

void HandleController::WaterDeActive() {
  CanMoveHand = false;
  if (waterParticles) waterParticles->Stop();
  if (WaterSound) WaterSound->Stop();
}

// The follow is a share of the way per frame, so its speed goes with the frame rate, which is fixed.
void FollowMouse1::OnFrame() {
  const Ref<HandleController> tap = HandleController::Instance;
  if (!tap || !tap->CanMoveHand) return;
  if (Hand) Hand->SetActive(true);
  if (input::PointerHeld()) {
    shell::LightVibrate();
    if (const Ref<Camera> camera = Camera::Main())
      mousePosition = camera->ScreenToWorld(input::PointerPosition());
    // A share above 1 would overshoot the finger. At 0.5, hands at x = 0 with the finger held at 8
    // go to 4, 6, then 7.
    const float share = std::clamp(moveSpeed, 0.f, 1.f);
    const Vec3 at = node().position();
    node().SetPosition({at.x + (mousePosition.x - at.x) * share, at.y + (mousePosition.y - at.y) * share, 0});
    if (Hand) {
      // The hint is made transparent rather than inactive, because the SetActive above switches it
      // on again in every frame that the water runs.
      if (const Ref<SpriteRenderer> sprite = Hand->Get<SpriteRenderer>()) sprite->SetColor(Color(0, 0, 0, 0));
    }
  }
  if (input::PointerUp()) node().SetPosition(node().position() + Vec3(kHandsStepAside, 0, 0));
}

void StreamSplash::OnFrame() {
  const Ref<HandleController> tap = HandleController::Instance;
  bool wet = false;
  if (hands && tap && tap->CanMoveHand) {
    const Vec3 at = hands->position();
    const float top = at.y + handsTop;
    wet = std::abs(at.x - streamX) < reach && top < spoutY && top > floorY;
    // The water breaks where the stream meets the fingertips, and none of it goes on through the hands.
    if (wet && spray) spray->node().SetPosition({streamX, top, 0});
    if (wet && stream) {
      for (Particle& drop : stream->particles()) {
        if (drop.position.y < top) drop.age = drop.lifetime;
      }
    }
  }
  // Only a change starts or stops the spray and sound, so they are not restarted each frame.
  // Shutting the tap clears wet too, and ends them here.
  if (wet == wet_) return;
  wet_ = wet;
  if (wet) {
    if (spray) spray->Play();
    if (sound) sound->Play();
  } else {
    if (spray) spray->Stop();
    if (sound) sound->Stop();
  }
}

}  // namespace kk::kitchen
