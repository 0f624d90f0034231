/*
 * Shows a fruit's open or shut eyes and its scaling effects. Blinks and winces share ShutEyes and
 * one pending OpenEyes call, and both draw the step last given to Show. Blink keeps itself going
 * by scheduling its next run.
 */
#include "arcade/fruit_merge/board/fruit_look.h"

#include "arcade/fruit_merge/board/fruits.h"
#include "engine/tween/tween.h"

namespace kk::fruit_merge {
namespace {

constexpr Seconds kBlinkTime = 0.16s;
constexpr Seconds kWinceTime = 0.35s;
constexpr float kPopFrom = 0.6f;
constexpr Vec3 kSquash{0.14f, -0.14f, 0};
constexpr float kHammerRaised = -35;
constexpr float kHammerDown = 50;

Seconds BlinkPause() { return Seconds(rng::Range(2.5f, 8.f)); }

}  // namespace

void FruitLook::OnStart() { After(BlinkPause(), &FruitLook::Blink); }

void FruitLook::Show(int step) {
  step_ = step;
  figure->SetLocalScale(kFruits.at(step).radius / kFruitScale);
  OpenEyes();
}

void FruitLook::Pop() {
  Node& picture = fruitSprite->node();
  tween::Kill(picture);
  picture.SetLocalScale(kPopFrom);
  tween::Scale(picture, 1, 0.3s).Ease(Ease::OutBack);
}

void FruitLook::Bump(float strength) {
  // A squash is skipped while another tween plays on the picture; the wince still happens.
  if (!tween::IsPlaying(fruitSprite->node()))
    tween::PunchScale(fruitSprite->node(), kSquash * strength, 0.3s);
  ShutEyes(kWinceTime);
}

void FruitLook::SwingHammer(Seconds duration) {
  hammer->SetActive(true);
  hammer->SetLocalEulerAngles({0, 0, kHammerRaised});
  const auto turn = [this](float angle, Seconds time, Ease ease) {
    return tween::RotateLocal(hammer, {0, 0, angle}, time).Ease(ease);
  };
  // The shares 0.45, 0.35 and 0.2 add up to 1, so the second blow ends at `duration`, when
  // FruitBox bursts the fruit.
  Sequence(*this)
      .Then(turn(kHammerDown, duration * 0.45f, Ease::InBack))
      .Call(*this, [this] { Bump(1); })
      .Then(turn(kHammerRaised, duration * 0.35f, Ease::OutQuad))
      .Then(turn(kHammerDown, duration * 0.2f, Ease::InQuad));
}

void FruitLook::Blink() {
  ShutEyes(kBlinkTime);
  After(BlinkPause(), &FruitLook::Blink);
}

void FruitLook::ShutEyes(Seconds duration) {
  fruitSprite->SetSprite(FruitPicture(step_, "blink"));
  // Without this, a blink's pending opening would cut a wince short.
  Cancel(&FruitLook::OpenEyes);
  After(duration, &FruitLook::OpenEyes);
}

void FruitLook::OpenEyes() { fruitSprite->SetSprite(FruitPicture(step_)); }

}  // namespace kk::fruit_merge
