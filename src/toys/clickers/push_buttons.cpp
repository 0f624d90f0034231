#include "toys/clickers/push_buttons.h"

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/mesh/builders.h"
#include "engine/physics/collider.h"
#include "engine/render/lit/lit_material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "kit/materials.h"
#include "kit/parts.h"
#include "shell/behaviours/lookup.h"
#include "shell/shell.h"

namespace kk::clickers {
namespace {

constexpr Seconds kSpringTravel = 0.1s;
constexpr Seconds kSpringHold = 0.15s;
constexpr float kRockerTilt = 20;
/// How far an end must dip before its lamp lights: any press tips a rocker much further.
constexpr float kLampDip = 0.05f;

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

void RockerLamps::OnFrame() {
  if (!rocker) return;
  // How far the +x end stands above the middle.
  const float rise = (rocker->localRotation() * Vec3(1, 0, 0)).y;
  if (low) low->SetActive(rise > kLampDip);
  if (high) high->SetActive(rise < -kLampDip);
}

RockerLamps& AddRockerLamps(Node& rocker, Vec3 at, float apart, float radius) {
  Node& parent = *rocker.parent();
  auto& lamps = parent.Add(rocker.name() + " Lamps").At(at).With<RockerLamps>();
  lamps.rocker = rocker;
  const SharedMesh dome = Share(mesh::Sphere(radius, 16).Scale({1, 0.55f, 1}));
  const Material glass = kit::Plastic(Color::Hex(0x4a3d1c));
  const Material lit =
      LitMaterial({.color = Color::Hex(0xffc21a), .translucency = 1, .emission = Color::Hex(0xffa31a)});
  for (const float side : {-1.f, 1.f}) {
    const Vec3 place(side * apart / 2, 0, 0);
    kit::AddPart(lamps.node(), side < 0 ? "Low Glass" : "High Glass", place, dome, glass)
        .Get<MeshRenderer>()
        ->castsShadow = false;
    Node& glow =
        kit::AddPart(lamps.node(), side < 0 ? "Low Lamp" : "High Lamp", place + Vec3(0, 0.01f, 0), dome, lit);
    glow.Get<MeshRenderer>()->castsShadow = false;
    glow.SetActive(false);
    (side < 0 ? lamps.low : lamps.high) = glow;
  }
  return lamps;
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
