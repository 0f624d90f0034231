/*
 * Turns the frame's touches into presses on the controller's parts. Began picks the part under
 * each new finger and branches on its tag, and each branch starts a tween whose completion
 * callback runs the next stage. Horn, buttons, joystick and lever play out by themselves, while
 * pedals and the wheel wait for Ended, which runs when a finger lifts. The link between the two is
 * hitobjects: Ended finds the pedals to raise there, so a pedal has to be added on its press.
 */
#include "toys/gaming_wheel/gaming_wheel_controller.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/gesture/dial.h"
#include "engine/input/input.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics/pick.h"
#include "engine/tween/tween.h"
#include "shell/behaviours/toy_pieces.h"
#include "shell/haptics.h"

namespace kk::gaming_wheel {
namespace {

constexpr Seconds kPressTime = 0.5s;
constexpr Seconds kBackTime = 0.2s;
// The weight that the horn's blend shape reaches at the end of a press; the way back starts from
// the same number.
constexpr float kHornSquashed = 100;
constexpr Seconds kTiltTime = 0.3s;
constexpr Seconds kTiltBackTime = 0.1s;
constexpr float kTilt = 5;
constexpr Vec3 kPedalDown{-25, 0, 0};
// Counted from the moment the pedal is fully down: 0.5 s of tipping and 0.5 s of waiting put the
// engine loop about one second after the touch.
constexpr Seconds kLoopDelay = 0.5s;
constexpr Vec3 kLeverShake{15, 0, 0};
constexpr Seconds kLeverShakeTime = 1s;

void PlaySource(Node& part) {
  if (const Ref<AudioSource> source = part.Get<AudioSource>()) source->Play();
}

// Reads the whole position and changes one axis, so the button keeps its other two coordinates.
// `alongY` picks y for gear buttons, otherwise z for push buttons.
void SetCoordinate(Node& node, bool alongY, float value) {
  Vec3 at = node.localPosition();
  (alongY ? at.y : at.z) = value;
  node.SetLocalPosition(at);
}

}  // namespace

void gamingWheelController::OnFrame() {
  if (input::Touches().empty()) return;
  touchesOld = touchList;
  touchList.clear();
  for (const Touch& touch : input::Touches()) {
    if (touch.began()) Began(touch);
    // A pause cancels every finger; a pedal must not stay down with its engine running.
    if (touch.lifted()) Ended();
  }
}

void gamingWheelController::Began(const Touch& touch) {
  const Hit hit = Pick(touch.position);
  if (!hit || !ObjClickAble) return;
  // Comes before the tag is read, so a hit on a part that matches no branch below vibrates too.
  shell::Vibrate();
  Node& part = *hit.node;
  const std::string& tag = part.tag();
  if (tag == "HornButton") {
    RecordPress(part);
    StartHornBlendShape(part);
  } else if (tag == "button" || tag == "GearBtn") {
    RecordPress(part);
    const Ref<ButtonsMovement> movement = part.Get<ButtonsMovement>();
    // By now the press is recorded and its sound started; a part without the component just does
    // not move.
    if (!movement) return;
    if (tag == "button") {
      // Start and target come from the component, not from where the button is now. A push button
      // built at z -0.42 has ZVal -0.26, so it sinks by 0.16; a gear button at y 2.05 has YVal
      // 1.83.
      CurrentZValue = movement->rest().z;
      MoveZValue = movement->ZVal;
      StartButtonZMovement(part, CurrentZValue, MoveZValue);
    } else {
      CurrentYValue = movement->rest().y;
      MoveYValue = movement->YVal;
      StartButtonYMovement(part, CurrentYValue, MoveYValue);
    }
  } else if (tag == "BigButton") {
    RecordPress(part);
    StartBigButtonRotation(part);
  } else if (tag == "Player") {
    if (input::PointerHeld() && SteeringWheel) {
      if (const Ref<Dial> dial = SteeringWheel->Get<Dial>()) dial->SetEnabled(true);
    }
  } else if (tag == "ground") {
    // Does not go through RecordPress, which would start the sound again even while it plays.
    PressPedal(part);
  } else if (tag == "col") {
    RecordPress(part);
    ShakeLever(part);
  }
}

// Any finger that lifts lets every pedal up, even one that another finger still holds.
void gamingWheelController::Ended() {
  // A loop still waiting out kLoopDelay must not start once the pedal is up.
  Stop(&gamingWheelController::LongSoundPlay);
  if (SteeringWheel) {
    if (const Ref<Dial> dial = SteeringWheel->Get<Dial>()) dial->SetAngle(0);
  }
  if (hitobjects.empty()) return;
  Log("{}", hitobjects.size());
  for (const Ref<Node>& part : hitobjects) {
    // Entries stay in the list after a lift, so a pedal that is already up passes here again and
    // merely turns from 0 to 0.
    if (!part || part->tag() != "ground") continue;
    Log("{}", part->name());
    // If the finger lifts within the first 0.5 s, the pedal is still tipping. Left running, that
    // tween would pull against the way back and then start the engine loop.
    tween::Kill(part);
    if (const Ref<AudioSource> source = part->Get<AudioSource>()) source->Stop();
    tween::RotateLocal(part, Vec3(0), kBackTime)
        .Ease(Ease::Linear)
        .OnComplete(*this, &gamingWheelController::PedalBack);
    // The loop plays from a source of its own, so stopping the pedal's source above does not
    // silence it.
    if (const Ref<shell::LongSound> loop = part->Get<shell::LongSound>(); loop && loop->LoopSound) {
      loop->LoopSound->Stop();
    }
  }
}

void gamingWheelController::AddHitObject(Node& part) {
  if (std::ranges::none_of(hitobjects, [&part](const Ref<Node>& seen) { return seen == part; })) {
    hitobjects.emplace_back(part);
  }
}

void gamingWheelController::RecordPress(Node& part) {
  AddHitObject(part);
  hitObj = part;
  PlaySource(part);
}

// The horn's own renderer owns its tweens: a second press starts the squash again rather than racing the
// first one's way back.
void gamingWheelController::StartHornBlendShape(Ref<Node> horn) {
  const Ref<MeshRenderer> pad = horn->Get<MeshRenderer>();
  // The tween writes the weight of shape 0, so the mesh must have at least one.
  if (!pad || pad->mesh().blendShapes.empty()) return;
  tween::Kill(pad);
  loadValue = 0;
  // The weight rises evenly, so it is 50 after 0.25 s. The pad owns the tween and is captured by
  // plain reference; the controller is not the owner, so it is held by Ref and tested on each
  // step.
  tween::Value(*pad, 0, kHornSquashed, kPressTime,
               [self = Ref(*this), &pad = *pad](float value) {
                 if (self) self->OnUpdateValue(pad, value);
               })
      .Ease(Ease::Linear)
      .OnComplete(*this, [this, horn] { OnHornClicked(horn); });
}

void gamingWheelController::OnUpdateValue(MeshRenderer& pad, float value) {
  loadValue = value;
  pad.SetBlendShapeWeight(0, loadValue);
}

void gamingWheelController::OnHornClicked(Ref<Node> horn) {
  if (!horn) return;
  // The honk ends with the squash, 0.5 s after the press, even if the finger is still down.
  if (const Ref<AudioSource> source = horn->Get<AudioSource>()) source->Stop();
  const Ref<MeshRenderer> pad = horn->Get<MeshRenderer>();
  if (!pad) return;
  loadValue = kHornSquashed;
  tween::Value(*pad, kHornSquashed, 0, kBackTime,
               [self = Ref(*this), &pad = *pad](float value) {
                 if (self) self->OnHornBackUpdate(pad, value);
               })
      .Ease(Ease::Linear)
      .OnComplete(*this, &gamingWheelController::OnHornback);
}

// The button sits at its pressed place for the whole press and then at rest: it jumps, it does not glide.
// Its own movement owns the tweens, so that pressing it again while it is sunk holds it down afresh.
Tween gamingWheelController::TweenButton(const Ref<Node>& button, float from, float to, Seconds duration,
                                         ButtonStep step, float place) {
  // The button must have a ButtonsMovement, since it is dereferenced below; Began checks this
  // before the first press tween.
  const Ref<ButtonsMovement> movement = button->Get<ButtonsMovement>();
  ButtonsloadValue = from;
  // Serves as a timer: `value` runs from `from` to `to`, but the step puts the button at the fixed
  // `place`. For a push button, z is -0.26 during the 0.5 s press and -0.42 during the 0.2 s after
  // it.
  return tween::Value(*movement, from, to, duration,
                      [self = Ref(*this), &movement = *movement, step, place](float value) {
                        if (self) ((*self).*step)(movement.node(), place, value);
                      })
      .Ease(Ease::Linear);
}

void gamingWheelController::StartButtonZMovement(Ref<Node> button, float rest, float pressed) {
  tween::Kill(button->Get<ButtonsMovement>());
  TweenButton(button, rest, pressed, kPressTime, &gamingWheelController::OnButtonUpdateValue, pressed)
      .OnComplete(*this, [this, button, rest, pressed] { OnButtonClicked(button, rest, pressed); });
}

void gamingWheelController::StartButtonYMovement(Ref<Node> button, float rest, float pressed) {
  tween::Kill(button->Get<ButtonsMovement>());
  TweenButton(button, rest, pressed, kPressTime, &gamingWheelController::OnButtonUpdateValueForY, pressed)
      .OnComplete(*this, [this, button, rest, pressed] { OnButtonClickedForY(button, rest, pressed); });
}

void gamingWheelController::OnButtonUpdateValue(Node& button, float pressed, float value) {
  ButtonsloadValue = value;
  SetCoordinate(button, false, pressed);
}

void gamingWheelController::OnButtonUpdateValueForY(Node& button, float pressed, float value) {
  ButtonsloadValue = value;
  SetCoordinate(button, true, pressed);
}

void gamingWheelController::OnButtonClicked(Ref<Node> button, float rest, float pressed) {
  if (!button) return;
  // The ends are swapped and `place` is now the rest, so the first step of this tween brings the
  // button back up.
  TweenButton(button, pressed, rest, kBackTime, &gamingWheelController::OnButtonBackUpdate, rest)
      .OnComplete(*this, &gamingWheelController::OnButtonback);
}

void gamingWheelController::OnButtonClickedForY(Ref<Node> button, float rest, float pressed) {
  if (!button) return;
  TweenButton(button, pressed, rest, kBackTime, &gamingWheelController::OnButtonBackUpdateForY, rest)
      .OnComplete(*this, &gamingWheelController::OnButtonback);
}

void gamingWheelController::OnButtonBackUpdate(Node& button, float rest, float value) {
  ButtonsloadValue = value;
  SetCoordinate(button, false, rest);
}

void gamingWheelController::OnButtonBackUpdateForY(Node& button, float rest, float value) {
  ButtonsloadValue = value;
  SetCoordinate(button, true, rest);
}

void gamingWheelController::StartBigButtonRotation(Ref<Node> area) {
  // The tag is the same for all four areas, so the name chooses the axis and sign: Right and Left
  // turn about y, Up and Down about x, by 5 either way. Any other name leaves the housing as it
  // is.
  const std::string& name = area->name();
  Vec3 tilt;
  if (name == "Right") {
    tilt = {0, -kTilt, 0};
  } else if (name == "Left") {
    tilt = {0, kTilt, 0};
  } else if (name == "Up") {
    tilt = {-kTilt, 0, 0};
  } else if (name == "Down") {
    tilt = {kTilt, 0, 0};
  } else {
    return;
  }
  // The area's parent is what tilts, so the dome, the cap and all four arrows move together.
  const Ref<Node> housing = area->parent();
  if (!housing) return;
  // A new push replaces the last one's tilt and its way back.
  tween::Kill(housing);
  tween::RotateLocal(housing, tilt, kTiltTime).Ease(Ease::Linear).OnComplete(*this, [this, housing] {
    OnCompleteRotate(housing);
  });
}

void gamingWheelController::OnCompleteRotate(Ref<Node> housing) {
  if (!housing) return;
  tween::RotateLocal(housing, Vec3(0), kTiltBackTime).Ease(Ease::Linear);
  // Set as the way back begins, not when it ends.
  ObjClickAble = true;
}

void gamingWheelController::PressPedal(Node& pedal) {
  AddHitObject(pedal);
  hitObj = pedal;
  // A second finger on a pedal whose sound is still playing does not restart it.
  if (const Ref<AudioSource> source = pedal.Get<AudioSource>(); source && !source->playing()) source->Play();
  tween::RotateLocal(pedal, kPedalDown, kPressTime)
      .Ease(Ease::Linear)
      .OnComplete(*this,
                  [this, own = Ref<Node>(pedal)] { Start(&gamingWheelController::LongSoundPlay, own); });
}

// The loop belongs to the pedal that tipped, not to whatever was pressed last in the meantime.
Routine gamingWheelController::LongSoundPlay(Ref<Node> pedal) {
  co_await Wait(kLoopDelay);
  // The pedal may have gone during the wait.
  if (!pedal) co_return;
  if (const Ref<shell::LongSound> loop = pedal->Get<shell::LongSound>(); loop && loop->LoopSound) {
    loop->LoopSound->Play();
  }
}

void gamingWheelController::ShakeLever(Node& lever) {
  // Runs its full second whether or not the finger stays, as Ended acts only on parts tagged
  // "ground". The swing is about the lever's x axis alone and dies away towards the end.
  tween::ShakeRotation(lever, kLeverShake, kLeverShakeTime, {.vibrations = 10, .fadeOut = true})
      .Ease(Ease::Linear)
      .OnComplete(*this, &gamingWheelController::LiverRotate);
}

}  // namespace kk::gaming_wheel
