#pragma once

#include <vector>

#include "engine/core/template.h"

/// Objects that answer the pointer wherever it is, or the tilt of the device.
namespace kk::shell {

/// Keeps to the point of a surface tagged "Finish" that lies under the pointer, at its own height.
class MoveWithFinger final : public Component {
  void OnFrame() override;
};

/// Trails the held pointer.
class MouseMove2D final : public Component {
 public:
  float moveSpeed = 0.1f;  ///< The share of the way that it goes each frame.

 private:
  void OnFrame() override;
};

/// Sets off an effect at every press, and swaps the sound of the object "Play" for that of "Two".
class FollowMouse3 final : public Component {
 public:
  float moveSpeed = 0.5f;
  std::vector<Template> Part;

 private:
  void OnFrame() override;
};

/// Plays the object "Click_Particale" at every press.
class ClickMove final : public Component {
  void OnFrame() override;
};

/// A swipe to the right pushes its 2D body up, one to the left pushes it down.
class SwipingSystem final : public Component {
 public:
  float CurrentA = 0;  ///< The force.
  /// Set while a swipe that way is being taken, so that it is taken once; cleared after each.
  bool upValue = false;
  bool downValue = false;

 private:
  void OnFrame() override;
  void OnDisable() override { pressed_ = false; }

  Vec2 pressedAt_{0};
  /// Only a release whose press it saw is a swipe: not one that began before it was switched on.
  bool pressed_ = false;
};

/// Slides across the world as the device tilts, however it is turned.
class AccelerationScript final : public Component {
 public:
  float speed = 0.005f;
  bool neg = false;
  float minimum = 0;
  float maximum = 0;

 private:
  void OnStart() override { Log("Yield"); }
  void OnFrame() override;
};

/// Points 2D gravity at the lower edge of the device, for as long as its scene lasts.
class SnowTilt final : public Component {
 public:
  float speed = 5;

 private:
  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace kk::shell
