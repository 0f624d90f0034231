#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/input/touch.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/tween/handle.h"

namespace kk::gaming_wheel {

/// Where a push or gear button sits when it is pressed, in its parent's space. Only `YVal` and `ZVal` are
/// read; the rest are kept for the parts that may need them.
class ButtonsMovement final : public Component {
 public:
  float XVal = 0;
  float YVal = 0;
  float ZVal = 0;
  float RotateX = 0;
  float RotateY = 0;
  float RotateZ = 0;

  /// Where the button stood when the scene was built: a press that finds it sunk still knows its way back.
  Vec3 rest() const { return rest_; }

 private:
  void OnCreate() override { rest_ = node().localPosition(); }

  Vec3 rest_{0};
};

/// The racing controller: reads every finger of the frame and works the part under each new one by its
/// tag. The horn squashes, buttons sink, the joystick tilts its housing, pedals tip and run an engine loop
/// while held, the lever shakes and the wheel follows a finger round.
///
/// Each animation keeps the part it began on, so that a second finger, or a second press of the same
/// part, neither cuts it short nor moves the wrong part.
class gamingWheelController final : public Component {
 public:
  float hornBlendShapeWeight = 0;
  /// The part pressed last.
  Ref<Node> hitObj;
  Ref<Node> SteeringWheel;
  /// A new touch is handled only while this is true; every finished animation sets it.
  bool ObjClickAble = true;
  float CurrentZValue = 0;
  float CurrentYValue = 0;
  float CurrentXValue = 0;
  float MoveZValue = 0;
  float MoveYValue = 0;
  float MoveXValue = 0;
  std::vector<Touch> touchList;
  std::vector<Touch> touchesOld;
  /// Every part pressed so far, each once, in the order of first press.
  std::vector<Ref<Node>> hitobjects;
  /// The horn's squash while it is tweened.
  float loadValue = 0;
  float ButtonsloadValue = 0;

 private:
  void OnFrame() override;

  void Began(const Touch& touch);
  void Ended();
  void RecordPress(Node& part);
  void AddHitObject(Node& part);

  void StartHornBlendShape(Ref<Node> horn);
  void OnUpdateValue(MeshRenderer& pad, float value);
  void OnHornClicked(Ref<Node> horn);
  void OnHornBackUpdate(MeshRenderer& pad, float value) { OnUpdateValue(pad, value); }
  void OnHornback() { ObjClickAble = true; }

  // A button's steps take the button, and the place (pressed or at rest) that the step holds it at.
  using ButtonStep = void (gamingWheelController::*)(Node& button, float place, float value);
  void StartButtonZMovement(Ref<Node> button, float rest, float pressed);
  void StartButtonYMovement(Ref<Node> button, float rest, float pressed);
  void OnButtonUpdateValue(Node& button, float pressed, float value);
  void OnButtonUpdateValueForY(Node& button, float pressed, float value);
  void OnButtonClicked(Ref<Node> button, float rest, float pressed);
  void OnButtonClickedForY(Ref<Node> button, float rest, float pressed);
  void OnButtonBackUpdate(Node& button, float rest, float value);
  void OnButtonBackUpdateForY(Node& button, float rest, float value);
  void OnButtonback() { ObjClickAble = true; }
  /// Runs `ButtonsloadValue` from `from` to `to`, calling `step` on each frame; its movement owns it.
  Tween TweenButton(const Ref<Node>& button, float from, float to, Seconds duration, ButtonStep step,
                    float place);

  void StartBigButtonRotation(Ref<Node> area);
  void OnCompleteRotate(Ref<Node> housing);

  void PressPedal(Node& pedal);
  void PedalBack() { ObjClickAble = true; }
  Routine LongSoundPlay(Ref<Node> pedal);

  void ShakeLever(Node& lever);
  void LiverRotate() { ObjClickAble = true; }
};

}  // namespace kk::gaming_wheel
