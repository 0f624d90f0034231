#pragma once

#include "engine/input/feed.h"
#include "engine/render/camera.h"
#include "support/engine_test.h"

namespace kk {

/// A bare engine with a camera, and fingers that are put on points of the world.
class FingerTest : public EngineTest {
 protected:
  FingerTest() { scene().Add("Camera").At(0, 0, -10).With<Camera>(); }

  static Vec2 OnScreen(Vec3 point) { return Camera::Main()->WorldToScreen(point); }

  void Down(Vec3 point, int finger = 0) {
    input::feed::FingerDown(finger, OnScreen(point));
    Step();
  }
  void Move(Vec3 point, int finger = 0) {
    input::feed::FingerMove(finger, OnScreen(point));
    Step();
  }
  void Up(int finger = 0) {
    input::feed::FingerUp(finger);
    Step();
  }
};

}  // namespace kk
