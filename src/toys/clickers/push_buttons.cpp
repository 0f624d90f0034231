#include "toys/clickers/push_buttons.h"

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "shell/behaviours/lookup.h"
#include "shell/shell.h"

namespace kk::clickers {
namespace {

constexpr Seconds kSpringTravel = 0.1s;
constexpr Seconds kSpringHold = 0.15s;
constexpr float kRockerTilt = 20;

void PlayOwn(Node& node) {
  if (const Ref<AudioSource> source = node.Get<AudioSource>()) source->Play();
}

void Show(const Ref<Node>& button, const std::vector<Sprite>& sprites, size_t index) {
  if (!button || index >= sprites.size()) return;
  if (const Ref<SpriteRenderer> renderer = button->Get<SpriteRenderer>()) renderer->SetSprite(sprites[index]);
}

void SetColliderOn(const Node& node, bool on) {
  if (const Ref<Collider> collider = node.Get<Collider>()) collider->SetEnabled(on);
}

void SetColliderOn(const Ref<Node>& node, bool on) {
  if (node) SetColliderOn(*node, on);
}

/// The first child of `node`, which is the button's other touch area.
void SetOtherAreaActive(Node& node, bool active) {
  if (node.childCount() > 0) node.child(0).SetActive(active);
}

}  // namespace

void ButtonPressOne::OnPress() {
  PlayOwn(node());
  node().SetLocalEulerAngles({0, 0, onoffcheck ? kRockerTilt : -kRockerTilt});
  onoffcheck = !onoffcheck;
}

void SpringButton::OnPress() {
  if (pulses_) shell::Vibrate();
  // Looked up at each press: the sounder may come and go with the scene.
  if (const Ref<AudioSource> click = shell::FindComponent<AudioSource>(sounder_)) click->Play();
  onoffcheck = true;
  Start(Spring());
}

// The hold counts from the press, so a second press while the first is on its way runs beside it and both
// end at rest.
Routine SpringButton::Spring() {
  tween::MoveLocalY(node(), buttondownval, kSpringTravel).Ease(Ease::Linear);
  co_await Wait(kSpringHold);
  tween::MoveLocalY(node(), buttonupval, kSpringTravel).Ease(Ease::Linear);
}

void BUttonPress::OnPress() {
  PlayOwn(node());
  TweenPreset::Restart(node());
}

void RotateWheel::OnPress() {
  PlayOwn(node());
  TweenPreset::Restart(node());
}

void ThreeButtonsController::OnFrame() {
  if (!input::PointerDown()) return;
  const Hit hit = Pick(input::PointerPosition());
  if (!hit) return;
  // Three tests in turn; a node carries one tag, so one of them acts at most.
  if (hit.Tagged("1")) White(*hit.node);
  if (hit.Tagged("2")) Black(*hit.node);
  if (hit.Tagged("button")) Long(*hit.node);
}

void ThreeButtonsController::White(Node& hit) {
  if (whitebuttonOn) {
    Show(WhiteButton, ButtonsONSprites, 0);
    SetColliderOn(hit, false);
    SetOtherAreaActive(hit, true);
    if (WhiteButton) PlayOwn(*WhiteButton);
  } else {
    hit.SetActive(false);
    SetColliderOn(WhiteButton, true);
    Show(WhiteButton, ButtonsOFFSprites, 0);
    if (WhiteButton) {
      if (const Ref<AudioSource> source = WhiteButton->GetInParents<AudioSource>()) source->Play();
    }
  }
  shell::Vibrate();
  whitebuttonOn = !whitebuttonOn;
}

void ThreeButtonsController::Black(Node& hit) {
  if (BlackbuttonOn) {
    Show(BlackButton, ButtonsONSprites, 1);
    SetColliderOn(hit, false);
    SetOtherAreaActive(hit, true);
  } else {
    Show(BlackButton, ButtonsOFFSprites, 1);
    hit.SetActive(false);
    SetColliderOn(BlackButton, true);
  }
  shell::Vibrate();
  if (BlackButton) PlayOwn(*BlackButton);
  BlackbuttonOn = !BlackbuttonOn;
}

void ThreeButtonsController::Long(Node& hit) {
  Show(LongButton, LongbuttonOn ? ButtonsONSprites : ButtonsOFFSprites, 2);
  LongbuttonOn = !LongbuttonOn;
  shell::Vibrate();
  PlayOwn(hit);
}

}  // namespace kk::clickers
