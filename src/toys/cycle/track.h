#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/physics/pick.h"
#include "engine/tween/animator.h"
#include "engine/ui/text.h"
#include "shell/behaviours/drags.h"

// The riding half of the bicycle: a shown angle that moves the track while it grows, and a drag that hands a
// grip's press and drag on to the bicycle's handle.
namespace kk::cycle {

/// Rides while the shown angle grows: the track advances a step, the tyre lines up with this object, the
/// riding sound plays and the chain runs; the first change that is not a growth stops them.
class CycleSoundController final : public Component, public PointerListener {
 public:
  /// Shows a whole number of degrees; a change of it calls `OnAngleValueChange`.
  Ref<ui::Text> angleText;
  int previousAngleValue = 0;
  /// Told the new `AngleValue` at each change of it.
  Event<float> OnVariableChange;
  Ref<Node> tyreAnimation;
  /// A hint, hidden at the first change.
  Ref<Node> indication;
  /// The track, whose picture scrolls.
  Ref<Node> track;
  Ref<Animator> chainAnimator;
  /// Texture units the track advances for each growth of the angle.
  float trackMovementOffset = 0.01f;
  Ref<AudioSource> myAudioSource;
  /// How far the track has come.
  float offset = 0;
  /// Steps ridden since the scene started.
  int AngleValue = 0;

  void OnAngleValueChange();

  int AngleValueChange() const { return AngleValue; }
  /// Stores a new value and tells the subscribers; the same value again tells nobody.
  void AngleValueChange(int value);

 private:
  void OnStart() override;
  void OnRelease() override;
  void VariableChangeHandler(float) {}
};

/// Drags its object with the finger. The grip named "bubble1" also hands its press, drag and release to the
/// object "handle", and sets the chain and its sound going while it moves; one named "Cube" drags its parent.
class CycleD final : public shell::DragRelay {
  /// Takes the depth of the drag from where the object stands on the screen.
  void OnPress() override;
  void Relay(Phase phase) override;
  /// Sets the chain and its sound going.
  void GripMoved() override;
  /// Keeps the cube where the finger took it, rather than setting the parent on the finger.
  void CarryParent(Node& parent, Vec3 point) override;
};

}  // namespace kk::cycle
