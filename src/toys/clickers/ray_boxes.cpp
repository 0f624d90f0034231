#include "toys/clickers/ray_boxes.h"

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "shell/persistence.h"
#include "shell/shell.h"

namespace kk::clickers {
namespace {

constexpr Seconds kTravel = 0.1s;
/// How long a key stays down: by the wall clock on the slide box and the keypad, whatever the game's pace,
/// and by the game's clock on the soft box.
constexpr Seconds kHold = 0.15s;
constexpr float kSlideDown = -5.5f, kSlideUp = -6;
constexpr Vec3 kBigDown{0, 2, 0}, kBigUp{0, 4.9f, 0};
/// How long the plunger takes on its way when a control of the scene moves it.
constexpr Seconds kBigTravel = 0.25s;
constexpr Vec3 kRedOn{0, -90, -20}, kRedOff{0, -90, 20};
/// A held soft key's blend shape, fully pressed.
constexpr float kPressed = 100;

void PlaySound(const Ref<Node>& holder) {
  if (!holder) return;
  if (const Ref<AudioSource> source = holder->Get<AudioSource>()) source->Play();
}

/// What `camera` sees under the finger, if the finger came down in this frame.
Hit PressedHit(const Ref<Camera>& camera) {
  if (!input::PointerDown() || !camera) return {};
  return physics3d::Raycast(camera->ScreenToRay(input::PointerPosition()));
}

/// The same through the main camera, looked up only in a frame with a press.
Hit PressedHit() { return input::PointerDown() ? PressedHit(Camera::Main()) : Hit{}; }

void Paint(Material& material, const std::vector<Color>& colors) {
  if (material && !colors.empty()) material.SetColor(rng::Pick(colors));
}

}  // namespace

void MainController::OnFrame() {
  if (const Hit hit = PressedHit(cam)) Start(Press(hit));
}

Routine MainController::Press(Hit hit) {
  const Ref<Node> part = hit.node;
  if (part->tag() == kSlideKeyTag) {
    tween::MoveLocalX(part, kSlideDown, kTravel).Ease(Ease::Linear);
    co_await WaitReal(kHold);
    tween::MoveLocalX(part, kSlideUp, kTravel).Ease(Ease::Linear);
    PlaySound(btsound);
  } else if (part->tag() == kSpringTag) {
    shell::Vibrate();
    PlaySound(upersound);
    TweenPreset::Restart(*part);
  } else if (part->tag() == kButtonTag) {
    shell::Vibrate();
    PlaySound(onoffsound);
    part->SetLocalEulerAngles({0, 0, onoffcheck ? 10.f : -10.f});
    onoffcheck = !onoffcheck;
  }
}

void MainControllerMainBox1::OnCreate() {
  Paint(Buttons, ButtonsMaterialColos);
  Paint(Back, BackColos);
}

void MainControllerMainBox1::OnFrame() {
  if (const Hit hit = PressedHit(); hit.Tagged(kButtonTag)) {
    shell::Vibrate();
    Start(Press(hit.node));
  }
}

Routine MainControllerMainBox1::Press(Ref<Node> key) {
  tween::MoveLocalY(key, buttondownval, kTravel).Ease(Ease::Linear);
  co_await WaitReal(kHold);
  tween::MoveLocalY(key, buttonupval, kTravel).Ease(Ease::Linear);
  PlaySound(btsound);
}

void ButtonPressing::OnCreate() { shell::RegisterFirst(instance, *this); }

void ButtonPressing::ButtonDown() { tween::MoveLocal(BigButton, kBigDown, kBigTravel); }

void ButtonPressing::ButtonUp() { tween::MoveLocal(BigButton, kBigUp, kBigTravel); }

void ButtonPressing::OnFrame() {
  if (const Hit hit = PressedHit()) {
    if (hit.Tagged(kButtonTag)) {
      shell::Vibrate();
      bts = hit.node;
      btcheck = true;
      if (const Ref<MeshRenderer> key = bts->Get<MeshRenderer>()) key->SetBlendShapeWeight(0, kPressed);
      PlaySound(bts);
    }
    if (hit.Tagged(kRedButtonTag)) RedButtonFun();
    if (hit.Tagged(kBigButtonTag)) Start(BigButtonFun());
  }
  // Wherever the finger has gone by now.
  if (input::PointerUp() && btcheck) {
    if (bts) {
      if (const Ref<MeshRenderer> key = bts->Get<MeshRenderer>()) key->SetBlendShapeWeight(0, 0);
    }
    btcheck = false;
  }
}

Routine ButtonPressing::BigButtonFun() {
  shell::Vibrate();
  tween::MoveLocal(BigButton, kBigDown, kTravel).Ease(Ease::Linear);
  PlaySound(bigbtsound);
  co_await Wait(kHold);
  tween::MoveLocal(BigButton, kBigUp, kTravel).Ease(Ease::Linear);
}

// While the switch is on its own collider is off, and the next press finds it through its first child's.
void ButtonPressing::RedButtonFun() {
  const Ref<BoxCollider3D> collider = RedButton->Get<BoxCollider3D>();
  Node* const light = RedButton->childCount() > 0 ? &RedButton->child(0) : nullptr;
  shell::Vibrate();
  if (!redbutcheck) {
    RedButton->SetEulerAngles(kRedOn);
    if (collider) collider->SetEnabled(false);
    if (light) light->SetActive(true);
    redbutcheck = true;
    PlaySound(redbtsound);
  } else {
    if (collider) collider->SetEnabled(true);
    if (light) light->SetActive(false);
    RedButton->SetEulerAngles(kRedOff);
    PlaySound(redbtsound);
    redbutcheck = false;
  }
}

}  // namespace kk::clickers
