/*
 * Turns presses and releases into spin, and switches between two spinners. A press records the
 * finger's position and sets the whirr from the current speed; the matching release compares
 * positions to choose between braking and a push. Both act on the spinner in use, which
 * SwitchToNeon replaces. FidgetRotate only logs the horizontal direction.
 */
#include "toys/spinners/fidget.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/mesh/mesh_renderer.h"
#include "shell/gates.h"
#include "shell/haptics.h"

namespace kk::spinners {
namespace {

// Speeds, in degrees a second, for a whole-volume whirr.
constexpr float kLoudest = 1000;
// A whirr louder than this buzzes in the hand too.
constexpr float kBuzzing = 0.2f;
constexpr float kBraked = 5;
// A torque, not a speed: Release hands it to AddTorque, so it adds to the spin already there.
constexpr float kFlick = 1300;
// Presses on this part, the bearing held between finger and thumb, neither measure nor sound.
constexpr char kHeld[] = "end";

}  // namespace

Vec2 FidgetScript::FingerPosition() {
  const auto touches = input::Touches();
  return touches.empty() ? input::PointerPosition() : touches.front().position;
}

void FidgetScript::OnFrame() {
  if (shell::IsPointerOverUIObject()) return;
  if (input::PointerDown() && !Press()) return;
  if (input::PointerUp()) Release();
}

bool FidgetScript::Press() {
  if (const Hit hit = Pick(input::PointerPosition()); hit && hit.node->tag() == kHeld) return false;
  // Spin is signed by direction, but loudness needs its size: -300 gives volume 0.3, enough to
  // buzz.
  vel = std::abs(rigidbody->angularVelocity());
  fidgetAS->SetVolume(vel / kLoudest);
  if (fidgetAS->volume() > kBuzzing) shell::Vibrate();
  startPosition = FingerPosition();
  fidgetAS->Play();
  return true;
}

void FidgetScript::Release() {
  endPosition = FingerPosition();
  auto& body = *obj->Get<Body2D>();
  // Only an exact match is a tap. A purely vertical swipe, with equal x, gets the positive torque.
  if (endPosition == startPosition) {
    body.SetAngularVelocity(kBraked);
    fidgetAS->Stop();
    return;
  }
  body.AddTorque(endPosition.x < startPosition.x ? -kFlick : kFlick);
}

void FidgetScript::CHangeFidgetButton() {
  if (FidgetSprites.empty()) return;
  obj->Get<MeshRenderer>()->SetColor(rng::Pick(FidgetSprites));
}

void FidgetScript::SwitchToNeon() {
  NeonSwitch = !NeonSwitch;
  obj = NeonSwitch ? NeonFidget : SimpleFidget;
  NeonFidget->SetActive(NeonSwitch);
  SimpleFidget->SetActive(!NeonSwitch);
  BG->SetSprite(NeonSwitch ? NeonBg : SimpleBg);
  ColorPicker->SetActive(!NeonSwitch);
  // Must follow the change of obj: Press reads speed here, while Release acts through obj.
  rigidbody = obj->Get<Body2D>();
}

void FidgetRotate::OnPress() {
  mousePosition = input::PointerPosition();
  Log("({:.1f}, {:.1f})", mousePosition.x, mousePosition.y);
}

void FidgetRotate::OnRelease() {
  Log("{}", input::PointerPosition().x > mousePosition.x ? "Forward force add" : "backward force add");
}

}  // namespace kk::spinners
