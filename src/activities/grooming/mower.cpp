/*
 * Moves the mower under a held finger and lets its other parts react. GrassMachineMove casts a ray
 * from the pointer, puts the tool where it meets the ground and sets Touch, which DragDrop2D1
 * reads through the static Instance to lay the track. GrassCuttingScript removes the grass that
 * the blade meets.
 */
#include "activities/grooming/mower.h"

#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "shell/persistence.h"

namespace kk::grooming {
namespace {

constexpr Seconds kTurn = 0.5s;
constexpr Vec3 kFacingUp{0, 0, 180};
constexpr Vec3 kFacingDown{0, 0, 0};

}  // namespace

void GrassMachineMove::OnCreate() { shell::RegisterFirst(Instance, *this); }

void GrassMachineMove::OnStart() { OnVariableChange.Add(*this, &GrassMachineMove::VariableChangeHandler); }

// The value counts vertical steps and is not in degrees. Setting the same value again raises no
// event, so the wheels do not flip.
void GrassMachineMove::SetAngleValue(float value) {
  if (value == angle) return;
  angle = value;
  OnVariableChange(value);
}

void GrassMachineMove::VariableChangeHandler(float /*value*/) {
  for (const Ref<SpriteRenderer>& tyre : Tyres) {
    if (tyre) tyre->flipY = !tyre->flipY;
  }
}

void GrassMachineMove::OnFrame() {
  const Ref<Camera> camera = Camera::Main();
  if (camera && Tool && input::PointerHeld()) {
    const Hit hit = physics3d::Raycast(camera->ScreenToRay(input::PointerPosition()), kAnyDistance,
                                       ~LayerBit(kBladeLayer));
    if (hit.Tagged("Ground")) {
      Moved = Touch = true;
      // A hit point in the world is used as a local position, so the tool's parent must stay at
      // the origin, unturned and unscaled.
      Tool->SetLocalPosition(hit.point);
      currentPos = Tool->localPosition();
      // Going from y = 1 to 1.2 turns the tool up and adds one step; at an equal height, facing
      // and wheels stay as they are.
      if (currentPos.y > previousPos.y) {
        tween::RotateLocal(Tool, kFacingUp, kTurn).Ease(Ease::Linear);
        SetAngleValue(AngleValue() + 1);
      }
      if (currentPos.y < previousPos.y) {
        tween::RotateLocal(Tool, kFacingDown, kTurn).Ease(Ease::Linear);
        SetAngleValue(AngleValue() + 1);
      }
      previousPos = currentPos;
    }
  }
  if (input::PointerUp()) Moved = Touch = false;
}

void GrassCuttingScript::OnTriggerEnter(const Contact& other) {
  if (other.node && other.node->tag() == "lawn1") other.node->Destroy();
}

Ref<ParticleSystem> DragDrop2D1::Clippings() const {
  // The particles belong on the first child of the first child, so both levels are checked before
  // they are reached.
  if (node().childCount() == 0 || node().child(0).childCount() == 0) return nullptr;
  return node().child(0).child(0).Get<ParticleSystem>();
}

void DragDrop2D1::OnFrame() {
  // The stroke tool's own steps, driven by the mower instead of a drag of the tool itself.
  const Ref<ParticleSystem> clippings = Clippings();
  if (input::PointerDown()) {
    node().SetPosition(PointerInWorld());
    if (HasSound()) PlaySound();
    if (clippings) clippings->Play();
  }
  if (input::PointerUp()) {
    EndPass();
    if (HasSound()) {
      StopSound();
      if (clippings) clippings->Stop();
    }
  }
  const Ref<GrassMachineMove> mower = GrassMachineMove::Instance;
  if (!mower || !mower->Touch) return;
  if (HasSound() && !MovedSinceLastFrame()) {
    // Not moved since the last frame: the finger rests off the lawn.
    StopSound();
    if (clippings) clippings->Stop();
  }
  StrokeStep();
}

}  // namespace kk::grooming
