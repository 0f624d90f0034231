/*
 * Turns touches and slider values into blend shape weights, lobe tweens and rotation. The balls
 * and the squish ball read input every frame, while the pipe changes only when a slider's handler
 * calls in. Presses fill the list of balls, and a finger's lift empties it once it is long enough.
 */
#include "toys/soft_bodies/soft_bodies.h"

#include "engine/audio/audio_source.h"
#include "engine/core/timing.h"
#include "engine/input/input.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d.h"
#include "engine/tween/tween.h"
#include "engine/ui/slider.h"
#include "shell/gates.h"
#include "shell/haptics.h"

namespace kk::soft_bodies {
namespace {

constexpr float kPuffed = 1.35f;
constexpr Seconds kPuffTime = 0.25s;

void SetCollider(Node& ball, bool on) {
  if (const Ref<Collider3D> collider = ball.Get<Collider3D>()) collider->SetEnabled(on);
}

void SetWeight(Node& ball, float weight) {
  if (const Ref<MeshRenderer> mesh = ball.Get<MeshRenderer>()) mesh->SetBlendShapeWeight(0, weight);
}

}  // namespace

void SoftBody::OnStart() { cam = Camera::Main(); }

void SoftBody::OnFrame() {
  if (!cam) return;
  for (const Touch& touch : input::Touches()) {
    if (touch.began()) {
      const Hit hit = physics3d::Raycast(cam->ScreenToRay(touch.position));
      if (hit.Tagged(kBallTag)) Press(*hit.node);
    } else if (touch.phase == TouchPhase::Ended) {
      // The lift of another finger counts too, not just the one on the last ball. With num at 7, a
      // lift after six presses releases nothing.
      if (!Balls.empty() && std::ssize(Balls) >= num) ReleaseAll();
    }
  }
}

void SoftBody::Press(Node& ball) {
  shell::Vibrate();
  // With its collider off, the ray no longer finds this ball, so it enters the list once and the
  // list's size counts different balls.
  SetCollider(ball, false);
  SetWeight(ball, kPressedWeight);
  Balls.push_back(ball);
  if (Sound) {
    if (const Ref<AudioSource> source = Sound->Get<AudioSource>(); source && !source->playing()) {
      source->Play();
    }
  }
}

void SoftBody::ReleaseAll() {
  for (const Ref<Node>& ball : Balls) {
    if (!ball) continue;
    SetWeight(*ball, 0);
    SetCollider(*ball, true);
  }
  // Emptied before the event, so that its handlers run with the next round already counting from
  // zero.
  Balls.clear();
  released();
}

bool SquishBall::IsPointerOverUIObject() { return shell::IsPointerOverUIObject(); }

void SquishBall::OnFrame() {
  // A hold that began on the ball ends wherever the finger lifts, over a button too: else the lobes would
  // stay puffed until the next press.
  if (chk && input::PointerUp()) {
    Puff(1);
    chk = false;
    return;
  }
  // A held drag that strays over a button stops turning the ball but leaves the lobes puffed.
  if (IsPointerOverUIObject()) return;
  if (input::PointerDown()) {
    Puff(kPuffed);
    chk = true;
    if (Sound) {
      if (const Ref<AudioSource> source = Sound->Get<AudioSource>()) source->Play();
    }
    shell::Vibrate();
  } else if (input::PointerUp()) {
    Puff(1);
    chk = false;
  }
  if (chk && squishi) {
    const float step = RotationSpeed * timing::Delta();
    squishi->Rotate({input::MouseX() * step, 0, 0}, Space::World);
    squishi->Rotate({0, input::MouseY() * step, 0}, Space::World);
  }
}

void SquishBall::Puff(float scale) {
  if (!parts) return;
  for (Node& part : parts->children()) tween::Scale(part, scale, kPuffTime);
}

void PipeActivity::ChangeSliderUp(Node& slider) { SetShape(0, slider); }
void PipeActivity::ChangeSliderDown(Node& slider) { SetShape(1, slider); }

void PipeActivity::SetShape(int shape, Node& slider) {
  const Ref<ui::Slider> control = slider.Get<ui::Slider>();
  if (!pipe || !control) return;
  // The slider's value is the weight itself. The two shapes add up: 70 up and 30 down bend the
  // pipe like 40 up alone.
  if (const Ref<MeshRenderer> mesh = pipe->Get<MeshRenderer>())
    mesh->SetBlendShapeWeight(shape, control->value());
}

}  // namespace kk::soft_bodies
