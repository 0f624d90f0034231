/*
 * Turns, moves or scrolls scene objects in answer to frames, drags and presses. The drag handlers
 * scale the mouse movement by a speed, while the two behaviours that point at a target share Aim
 * and work it out afresh as frames pass. JumpOver works once: OnStart launches a tween back to the
 * placed position, and Land runs the effects when it completes.
 */
#include "shell/behaviours/motion.h"

#include "engine/input/input.h"
#include "engine/tween/preset.h"
#include "engine/ui/scroll_view.h"
#include "shell/behaviours/lookup.h"

namespace kk::shell {
namespace {

Quat Aim(const Node& from, const Node& at) { return Euler(0, 0, AngleOf(at.position() - from.position())); }

}  // namespace

// The speed is scaled as if into radians, though the turn is in degrees, so the default turns about a
// two-hundredth of a degree a pixel.
void rotate_object::OnDrag() {
  node().RotateAround(node().position(), kUp, -input::MouseX() * Radians(rotate_speed));
}

void rotate_object1::OnDrag() {
  chk->Rotate(Vec3(input::MouseY(), input::MouseX(), 0) * Radians(rotate_speed));
}

void LookAtScript::OnFrame() {
  constexpr float kWatchedBelow = 1;
  // Until something gives it a target it looks where it was set.
  if (!target || target->position().y >= kWatchedBelow) return;
  // With a speed of 5 and a frame of 0.02 s this covers a tenth of the remaining turn, so the
  // swing slows as it nears the target.
  node().SetRotation(Slerp(node().rotation(), Aim(node(), *target), speed * timing::Delta()));
}

void RotateIntoMouse::OnFrame() { node().SetRotation(Aim(node(), *Target)); }

void JumpOver::OnStart() {
  if (local) {
    // JumpTo has to be read before the node is moved to JumpFrom, or the placed position is lost.
    JumpTo = node().localPosition();
    Launch(tween::JumpLocal(node(), JumpTo, fpower, ijump, time));
    node().SetLocalPosition(JumpFrom);
  }
  if (global) {
    JumpTo = node().position();
    Launch(tween::Jump(node(), JumpTo, fpower, ijump, time));
    node().SetPosition(JumpFrom);
  }
}

void JumpOver::Launch(Tween jump) {
  jump.Delay(delay).OnComplete(*this, &JumpOver::Land).OnStart(*this, [this] {
    if (StartSound) StartSound->Play();
  });
}

void JumpOver::Land() {
  if (EndParticle) EndParticle->Play();
  if (EndSound) EndSound->Play();
  if (SetActiveObject) SetActiveObject->SetActive(true);
  if (SetFalseObject) SetFalseObject->SetActive(false);
  // Message goes last, so its listeners find the objects already switched on and off.
  if (TargetObject) Message();
}

void RotateObject::OnPress() {
  TweenPreset::Play(node());
  PlayAudioOf(node());
}

void RotateObject::OnRelease() {
  if (const auto source = node().Get<AudioSource>()) source->Stop();
  for (const auto& preset : node().GetAll<TweenPreset>()) preset->Pause();
}

Routine Fridge::Scroll() {
  const auto view = FindComponent<ui::ScrollView>("Panel1");
  co_await Wait(0.5s);
  // Tested after the wait, since the view may be missing or gone by now.
  if (view)
    tween::Value(*view, 0, 1, 2s, [view](float t) {
      view->SetNormalizedPosition({t, t});
    }).Ease(Ease::Linear);
}

}  // namespace kk::shell
