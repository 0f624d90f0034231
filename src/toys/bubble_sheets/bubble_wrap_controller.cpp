#include "toys/bubble_sheets/bubble_wrap_controller.h"

#include "engine/input/input.h"
#include "engine/physics/pick.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "shell/shell.h"

namespace kk::bubble_sheets {
namespace {

constexpr Seconds kSlideTime = 0.5s;
constexpr Seconds kAdmireTime = 2s;
constexpr float kExitX = -30;

constexpr Seconds kPopTime = 0.15s;
constexpr float kPoppedScale = 1.2563f;

constexpr int kSheetsPerAd = 3;
constexpr int kSheetsPerAdWhenSwitchedOn = 2;

}  // namespace

void BubbleWrapController::OnFrame() {
  if (!canPop_ || shell::PausedForAd() || !input::PointerHeld()) return;
  if (const Hit hit = Pick(input::PointerPosition()); hit.Tagged(kBubbleTag)) Pop(*hit.node);
}

void BubbleWrapController::BubbleSelection(int bubbleId) {
  if (bubbleId < 0 || bubbleId >= std::ssize(bubbleShapesList)) return;
  Log("BubbleSelection_{}", bubbleId);
  shell::GameFirebaseEvent::BubbleSelect(bubbleId);
  shapeIndex_ = bubbleId;
  shapeChosen(bubbleId);
  ReplaceSheet();
}

void BubbleWrapController::SpawnNextSheet() {
  ReplaceSheet();
  counterText->SetText(++counterTextVal_);
  shell::GameFirebaseEvent::BubbleLevelStart(counterTextVal_);
}

void BubbleWrapController::ReplaceSheet() {
  if (currentSheet_) currentSheet_->DestroyNow();
  const int randomSheet = rng::Index(shape().bubblePrefab);
  currentSheet_ = Spawn(shape().bubblePrefab[randomSheet], bubbleSheetSpawnParent);
  bubblesLeft_ = shape().bubblePrefabCount[randomSheet];
  tween::MoveLocalX(currentSheet_, 0, kSlideTime)
      .Ease(Ease::OutBack)
      .OnComplete(*this, &BubbleWrapController::PopingActivation);
  sheetArrived();
}

void BubbleWrapController::Pop(Node& bubble) {
  bubble.Get<Collider>()->SetEnabled(false);
  bubble.Get<SpriteRenderer>()->SetSprite(shape().bubbleSprite);
  tween::Scale(bubble, kPoppedScale, kPopTime).Ease(Ease::Linear);
  shell::PlaySpawnedSound(Spawn(popParticles, bubble));
  shell::Vibrate();
  Log("BubbleCount");
  if (--bubblesLeft_ == 0) CompleteSheet();
}

void BubbleWrapController::CompleteSheet() {
  canPop_ = false;
  endParticles->Play();
  sheetCompleted();
  shell::GameFirebaseEvent::BubbleLevelComplete(counterTextVal_);
  tween::MoveLocalX(currentSheet_, kExitX, kSlideTime)
      .Ease(Ease::OutBack)
      .Delay(kAdmireTime)
      .OnComplete(*this, &BubbleWrapController::SpawnNextSheet);
  PaceAds();
}

// Without the remote switches, as in a scene opened on its own, no ad is asked for.
void BubbleWrapController::PaceAds() {
  ++totalCounter_;
  if (!shell::RemoteConfig::Instance) return;
  const int quota = shell::RemoteSwitches().bubbleWrapAd ? kSheetsPerAdWhenSwitchedOn : kSheetsPerAd;
  if (totalCounter_ < quota) return;
  totalCounter_ = 0;
  shell::OpenAdCountdown();
}

}  // namespace kk::bubble_sheets
