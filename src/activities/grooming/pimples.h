#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/render/camera.h"

/// Care for a face and a lawn: squeezing pimples with two fingers, and mowing the grass.
namespace kk::grooming {

class PinchScript;

/// The camera and the flow of the pimple scene: it zooms onto one cheek, swings to the other after the sixth
/// pimple, and pulls back at the end for an ad and a fresh face.
class PimpleController final : public Component {
 public:
  static inline Ref<PimpleController> Instance;
  /// How often the pinch hint has been shown in this run: once at most.
  static inline int& indicationNum = PerRun(0);

  Ref<Camera> MainCam;
  /// The orthographic size as it is tweened: half the height in view.
  float loadValue = 0;
  /// Switched off until the first zoom has ended.
  Ref<PinchScript> Pinch;
  /// The size that the next zoom goes to.
  float endvalue = 2.28f;
  /// Holds the fade tweens "Start" and "End".
  Ref<Node> FadeObject;
  /// The pinch hint.
  Ref<Node> Indication;

  /// Zooms to `endvalue`; then the hint, the first time, and the pinch detector.
  void StartCameraMove();
  /// The swing after the sixth pimple: out, across, and in on the other cheek.
  void CameraReset();
  void CameraMoveToOtherSide();
  /// The pull-back after the last pimple, then the ad and a fresh face.
  void CameraEndReset();
  void EndScene();

 private:
  void OnCreate() override;
  void OnStart() override;
  Routine Opening();
  void SetSize(float size);
};

/// Squeezes the pimples one after another: each takes two pinches of two fingers, or two presses of S on a
/// desktop. A pinch counts when the fingers come more than 40 pixels closer within one frame.
class PinchScript final : public Component {
 public:
  float deltaMagnitudeDiff = 0;
  /// A pinch may be taken: cleared at each squeeze and set again when its animation ends.
  bool touchDetection = true;
  /// In squeezing order. Under each one's parent, child 1 squirts and child 2 marks the next to squeeze.
  std::vector<Ref<Node>> PimplesObjects;
  int pimpleCounter = 0;
  /// The swing to the other cheek has happened.
  bool reset = false;
  /// Squeezes done on the current pimple.
  int activityCounter = 0;
  Ref<AudioSource> PimpleSequeze;

  /// One squeeze of the current pimple.
  void PusDetection();
  /// Takes pinches again, once a squeeze has played.
  void ParticlesGeneration();

 private:
  void OnFrame() override;
  void ShowMarker(int pimple, bool shown) const;
  void Squirt(int pimple) const;

  /// The last pimple is gone: squeezes during the pull-back and the countdown are ignored.
  bool finished_ = false;
};

}  // namespace kk::grooming
