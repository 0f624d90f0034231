#include "shell/toy_holders.h"

#include <algorithm>

#include "engine/device/device.h"
#include "engine/gesture/selectable.h"
#include "engine/input/input.h"
#include "engine/physics/pick.h"
#include "engine/physics3d/body.h"
#include "engine/physics3d/physics3d.h"
#include "engine/tween/tween.h"
#include "shell/haptics.h"
#include "shell/persistence.h"
#include "shell/shared_state.h"

namespace kk::shell {
namespace {

constexpr float kGravity = 9.8f;
constexpr float kTiny = 0.00001f;

constexpr Vec3 kSeedsLandAt{0, -10, 0};
constexpr float kSeedJumpHeight = 5;
constexpr Seconds kSeedJumpTime = 1s;

void SetFree(Node& ball, bool free) {
  if (const Ref<Body3D> body = ball.Get<Body3D>()) {
    body->gravityScale = free ? 1.f : 0.f;
    body->kinematic = !free;
  }
}

}  // namespace

Vec3 TiltGravity() {
  // Only the way the phone tips counts, never how far.
  const Vec2 tilt(input::Acceleration());
  const float length = glm::length(tilt);
  return length > kTiny ? Vec3(tilt / length * kGravity, 0) : Vec3(0);
}

void GameManagerFreeBall::GravityActivation(Node& ball) { SetFree(ball, true); }
void GameManagerFreeBall::GravityDeActivation(Node& ball) { SetFree(ball, false); }

void GameManagerFreeBall::OnCreate() {
  shell::RegisterFirst(instance, *this);
  device::SetGyroscope(true);
}

void GameManagerFreeBall::OnEnable() { gravityBefore_ = physics3d::gravity(); }

// Gravity and the gyroscope belong to this scene only: the next game finds them as they were.
void GameManagerFreeBall::OnDisable() { physics3d::SetGravity(gravityBefore_); }
void GameManagerFreeBall::OnDestroy() { device::SetGyroscope(false); }

void GameManagerFreeBall::OnFrame() {
  physics3d::SetGravity(TiltGravity());

  if (input::Touches().empty()) return;
  touchesOld = touchList;
  touchList.clear();
  // The fingers that land take their balls first; then a finger that lifts in the same frame lets every ball
  // go, those just taken too.
  for (const Touch& touch : input::Touches()) {
    // Each finger looks under itself, not under the first one, so that a second finger takes a ball of its
    // own.
    if (!touch.began()) continue;
    if (const Hit hit = Pick(touch.position); hit.Tagged("Player")) Grab(*hit.node, touch.id);
  }
  // A pause cancels the fingers, and must not leave a ball hanging.
  if (std::ranges::any_of(input::Touches(), [](const Touch& touch) { return touch.lifted(); })) LetGo();
}

void GameManagerFreeBall::Grab(Node& ball, int finger) {
  Selectedballs.emplace_back(ball);
  // Selected with its finger, the ball follows that finger rather than the first one.
  if (const Ref<Selectable> selectable = ball.Get<Selectable>()) selectable->Select(finger);
  GravityDeActivation(ball);
}

void GameManagerFreeBall::LetGo() {
  for (const Ref<Node>& ball : std::exchange(Selectedballs, {})) {
    if (!ball) continue;
    if (const Ref<Selectable> selectable = ball->Get<Selectable>()) selectable->Deselect();
    GravityActivation(*ball);
  }
}

void GameManagerSeeds::OnButtonSelect(Ref<Node> Gb) {
  if (ButtonsPanel) ButtonsPanel->SetActive(false);
  if (Gb) Gb->SetActive(true);
}

void GameManagerSeeds::FruitsActivation(int i) {
  Fruits.at(i)->SetActive(true);
  Seeds.at(i)->SetActive(true);
}

void GameManagerSeeds::RestartActivity() { scenes::Reload(); }

// No gate holds the seeds back, and every finger looks under the pointer, which is the first finger: once
// a seed has gone, the next finger's look finds what lay behind it.
void GameManagerSeeds::OnFrame() {
  if (input::Touches().empty()) return;
  touchesOld = touchList;
  touchList.clear();
  for (const Touch& touch : input::Touches()) {
    if (touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Moved) continue;
    // A seed switched off in this frame may not have left the physics yet.
    const Hit hit =
        PickWhere(input::PointerPosition(), [](const Collider& collider) { return collider.running(); });
    if (!hit.Tagged("Seed")) continue;
    hit.collider->SetEnabled(false);
    Vibrate();
    ++GameManager::Instance.Bean;
    tween::Jump(hit.node, kSeedsLandAt, kSeedJumpHeight, 1, kSeedJumpTime);
    if (SeedJumpOut) SeedJumpOut->Play();
  }
}

}  // namespace kk::shell
