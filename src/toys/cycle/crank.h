#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/physics/pick.h"
#include "engine/render/camera.h"

// A crank turned by a finger circling it, and the followers that turn with it at a fixed ratio, tick a
// ratchet every 20 degrees and tell which way it turns: the bicycle's pedals and the gear train.
namespace kk::cycle {

class FollowP;

/// The bicycle's holder: the parts that the crank and its followers drive.
class CycleManager final : public Component {
 public:
  static inline Ref<CycleManager> Instance;

  Ref<Node> Tyre;
  /// Carries the chain's animation.
  Ref<Node> Chain;
  Ref<Node> Rotate;

  /// Switches the chain's animation on or off; nothing when there is none.
  void RunChain(bool running) const;

 private:
  void OnCreate() override;
};

/// A crank that follows the finger round its centre from where the finger pressed, and keeps its body's
/// spin in degrees a second.
class CrankDrag : public Component, public PointerListener {
 public:
  /// Degrees between the finger's angle and the crank's, taken at the press.
  float baseAngle = 0;
  float velocity = 0;
  Ref<Camera> currentCamera;
  bool mixingFrame = false;
  /// Seconds since the first drag.
  float time = 0;
  float newAngle = 0;

 protected:
  /// Takes the finger's angle at a press; false when the press belongs to the interface.
  bool Grip();
  /// Turns the crank after the finger; false when the drag belongs to the interface.
  bool Turn();

 private:
  void OnCreate() override { currentCamera = Camera::Main(); }
  void OnFrame() override;
};

/// The pedal crank: it turns the tyre with it while its follower says it turns forward.
class DragRotation_gearvintrel final : public CrankDrag {
 public:
  Ref<FollowP> follow;

 private:
  void OnPress() override { Grip(); }
  void OnDrag() override;
  void OnRelease() override;
};

/// The gear train's driving gear: the same drag, which hides the hint at the first press and turns no tyre.
class DragRotation_gearvintrel2 final : public CrankDrag {
 public:
  Ref<Node> arrow;

 private:
  void OnPress() override;
  void OnDrag() override { Turn(); }
  void OnRelease() override;
};

/// What turns with a crank at a fixed ratio: it reads which way the crank turns and ticks every 20 degrees.
class CrankFollower : public Component {
 public:
  /// The crank; it carries a 2D body.
  Ref<Node> pedal;
  /// +1 or -1: the sense of turning relative to the crank.
  int direction = 1;
  /// The follower's angle for each degree of the crank's.
  float offset = 1;
  /// The crank's angle grew (forward) or shrank (backward) in the last measured frame.
  bool moveLeft = false;
  bool moveright = false;
  /// A press that hit a collider is in progress.
  bool mouseUp = false;
  Ref<AudioSource> gearAudioSource;
  /// The crank's angle in the previous frame and in this one, for the direction.
  float curvalue = 0;
  float nvalue = 0;
  /// The crank's angle at the last tick, and in this frame.
  float curDegree = 0;
  float nDegree = 0;
  /// Pixels the pointer moved in the last held frame.
  Vec2 delta{0};
  Vec2 lastPos{0};

 protected:
  /// Starts from where the crank stands.
  void OnStart() override;
};

/// A part that turns with the bicycle's crank: it ticks the ratchet, and while the finger that holds the
/// crank pedals forward it scrolls the road and runs the chain.
class FollowP final : public CrankFollower {
 public:
  /// The first follower made registers here.
  static inline Ref<FollowP> Instance;

  /// Texture units a second.
  float scrollSpeed = 0.5f;
  /// The road, whose picture scrolls.
  Ref<Node> Bg;

 private:
  void OnCreate() override;
  void OnFrame() override;
};

/// A gear of the train: it turns with the driving gear, ticks one of its clips every 20 degrees, and at the
/// release of a press sets the train spinning as fast as the finger last moved.
class FollowP2 final : public CrankFollower {
 public:
  std::vector<AudioClip> clips;

 private:
  void OnFrame() override;
};

}  // namespace kk::cycle
