/*
 * Runs two fish toys that share one swimming animation. In the tank, a held finger over a fish
 * leads to Startle, which keeps that fish's start in startPosition and calls SpawnFish, where the
 * newcomer reads its height back. In the tapping toy, tweens carry a fish round between SwimIn and
 * SwimOut, and every tap counts into the one GameManager score. FishSwim is told nothing by
 * either: it measures how far its node has moved and beats the tail to match.
 */
#include "toys/aquarium/aquarium.h"

#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "engine/gesture/selectable.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "shell/behaviours/toy_pieces.h"
#include "shell/shell.h"

namespace kk::aquarium {
namespace {

// One more than kLastLane, so the sixth fish has no lane and takes startPosition.y, which starts
// at 0.
constexpr int kTankFull = 6;
constexpr int kLastLane = 5;
constexpr float kOffStage = 8;
constexpr float kDashSpeed = 8;

Vec3 FacingLeft() { return {0, -180, 0}; }

}  // namespace

void AquariumManager::SpawnFish() {
  if (Fish.empty()) return;
  // The first call fills the tank; after that there is one fish a call, in the lane of the one that left.
  do {
    Node& fish = Spawn(Fish[rng::Range(0, static_cast<int>(Fish.size()))]);
    const int side = rng::Range(0, 2);
    // Counting comes before use: the first call makes fish 1 to 6, and the next raises the index
    // to 7 and leaves after one pass.
    ++fishPointIndex;
    const bool lane = fishPointIndex <= kLastLane &&
                      fishPointIndex < static_cast<int>(FishSpawnPoints.size()) &&
                      FishSpawnPoints[fishPointIndex];
    const float y = lane ? FishSpawnPoints[fishPointIndex]->localPosition().y : startPosition.y;
    lastPosY = y;
    auto& move = fish.With<shell::FishMove>();
    move.current = fish;
    if (side == 1) {
      fish.SetLocalEulerAngles(FacingLeft());
      fish.SetLocalPosition({kOffStage, y, 0});
      move.endValue = {rng::Range(0.6f, 1.6f), y, 0};
    } else {
      fish.SetLocalPosition({-kOffStage, y, 0});
      move.endValue = {rng::Range(-1.5f, -0.45f), y, 0};
    }
  } while (fishPointIndex < kTankFull);
}

void AquariumManager::OnFrame() {
  if (shell::PausedForAd() || !input::PointerHeld()) return;
  // A finger dragged across the tank startles every fish it passes.
  if (const Hit hit = Pick(input::PointerPosition()); hit.Tagged("Player")) Startle(hit);
}

void AquariumManager::Startle(const Hit& hit) {
  const Ref<Node> fish = hit.node->parent();
  if (!fish) return;
  const Ref<shell::FishMove> move = fish->Get<shell::FishMove>();
  if (!move) return;
  fish->With<shell::DestroyFish>();
  // The finger may still be down, so without this the next frame could catch the same fish again
  // and spawn another newcomer.
  hit.collider->SetEnabled(false);
  move->endTime = kDashSpeed;

  // It turns about only from either of the two ways it swims in; caught in any other pose it just hurries on.
  const float facing = fish->localEulerAngles().y;
  if (facing == 180) {
    fish->SetLocalEulerAngles({0, 0, 0});
    move->endValue = move->GetStartPosition();
  } else if (facing == 0) {
    fish->SetLocalEulerAngles({0, 180, 0});
    move->endValue = move->GetStartPosition();
  }

  if (Particles) {
    Particles->SetPosition(hit.point);
    if (const Ref<ParticleSystem> splash = Particles->Get<ParticleSystem>()) splash->Play();
    if (const Ref<AudioSource> sound = Particles->Get<AudioSource>()) sound->Play();
  }
  if (TapSound) {
    if (const Ref<AudioSource> tap = TapSound->Get<AudioSource>(); tap && !tap->playing()) tap->Play();
  }
  shell::Vibrate();

  // This must come before SpawnFish, which takes the height from here once the lanes are used up.
  startPosition = move->GetStartPosition();
  SpawnFish();
}

void AquariumFoodMovement::OnFrame() {
  if (shell::PausedForAd() || !Food) return;
  const Ref<Selectable> shaker = Food->Get<Selectable>();
  // The checks below start the shaker once rather than on every frame. Sliding off it stops
  // nothing; that waits for the release.
  if (input::PointerHeld()) {
    if (Pick(input::PointerPosition()).Tagged("1")) {
      if (shaker && !shaker->selected()) shaker->Select();
      if (FoodParticles && !FoodParticles->emitting()) FoodParticles->Play();
      if (foodAudio && !foodAudio->playing()) foodAudio->Play();
    }
  }
  if (input::PointerUp()) {
    if (FoodParticles) FoodParticles->Stop();
    if (foodAudio) foodAudio->Stop();
    if (shaker) shaker->Deselect();
  }
}

void FishController::OnStart() {
  SwimIn();
  shell::GameManager::Instance.Score = 0;
}

void FishController::SwimIn() {
  constexpr Seconds kGlide = 2s;
  delayTime = rng::Range(1.f, 4.f);
  // Clears any move still running or waiting, so that two tweens never pull the fish's x at once.
  tween::Kill(node());
  tween::MoveX(node(), sp, kGlide).Delay(Seconds(delayTime));
  const Vec3 scale = node().localScale();
  node().SetLocalScale({1, scale.y, scale.z});
}

void FishController::SwimOut() {
  constexpr Seconds kDash = 1s;
  tween::Kill(node());
  tween::MoveX(node(), fp, kDash).OnComplete(*this, &FishController::SwimIn);
  const Vec3 scale = node().localScale();
  node().SetLocalScale({-1, scale.y, scale.z});
}

void FishController::OnPress() {
  shell::Vibrate();
  ++shell::GameManager::Instance.Score;
  SwimOut();
  if (Wat) {
    if (const Ref<AudioSource> swish = Wat->Get<AudioSource>()) swish->Play();
  }
}

void FishController::OnFrame() {
  if (TextCount) TextCount->SetText(fmt::format("Score: {}", shell::GameManager::Instance.Score));
}

void FishSwim::OnStart() {
  last_ = node().position();
  phase_ = rng::Range(0.f, 2 * std::numbers::pi_v<float>);
  beat_ = restingBeat;
}

void FishSwim::OnFrame() {
  constexpr float kDashSpeed = 8;
  constexpr float kTailSwing = 16;
  constexpr float kSwayDepth = 0.05f;
  constexpr float kCatchUp = 4;
  const float dt = timing::Delta();
  // Without this, a frame of no length would divide by zero in the speed.
  if (dt <= 0) return;
  const Vec3 at = node().position();
  const float speed = glm::length(at - last_) / dt;
  last_ = at;
  // The beat eases towards what the speed asks, so a fish that stops slows its tail rather than freezing it.
  const float wanted = restingBeat + (fastestBeat - restingBeat) * std::min(speed / kDashSpeed, 1.f);
  // At 4 units a second with the default beats, wanted is 1.4 + 4.6 * 0.5 = 3.7. A frame of 0.02 s
  // closes 8% of the gap, and the cap at 1 keeps a long frame from overshooting.
  beat_ += (wanted - beat_) * std::min(1.f, kCatchUp * dt);
  // The phase wraps at 4 pi, not 2 pi, because the body sways on half of it: a wrap at 2 pi would
  // flip the sign of that sine and make the body jump.
  phase_ = std::fmod(phase_ + 2 * std::numbers::pi_v<float> * beat_ * dt, 4 * std::numbers::pi_v<float>);
  const float swing = std::sin(phase_);
  if (Tail) Tail->SetLocalEulerAngles({0, 0, kTailSwing * (0.7f + 0.3f * beat_ / fastestBeat) * swing});
  if (Body) {
    Body->SetLocalPosition({0, kSwayDepth * std::sin(phase_ / 2), 0});
    Body->SetLocalEulerAngles({0, 0, -3 * swing});
  }
}

}  // namespace kk::aquarium
