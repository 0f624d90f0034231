#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/render/camera.h"

namespace kk::soft_bodies {

/// The tag of a ball that a finger can press.
inline constexpr char kBallTag[] = "obj";
/// How far a pressed ball's blend shape 0 is pushed.
inline constexpr float kPressedWeight = 60;

/// Lets several fingers press soft balls flat. A pressed ball stays flat, and cannot be pressed again, until
/// `num` balls are down and a finger lifts: then all of them come back at once. Each ball has the tag "obj",
/// a collider and a mesh whose blend shape 0 is its pressed form.
class SoftBody final : public Component {
 public:
  Ref<Camera> cam;
  /// Its audio source is the press sound.
  Ref<Node> Sound;
  /// The balls pressed and not yet released, in the order they were pressed.
  std::vector<Ref<Node>> Balls;
  int num = 1;
  float blendshapeval = 0;
  bool alreadyTweening = false;

  /// Raised with the balls as they come back, for the scene's own flourish.
  Event<> released;

 private:
  void OnStart() override;
  void OnFrame() override;
  void Press(Node& ball);
  void ReleaseAll();
};

/// A squish ball: while the pointer is held its lobes puff up, and a drag turns it.
class SquishBall final : public Component {
 public:
  /// Its children are the lobes.
  Ref<Node> parts;
  /// What turns.
  Ref<Node> squishi;
  /// Its audio source plays on every press.
  Ref<Node> Sound;
  float RotationSpeed = 200;
  /// The pointer is held.
  bool chk = false;

  static bool IsPointerOverUIObject();

 private:
  void OnFrame() override;
  void Puff(float scale);
};

/// Bends a soft pipe two ways, by two sliders from 0 to 100: the pipe's blend shape 0 bends it up, 1 down.
class PipeActivity final : public Component {
 public:
  Ref<Node> pipe;

  /// Each takes the node that carries the slider.
  void ChangeSliderUp(Node& slider);
  void ChangeSliderDown(Node& slider);

 private:
  void SetShape(int shape, Node& slider);
};

}  // namespace kk::soft_bodies
