/*
 * Runs the pimple scene as a relay between a camera controller and a pinch detector. The
 * controller zooms in and switches the detector on; the detector turns pinches into squeezes and,
 * after the sixth pimple and after the last, hands back to the controller for the next camera
 * move. Camera moves are chained through tween completions, and new pinches are held back while a
 * squeeze is animated.
 */
#include "activities/grooming/pimples.h"

#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "shell/ads/scene_ad_manager.h"
#include "shell/haptics.h"
#include "shell/persistence.h"

namespace kk::grooming {
namespace {

constexpr Seconds kStep = 1s;
constexpr float kFirstCheek = -1.18f;
constexpr float kSecondCheek = 1.43f;
constexpr float kClose = 2.28f;
constexpr float kFar = 5;
constexpr int kPimplesBeforeSwing = 6;

/// Pixels that the fingers must close by within one frame.
constexpr float kPinch = 40;
constexpr Seconds kSqueeze = 0.5s;
constexpr float kSqueezed = 0.9f;

}  // namespace

void PimpleController::OnCreate() { shell::RegisterFirst(Instance, *this); }

void PimpleController::OnStart() {
  Start(Opening());
  if (FadeObject) TweenPreset::Play(*FadeObject, "Start");
}

Routine PimpleController::Opening() {
  co_await Wait(kStep);
  if (MainCam) tween::MoveLocalX(MainCam->node(), kFirstCheek, kStep).Ease(Ease::Linear);
  // Nothing has set endvalue yet, so this zoom goes to its default of 2.28, the same close view as
  // kClose.
  StartCameraMove();
}

// With a size of 5 and an aspect of 0.5, the camera is given a width of 2 * 5 * 0.5 = 5.
void PimpleController::SetSize(float size) {
  // The camera is fitted by its width: a size is half the height, whatever the shape of the screen.
  if (MainCam) MainCam->SetOrthographic(2 * size * MainCam->aspect());
}

void PimpleController::StartCameraMove() {
  // Without a camera there is no zoom to wait for, and the detector is not switched on from here.
  if (!MainCam) return;
  // Starting from the camera's present size lets a zoom follow on from the one before without a
  // jump.
  loadValue = MainCam->orthographicSize();
  tween::Value(*this, loadValue, endvalue, kStep,
               [this](float size) {
                 loadValue = size;
                 SetSize(size);
               })
      .Ease(Ease::Linear)
      .OnComplete(*this, [this] {
        if (indicationNum == 0) {
          if (Indication) Indication->SetActive(true);
          ++indicationNum;
        }
        // This also runs after the final pull-back, where the detector's finished_ flag still
        // keeps pinches out.
        if (Pinch) Pinch->SetEnabled(true);
      });
}

void PimpleController::CameraReset() {
  endvalue = kFar;
  if (MainCam) {
    // The camera is already at this x from the opening, so the tween serves as a timer: it lasts
    // as long as the zoom out, and its end starts the swing across.
    tween::MoveLocalX(MainCam->node(), kFirstCheek, kStep)
        .Ease(Ease::Linear)
        .OnComplete(*this, &PimpleController::CameraMoveToOtherSide);
  }
  StartCameraMove();
}

void PimpleController::CameraMoveToOtherSide() {
  endvalue = kClose;
  if (MainCam) tween::MoveLocalX(MainCam->node(), kSecondCheek, kStep).Ease(Ease::Linear);
  StartCameraMove();
}

void PimpleController::CameraEndReset() {
  endvalue = kFar;
  if (MainCam) {
    tween::MoveLocalX(MainCam->node(), 0, kStep)
        .Ease(Ease::Linear)
        .OnComplete(*this, &PimpleController::EndScene);
  }
  StartCameraMove();
}

void PimpleController::EndScene() {
  if (const Ref<shell::SceneAdManager> ads = shell::SceneAdManager::instance) ads->ShowAdForPimple(false);
  if (FadeObject) TweenPreset::Play(*FadeObject, "End");
}

void PinchScript::OnFrame() {
  if (finished_) return;
  const auto touches = input::Touches();
  if (touchDetection && touches.size() == 2) {
    Log("detecting.");
    const Touch& first = touches[0];
    const Touch& second = touches[1];
    // Taking each finger's delta from its position gives the distance one frame ago. Fingers 300
    // pixels apart that are now 250 apart give 50, which counts; exactly 40 does not. Nothing is
    // summed over frames, so a slow pinch of 30 pixels a frame does not count.
    const float before = glm::distance(first.position - first.delta, second.position - second.delta);
    deltaMagnitudeDiff = before - glm::distance(first.position, second.position);
    if (deltaMagnitudeDiff > kPinch) {
      deltaMagnitudeDiff = 0;
      // Cleared before the squeeze, so that the same closing movement cannot squeeze again in the
      // next frame.
      touchDetection = false;
      PusDetection();
      Log("fingers are close to each other.");
    }
  } else if (input::KeyDown(Key::S) && touchDetection) {
    touchDetection = false;
    PusDetection();
  }
}

void PinchScript::PusDetection() {
  if (finished_) return;
  if (const Ref<PimpleController> controller = PimpleController::Instance;
      controller && controller->Indication)
    controller->Indication->SetActive(false);
  if (PimpleSequeze) PimpleSequeze->Play();
  const int count = static_cast<int>(PimplesObjects.size());
  // An empty list leaves here, before the end test below could take 0 == 0 for a finished face.
  if (pimpleCounter >= count) return;

  const Ref<Node>& pimple = PimplesObjects[static_cast<std::size_t>(pimpleCounter)];
  shell::Vibrate();
  // The first squeeze shrinks the pimple to 0.9 and leaves the counter alone; the second shrinks
  // it to nothing and moves on to the next.
  if (activityCounter == 0) {
    if (pimple)
      tween::Scale(pimple, kSqueezed, kSqueeze)
          .Ease(Ease::Linear)
          .OnComplete(*this, &PinchScript::ParticlesGeneration);
    Squirt(pimpleCounter);
    activityCounter = 1;
  } else {
    if (pimple)
      tween::Scale(pimple, 0, kSqueeze)
          .Ease(Ease::Linear)
          .OnComplete(*this, &PinchScript::ParticlesGeneration);
    Squirt(pimpleCounter);
    // The spray and the old marker need the index of the pimple just squeezed, so both come before
    // the counter goes up.
    ShowMarker(pimpleCounter, false);
    activityCounter = 0;
    ++pimpleCounter;
    if (pimpleCounter < count) ShowMarker(pimpleCounter, true);
  }

  const Ref<PimpleController> controller = PimpleController::Instance;
  // The counter is still 6 after the first squeeze of the seventh pimple; without the reset flag
  // that squeeze would start the swing again.
  if (pimpleCounter == kPimplesBeforeSwing && !reset) {
    reset = true;
    if (controller) controller->CameraReset();
    SetEnabled(false);
  }
  if (pimpleCounter == count) {
    if (controller) controller->CameraEndReset();
    pimpleCounter = 0;
    // With this set, the end of the last shrink leaves touchDetection off, and the counter's
    // return to 0 does not begin a second round.
    finished_ = true;
  }
}

void PinchScript::ParticlesGeneration() {
  if (!finished_) touchDetection = true;
}

// The index must lie within PimplesObjects; a missing node or a parent with too few children is
// passed over.
void PinchScript::ShowMarker(int pimple, bool shown) const {
  const Ref<Node>& node = PimplesObjects[static_cast<std::size_t>(pimple)];
  const Ref<Node> parent = node ? node->parent() : nullptr;
  if (parent && parent->childCount() > 2) parent->child(2).SetActive(shown);
}

void PinchScript::Squirt(int pimple) const {
  const Ref<Node>& node = PimplesObjects[static_cast<std::size_t>(pimple)];
  const Ref<Node> parent = node ? node->parent() : nullptr;
  if (!parent || parent->childCount() < 2) return;
  if (const Ref<ParticleSystem> squirt = parent->child(1).Get<ParticleSystem>()) squirt->Play();
}

}  // namespace kk::grooming
