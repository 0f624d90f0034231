/*
 * Runs the pump from the first press to the burst and on to the next balloon. BallonManager turns
 * presses and releases into handle tweens and calls PressHandle, which adds a stroke to
 * BalloonScale until the balloon is full, then calls Burst. OnFrame takes a little away again
 * while pumping is set. Burst clears isLevelComplete and pumping, and StartBalloon sets both a
 * second later.
 */
#include "toys/balloon_pump/balloon_scene.h"

#include "engine/core/timing.h"
#include "engine/tween/tween.h"
#include "shell/persistence.h"
#include "shell/shell.h"

namespace kk::balloon_pump {
namespace {

constexpr float kFirstSize = 0.1f;
constexpr float kLeastSize = 0.09f;
/// Lost every frame, so a balloon pumped slowly takes more strokes.
constexpr float kLeak = 0.001f;
constexpr float kStroke = 0.1f;
constexpr float kSoundWindow = 0.5f;
constexpr float kHandleDown = 0.7f;
constexpr float kHandleUp = 1.4f;
constexpr Seconds kHandleTravel = 0.1s;
constexpr Seconds kFlash = 0.05s;
constexpr int kBurstsPerAd = 4;

Vec3 Flat(float size) { return {size, size, 0}; }

}  // namespace

void BalloonScene::OnCreate() { shell::RegisterFirst(Instance, *this); }

void BalloonScene::StartBalloon() {
  isLevelComplete = true;
  pumping = true;
  // The old balloon is hidden before the draw, because AutoselectBalloon may pick the same one and
  // show it again. It also goes back to its first size for its next turn.
  if (SelectBalloon >= 0 && SelectBalloon < static_cast<int>(Balloon.size()) && Balloon[SelectBalloon]) {
    Balloon[SelectBalloon]->SetLocalScale(Flat(kFirstSize));
    Balloon[SelectBalloon]->SetActive(false);
  }
  BalloonScale = kFirstSize;
  AutoselectBalloon();
  if (Arrow) Arrow->SetColor(Arrow->color().WithAlpha(1));
}

void BalloonScene::AutoselectBalloon() {
  if (Balloon.empty()) return;
  SelectBalloon = rng::Index(Balloon);
  if (Balloon[SelectBalloon]) Balloon[SelectBalloon]->SetActive(true);
}

void BalloonScene::OnFrame() {
  if (!pumping) return;
  if (BalloonScale > kLeastSize) {
    BalloonScale -= kLeak;
    if (!Balloon.empty() && Balloon[SelectBalloon]) Balloon[SelectBalloon]->SetLocalScale(Flat(BalloonScale));
  }
  // The window runs down from the last release; a press before it closes gets FrequentAirPumping
  // instead of AirPumping.
  if (soundTimerBool) {
    SoundTimer -= timing::Delta();
    if (SoundTimer < 0) {
      soundTimerBool = false;
      SoundTimer = kSoundWindow;
    }
  }
}

void BalloonScene::PressHandle() {
  // TurnPumpOn can set pumping again right after a burst, when the handle comes back up, so it is
  // this flag that keeps strokes out until StartBalloon.
  if (!isLevelComplete) return;
  if (Arrow) Arrow->SetColor(Arrow->color().WithAlpha(0));
  if (!soundTimerBool) {
    if (AirPumping) AirPumping->Play();
  } else if (FrequentAirPumping && !FrequentAirPumping->playing()) {
    FrequentAirPumping->Play();
  }
  if (!pumping) return;
  shell::Vibrate();
  // The size is tested before the stroke is added: at 0.95 a press swells the balloon to 1.05, and
  // the next one bursts it if it comes within about 50 frames, before the leak brings it under 1.
  if (BalloonScale < 1) {
    BalloonScale += kStroke;
    if (!Balloon.empty() && Balloon[SelectBalloon])
      tween::Scale(Balloon[SelectBalloon], Flat(BalloonScale), 0.5s);
    return;
  }
  Burst();
}

void BalloonScene::Burst() {
  isLevelComplete = false;
  pumping = false;
  // A burst balloon is gone at once, not at the next balloon's start.
  if (!Balloon.empty() && Balloon[SelectBalloon]) Balloon[SelectBalloon]->SetActive(false);
  if (BallonSplash1) {
    tween::Scale(BallonSplash1, 1, kFlash).Ease(Ease::Linear);
    // Both tweens are started together, so the delay lets the splash reach full size before it
    // shrinks.
    tween::Scale(BallonSplash1, 0, kFlash).Delay(kFlash).Ease(Ease::Linear);
  }
  if (BallonPop) {
    if (const Ref<AudioSource> pop = BallonPop->Get<AudioSource>()) pop->Play();
  }
  Start(&BalloonScene::CountBurst);
  After(1s, &BalloonScene::StartBalloon);
}

Routine BalloonScene::CountBurst() {
  co_await Wait(1s);
  if (++ballonCount == kBurstsPerAd) {
    ballonCount = 0;
    shell::AskForAd();
  }
}

void BalloonScene::TurnPumpOn() {
  pumping = true;
  if (Arrow) Arrow->SetColor(Arrow->color().WithAlpha(1));
}

void BallonManager::OnPress() {
  const Ref<BalloonScene> scene = BalloonScene::Instance;
  if (shell::IsPointerOverUIObject() || !scene) return;
  if (scene->Arrow) scene->Arrow->node().SetActive(false);
  if (scene->Handle) {
    // Stops a tween still moving the handle, so that two don't pull its y different ways.
    tween::Kill(scene->Handle);
    tween::MoveLocalY(scene->Handle, kHandleDown, kHandleTravel);
  }
  scene->PressHandle();
}

void BallonManager::OnRelease() {
  const Ref<BalloonScene> scene = BalloonScene::Instance;
  if (shell::IsPointerOverUIObject() || !scene) return;
  scene->soundTimerBool = true;
  scene->SoundTimer = kSoundWindow;
  if (!scene->Handle) return;
  tween::Kill(scene->Handle);
  tween::MoveLocalY(scene->Handle, kHandleUp, kHandleTravel).OnComplete(*scene, &BalloonScene::TurnPumpOn);
}

}  // namespace kk::balloon_pump
