/*
 * Turns a growing angle readout into riding, and passes a grip's drag on to the handle. The text
 * must be updated before OnAngleValueChange is called, because that method reads the number back
 * from it and compares it with the one from the previous call. The grip's side finds its targets
 * by object name, so renaming those objects in the scene breaks the link without an error.
 */
#include "toys/cycle/track.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "shell/behaviours/lookup.h"
#include "shell/haptics.h"

namespace kk::cycle {
namespace {

/// A whole number written in decimal; anything else is 0.
int ReadWhole(const std::string& text) {
  int value = 0;
  // Requiring the parse to reach the end turns "12a" into 0 instead of 12; empty or overflowing
  // text gives 0 as well.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void RunAnimation(std::string_view objectName) {
  if (const Ref<Animator> animator = shell::FindComponent<Animator>(objectName)) animator->SetEnabled(true);
}

}  // namespace

void CycleSoundController::OnStart() {
  myAudioSource = node().Get<AudioSource>();
  OnVariableChange.Add(*this, &CycleSoundController::VariableChangeHandler);
}

void CycleSoundController::AngleValueChange(int value) {
  if (value == AngleValue) return;
  // Stored before the event goes out, so a subscriber that reads AngleValue sees the new one.
  AngleValue = value;
  OnVariableChange(static_cast<float>(value));
}

void CycleSoundController::OnAngleValueChange() {
  const int shown = angleText ? ReadWhole(angleText->text()) : 0;
  // An unchanged number counts as stopping: 12 then 13 rides, and a second call at 13 stops.
  if (shown > previousAngleValue) {
    Log("Rotate");
    if (indication) indication->SetActive(false);
    if (tyreAnimation) tyreAnimation->SetEulerAngles(node().eulerAngles());
    // A growth is one step whatever its size: 10 to 14 adds trackMovementOffset once.
    offset += trackMovementOffset;
    if (const Ref<SpriteRenderer> picture = track ? track->Get<SpriteRenderer>() : nullptr) {
      picture->material().SetTextureOffset({0, -offset});
    }
    shell::LightVibrate();
    if (myAudioSource && !myAudioSource->playing()) {
      myAudioSource->Play();
      // Stopping leaves the volume at 0, so it has to be raised again here.
      myAudioSource->SetVolume(1);
    }
    if (chainAnimator) chainAnimator->SetEnabled(true);
    AngleValueChange(AngleValue + 1);
  } else {
    Log("Stopped");
    if (chainAnimator) chainAnimator->SetEnabled(false);
    if (myAudioSource) {
      myAudioSource->SetVolume(0);
      myAudioSource->Stop();
    }
  }
  // Updated after a fall too, so going from 13 back to 10 and on to 11 rides again.
  previousAngleValue = shown;
}

void CycleSoundController::OnRelease() {
  if (!myAudioSource) return;
  myAudioSource->Stop();
  myAudioSource->SetVolume(0);
}

void CycleD::OnPress() {
  if (const Ref<Camera> camera = Camera::Main()) screenPoint = camera->WorldToScreen(node().position());
  DragRelay::OnPress();
}

void CycleD::Relay(Phase phase) {
  // The grip lets go of the handle too, so that the handle's own release handling runs.
  shell::ForwardPointer(kHandle, [phase](PointerListener& listener) {
    switch (phase) {
      case Phase::Press: listener.OnPress(); break;
      case Phase::Drag: listener.OnDrag(); break;
      case Phase::Release: listener.OnRelease(); break;
    }
  });
}

void CycleD::GripMoved() {
  if (const Ref<AudioSource> sound = shell::FindComponent<AudioSource>("Items_Call_S (1)"))
    sound->PlayIfSilent();
  RunAnimation("chain-1");
  RunAnimation("chain-1 (1)");
}

// If the grip is 1 to the right of its parent and should land at 5, the parent goes to 4.
void CycleD::CarryParent(Node& parent, Vec3 point) {
  // The parent goes where it keeps the cube at the finger, as it was held at the press.
  parent.SetPosition(point + offset - (node().position() - parent.position()));
}

}  // namespace kk::cycle
