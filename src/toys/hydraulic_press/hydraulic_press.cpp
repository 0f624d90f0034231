/*
 * Plays one round for each scene load: a random item slides in, a held finger brings the press
 * down, and holding on adds force until the item breaks. The steps are chained through tween
 * callbacks, while firstClick and WeightingBool tell OnFrame what a held finger may do between
 * them. Once the press has lifted, the item slides out and the scene reloads; every third item
 * goes straight to ReloadWithAd instead. ObjectCount is kept for the run, so it goes on counting
 * across these reloads.
 */
#include "toys/hydraulic_press/hydraulic_press.h"

#include <fmt/format.h>

#include "engine/input/input.h"
#include "engine/mesh/breakable.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "shell/shell.h"

namespace kk::hydraulic_press {
namespace {

constexpr Seconds kSlideIn = 1s;
constexpr Seconds kDescent = 0.2s;
constexpr float kPitchStep = 0.001f;
constexpr Seconds kRestAfterBreak = 2s;
constexpr float kLiftedHeight = 5;
constexpr Seconds kLiftTime = 0.5s;
constexpr int kObjectsPerAd = 3;
constexpr char kPressing[] = "Pressing";

// AddForce comes here on every held frame, so the check keeps it from calling Play on a sound
// already under way.
void PlayIfSilent(const Ref<AudioSource>& source) {
  if (source && !source->playing()) source->Play();
}

}  // namespace

void HydraulicPressController::OnStart() {
  CurrentObject = Spawn(rng::Pick(Items));
  tween::MoveLocalX(CurrentObject, 0, kSlideIn)
      .Ease(Ease::OutBack)
      .OnComplete(*this, &HydraulicPressController::FirstClickActivation);
  // The slide was started on the whole object, so the plate comes along; from here CurrentObject
  // is the pressed child, which carries the Breakable and the sound.
  if (HydraulicObjectController::Instance && HydraulicObjectController::Instance->isSequezeable) {
    CurrentObject = CurrentObject->child(0);
  }
}

void HydraulicPressController::OnFrame() {
  // A touch that lands on a button is the button's, however long it is held.
  if (input::PointerDown()) onInterface_ = shell::IsPointerOverUIObject();
  if (!shell::GatesOpen()) return;
  if (input::PointerHeld() && !onInterface_) {
    // Clearing firstClick makes the descent start once. WeightingBool is still false until
    // BeginPressing, so holding on during the descent adds no force.
    if (firstClick) {
      firstClick = false;
      tween::MoveLocalY(hydraulicPress, HydraulicObjectController::Instance->PressMoveDownValue, kDescent)
          .Ease(Ease::Linear)
          .OnComplete(*this, &HydraulicPressController::BeginPressing);
      PlayIfSilent(StartSound);
    }
    if (WeightingBool) AddForce();
  }
  if (input::PointerUp() && PressureSound) PressureSound->Stop();
}

void HydraulicPressController::BeginPressing() {
  TweenPreset::Restart(*hydraulicPress, kPressing);
  WeightingBool = true;
}

void HydraulicPressController::AddForce() {
  // One step per held frame: at the scene's 0.004, an item with Clicks 0.44 breaks after about 110
  // frames, with the gauge at 44 Kg.
  pressingForce += pressingForceOffset;
  WeightImage->SetFillAmount(pressingForce);
  WeightText->SetText(fmt::format("{:02.0f} Kg", pressingForce * 100));
  shell::LightVibrate();
  if (PressureSound) {
    PressureSound->pitch += kPitchStep;
    PlayIfSilent(PressureSound);
  }
  if (pressingForce >= HydraulicObjectController::Instance->Clicks) Break();
}

void HydraulicPressController::Break() {
  if (const Ref<Breakable> breakable = CurrentObject->Get<Breakable>()) breakable->Fracture();
  tween::MoveLocalY(hydraulicPress, 0, kDescent)
      .Ease(Ease::Linear)
      .OnComplete(*this, &HydraulicPressController::Lift);
  TweenPreset::Rewind(*hydraulicPress, kPressing);
  if (PressureSound) PressureSound->Stop();
  PlayIfSilent(EndSound);
  // From here a held finger adds no force, so Break cannot run twice for one item.
  WeightingBool = false;
  if (shell::SoundOn()) PlayIfSilent(CurrentObject->Get<AudioSource>());
  if (const Template& particles = HydraulicObjectController::Instance->Particles) {
    Spawn(particles, CurrentObject->position());
  }
}

void HydraulicPressController::Lift() {
  tween::MoveLocalY(hydraulicPress, kLiftedHeight, kLiftTime)
      .Ease(Ease::Linear)
      .Delay(kRestAfterBreak)
      .OnComplete(*this, &HydraulicPressController::Finish);
}

void HydraulicPressController::Finish() {
  // Steps back up to the object OnStart spawned, so that SlideOut takes the plate away too.
  if (HydraulicObjectController::Instance->isSequezeable) CurrentObject = CurrentObject->parent();
  if (++ObjectCount == kObjectsPerAd) {
    ObjectCount = 0;
    // Reloads at once when there is no ad to show, or nobody to show it.
    shell::ReloadWithAd();
    return;
  }
  After(0.5s, &HydraulicPressController::SlideOut);
}

void HydraulicPressController::SlideOut() {
  tween::MoveLocalX(CurrentObject, -30, 1s)
      .Ease(Ease::OutBack)
      .OnComplete(*this, &HydraulicPressController::Reload);
}

// The rod's mesh is one unit tall and centred, so its scale is its length and it sits midway. With
// top 8.2 and the plate's top at 2, it is 6.2 long, centred at 5.1. The minimum keeps the scale
// above zero if the plate reaches the mouth.
void PressRod::OnLateFrame() {
  const float bottom = plateTop->position().y;
  const float length = std::max(top - bottom, 0.001f);
  node().SetPosition(Vec3(node().position().x, (top + bottom) / 2, node().position().z));
  node().SetLocalScale(Vec3(1, length, 1));
}

void HydraulicPressController::WeightingCircleAnimation() {
  loadValue = WeightImage->fillAmount();
  tween::Value(*this, loadValue, WeightImageValue, 0.2s,
               [this](float value) {
                 loadValue = value;
                 WeightImage->SetFillAmount(value);
               })
      .Ease(Ease::Linear)
      .OnComplete(*this, [this] { WeightImageValue += 0.2f; });
}

}  // namespace kk::hydraulic_press
