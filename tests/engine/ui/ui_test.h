/*
 * Gives the interface tests a canvas, fingers and a way to compare rectangles. Each finger helper
 * feeds one input and steps a frame, so its effects can be checked as soon as it returns.
 */
#pragma once

#include "engine/input/feed.h"
#include "engine/ui/ui.h"
#include "support/engine_test.h"

namespace kk::ui {

/// An overlay canvas on a 1080 x 1920 screen, and fingers to touch it with.
class UiTest : public EngineTest {
 protected:
  static constexpr Vec2 kMiddle{540, 960};

  void Down(Vec2 point, int finger = 0) {
    input::feed::FingerDown(finger, point);
    Step();
  }
  void Move(Vec2 point, int finger = 0) {
    input::feed::FingerMove(finger, point);
    Step();
  }
  void Up(int finger = 0) {
    input::feed::FingerUp(finger);
    Step();
  }
  void Tap(Vec2 point) {
    Down(point);
    Up();
  }
  /// Leaves the finger down.
  void Drag(Vec2 from, Vec2 to, int frames) {
    Down(from);
    // The first move is already one part of the way along, and the last lands exactly on the end
    // point.
    for (int i = 1; i <= frames; ++i) Move(Lerp(from, to, static_cast<float>(i) / frames));
  }

  static Rect OnScreen(NodeArg node) { return ScreenRect(*node).value(); }

  Canvas& canvas = AddCanvas(scene());
};

MATCHER_P4(Spans, left, bottom, right, top,
           fmt::format("spans ({}, {}) to ({}, {})", left, bottom, right, top)) {
  *result_listener << fmt::format("which spans {} to {}", arg.min, arg.max);
  // The errors of both corners share the one tolerance of 0.1.
  return glm::distance(arg.min, Vec2(left, bottom)) + glm::distance(arg.max, Vec2(right, top)) < 0.1f;
}

}  // namespace kk::ui
