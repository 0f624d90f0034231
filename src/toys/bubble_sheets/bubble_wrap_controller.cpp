/*
 * Brings in bubble sheets one after another and counts the pops on each. SlideIn spawns a sheet,
 * OnFrame finds the bubble under the finger, and Pop counts it until CompleteSheet sends the sheet
 * away; the end of that slide calls SpawnNextSheet. randomSheet indexes both BubbleSheets and
 * BubbleCount, so the two lists must keep the same order and length. BubbleSelection swaps both
 * for those of another shape.
 */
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
constexpr float kPressedScale = 0.85f;
constexpr float kPoppedScale = 1.2563f;

constexpr int kSheetsPerAd = 3;
constexpr int kSheetsPerAdWhenSwitchedOn = 2;

}  // namespace

void BubbleWrapController::OnStart() {
  if (BubbleSheets.empty() || bubbleShapesList.empty()) return;
  randomSheet = rng::Index(BubbleSheets);
  SlideIn(BubbleSheets[randomSheet]);
  counterText->SetText(_counterTextVal);
  shell::GameFirebaseEvent::BubbleLevelStart(_counterTextVal);
  _tempSprite = Sprite2 = bubbleShapesList.front().bubbleSprite;
}

void BubbleWrapController::OnFrame() {
  // Tests for a held pointer rather than a new press, so a finger drawn across the sheet pops
  // bubbles as it goes, at most one a frame.
  if (shell::PausedForAd() || !input::PointerHeld()) return;
  Sprite2 = _tempSprite;
  const Hit hit = Pick(input::PointerPosition());
  if (hit && CanPop && hit.Tagged(kBubbleTag)) Pop(*hit.node);
}

void BubbleWrapController::SlideIn(const Template& sheet) {
  currentSheet = Spawn(sheet, BubbleSheetSpawnParent);
  tween::MoveLocalX(currentSheet, 0, kSlideTime)
      .Ease(Ease::OutBack)
      .OnComplete(*this, &BubbleWrapController::PopingActivation);
  sheetArrived();
}

void BubbleWrapController::Pop(Node& bubble) {
  shell::Vibrate();
  // Both at once: the later is written last in every frame, so the bubble ends swollen.
  tween::Scale(bubble, kPressedScale, kPopTime).Ease(Ease::Linear);
  tween::Scale(bubble, kPoppedScale, kPopTime).Ease(Ease::Linear);
  shell::PlaySpawnedSound(Spawn(PopParticles, bubble));
  bubble.Get<SpriteRenderer>()->SetSprite(Sprite2);
  // Without this a finger resting on the bubble would pop and count it again in the next frame.
  bubble.Get<Collider>()->SetEnabled(false);
  ++counter;
  Log("BubbleCount");
  // The number listed for the sheet must not exceed its bubbles, or the sheet could never be
  // completed.
  if (counter >= BubbleCount[randomSheet]) CompleteSheet();
}

void BubbleWrapController::CompleteSheet() {
  CanPop = false;
  EndParticles->Play();
  sheetCompleted();
  shell::GameFirebaseEvent::BubbleLevelComplete(_counterTextVal);
  // The next sheet is spawned 2.5 s after the last pop: 2 s of delay and 0.5 s of sliding.
  tween::MoveLocalX(currentSheet, kExitX, kSlideTime)
      .Ease(Ease::OutBack)
      .Delay(kAdmireTime)
      .OnComplete(*this, &BubbleWrapController::SpawnNextSheet);
  counter = 0;
  ++totalCounter;
  // Without the remote switches, as in a scene opened on its own, sheets are counted but no ad is asked for.
  if (!shell::RemoteConfig::Instance) return;
  if (totalCounter != (shell::RemoteSwitches().bubbleWrapAd ? kSheetsPerAdWhenSwitchedOn : kSheetsPerAd))
    return;
  totalCounter = 0;
  shell::OpenAdCountdown();
}

void BubbleWrapController::SpawnNextSheet() {
  CurrentHitBubble.clear();
  // Has to come before SlideIn, which points currentSheet at the new sheet and would leave the old
  // one behind.
  if (currentSheet) currentSheet->DestroyNow();
  // The same sheet may come again.
  randomSheet = rng::Index(BubbleSheets);
  SlideIn(BubbleSheets[randomSheet]);
  counterText->SetText(++_counterTextVal);
  shell::GameFirebaseEvent::BubbleLevelStart(_counterTextVal);
  Sprite2 = _tempSprite;
}

void BubbleWrapController::BubbleSelection(int bubbleId) {
  // An id outside the list changes nothing, and the present sheet stays.
  if (bubbleId < 0 || bubbleId >= std::ssize(bubbleShapesList)) return;
  Log("BubbleSelection_{}", bubbleId);
  shell::GameFirebaseEvent::BubbleSelect(bubbleId);
  BubbleCount.clear();
  BubbleSheets.clear();
  if (currentSheet) currentSheet->DestroyNow();
  counter = 0;
  const BubbleShapes& shape = bubbleShapesList[bubbleId];
  _tempSprite = shape.bubbleSprite;
  // Drawn from the shape's own list, since BubbleSheets has just been emptied; the index still
  // fits once that list is copied over below.
  randomSheet = rng::Index(shape.bubblePrefab);
  SlideIn(shape.bubblePrefab[randomSheet]);
  // Later sheets come from the chosen shape.
  BubbleCount = shape.bubblePrefabCount;
  BubbleSheets = shape.bubblePrefab;
  shapeChosen(bubbleId);
}

}  // namespace kk::bubble_sheets
