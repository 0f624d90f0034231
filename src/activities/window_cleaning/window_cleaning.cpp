/*
 * Runs the two window games: one celebrates when the mist is wiped off, the other leads from
 * spraying to wiping. In the second, `OnFrame` sprays while the pointer is held on the bottle, and
 * `CanPaint` and `canMove` gate it. Once the gauge is full enough, `EndSprayPhase` starts a chain
 * of tweens, each calling the next step when it completes: the bottle goes home, then leaves, the
 * foam replaces the grime, and the wiper slides in and is enabled.
 */
#include "activities/window_cleaning/window_cleaning.h"

#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/pick.h"
#include "engine/physics2d/collider.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "shell/shell.h"

namespace kk::window_cleaning {
namespace {

constexpr Vec3 kBottleRest{0, 2.87f, 0};
constexpr Seconds kBottleBack = 0.6s;
constexpr Seconds kBottleUp = 0.5s;
constexpr float kBottleGoneX = -15;
constexpr Seconds kBottleOut = 0.5s;
constexpr Seconds kWiperIn = 0.5s;

void PlayParticles(const Ref<Node>& node) {
  if (!node) return;
  if (const Ref<ParticleSystem> effect = node->Get<ParticleSystem>()) effect->Play();
}

void Show(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

void WindowsCleaning::OnStart() {
  if (windowsSp.empty()) return;
  // One index serves both lists, so they must be in the same order. If `blurSp` is shorter, the
  // mist keeps the picture it had.
  view_ = rng::Index(windowsSp);
  if (wind) wind->SetSprite(windowsSp[view_]);
  if (blur && view_ < std::ssize(blurSp)) blur->SetSprite(blurSp[view_]);
}

void WindowsCleaning::MaskingComplete() {
  // The glints' node starts hidden, so it is shown before its effect is played.
  Show(SetParticles, true);
  PlayParticles(SetParticles);
  PlayParticles(TaskParticles);
  celebrated();
}

void WindowsCleaning::OPEN() { scenes::Reload(); }

void NewWindowCleaning::OnCreate() {
  if (DirtyPlan_Material) DirtyPlan_Material->Restart(DirtyTex);
}

void NewWindowCleaning::OnStart() {
  if (FadePanel) TweenPreset::Play(*FadePanel, "Start");
  if (MainWindow && !BgSprites.empty()) MainWindow->SetSprite(rng::Pick(BgSprites));
}

void NewWindowCleaning::OnFrame() {
  if (input::PointerHeld()) {
    const Hit hit = Pick(input::PointerPosition());
    if (hit && CanPaint && canMove && hit.Tagged(kBottleTag)) Spray();
  }
  // A release anywhere counts, even off the bottle. `canMove` blocks spraying while the bottle
  // glides home.
  if (input::PointerUp() && CanPaint) {
    if (ShowerSound) ShowerSound->Stop();
    canMove = false;
    tween::MoveLocal(bottle, kBottleRest, kBottleBack)
        .Ease(Ease::Linear)
        .OnComplete(*this, &NewWindowCleaning::MovementEnable);
    StopSpraying();
  }
}

void NewWindowCleaning::Spray() {
  const Ref<Selectable> selectable = bottle->Get<Selectable>();
  if (!selectable) return;
  selectable->Select();
  if (selectable->selected()) {
    shell::LightVibrate();
    if (ShowerSound) ShowerSound->PlayIfSilent();
    Show(Painter, true);
    if (const Ref<Animator> squeeze = bottle->Get<Animator>()) squeeze->SetEnabled(true);
    Show(WaterParticles, true);
  }
  // The share is checked on each frame that sprays, so the phase can end while the finger is still
  // down.
  if (CounterImage && CounterImage->fillAmount() >= kFoamedShare) EndSprayPhase();
}

void NewWindowCleaning::EndSprayPhase() {
  // Cleared first, so that lifting the finger later does not send the bottle home again in the
  // middle of its exit.
  CanPaint = false;
  bottle->SetTag("Untagged");
  if (ShowerSound) ShowerSound->node().SetActive(false);
  canMove = false;
  tween::MoveLocal(bottle, kBottleRest, kBottleUp)
      .Ease(Ease::Linear)
      .OnComplete(*this, &NewWindowCleaning::ExitBottle);
  StopSpraying();
  Show(Fillbar, false);
}

void NewWindowCleaning::StopSpraying() {
  Show(Painter, false);
  if (const Ref<Selectable> selectable = bottle->Get<Selectable>()) selectable->Deselect();
  if (const Ref<Animator> squeeze = bottle->Get<Animator>()) squeeze->SetEnabled(false);
  // The animation may stop with either picture showing, so both are set outright.
  Show(BottleSimpleSprite, true);
  Show(BottlePressedSprite, false);
  Show(WaterParticles, false);
}

void NewWindowCleaning::ExitBottle() {
  tween::MoveLocalX(bottle, kBottleGoneX, kBottleOut)
      .Ease(Ease::Linear)
      .OnComplete(*this, &NewWindowCleaning::SwitchToViper);
}

void NewWindowCleaning::SwitchToViper() {
  Show(DirtyObject, false);
  bottle->SetActive(false);
  if (CleanObject) CleanObject->node().SetActive(true);
  // The view rises to 1 and the foam stays above it at 2; the strokes then cut the foam and bare
  // the view.
  if (MainWindow) MainWindow->sortingOrder = 1;
  if (CleanObject) CleanObject->sortingOrder = 2;
  // The three moves take 0.5 s each, so the wiper can be gripped about 1.5 s after the spraying
  // ends.
  tween::MoveLocalX(Wiper, 0, kWiperIn)
      .Ease(Ease::Linear)
      .OnComplete(*this, &NewWindowCleaning::EnableWipper);
}

void NewWindowCleaning::EnableWipper() {
  if (const Ref<BoxCollider2D> box = Wiper ? Wiper->Get<BoxCollider2D>() : nullptr) box->SetEnabled(true);
}

}  // namespace kk::window_cleaning
