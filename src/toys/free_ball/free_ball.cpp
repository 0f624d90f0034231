#include "toys/free_ball/free_ball.h"

#include "engine/gesture/selectable.h"
#include "engine/input/input.h"
#include "engine/physics/pick.h"
#include "engine/physics3d/body.h"
#include "engine/physics3d/physics3d.h"

namespace kk::free_ball {
namespace {

constexpr float kPull = 9.8f;
/// Below this the phone lies flat, and nothing pulls in the screen's plane.
constexpr float kFlat = 0.00001f;

}  // namespace

void GameManagerFreeBall::OnCreate() {
  if (!instance) instance = this;
}

void GameManagerFreeBall::OnFrame() {
  TiltGravity();
  if (input::TouchCount() > 0) Grab();
}

// Only the way the phone leans counts, never how far.
void GameManagerFreeBall::TiltGravity() {
  const Vec3 tilt = input::Acceleration();
  const float lean = glm::length(Vec2(tilt));
  physics3d::SetGravity(lean > kFlat ? Vec3(Vec2(tilt) / lean * kPull, 0) : Vec3(0));
}

void GameManagerFreeBall::Grab() {
  touchesOld = touchList;
  touchList.clear();
  for (const Touch& touch : input::Touches()) {
    if (!touch.began()) continue;
    // Through this finger, not the first one: a second finger takes a ball of its own.
    const Hit hit = Pick(touch.position);
    if (!hit.Tagged(kBallTag)) continue;
    Node& ball = *hit.node;
    Selectedballs.push_back(ball);
    if (const Ref<Selectable> selectable = ball.Get<Selectable>()) selectable->Select(touch.id);
    GravityDeActivation(ball);
  }
  for (const Touch& touch : input::Touches()) {
    // A finger that the system takes away lets go as one that lifts, or its ball would hang in the air.
    if (!touch.lifted()) continue;
    for (const Ref<Node>& ball : Selectedballs) {
      if (!ball) continue;
      if (const Ref<Selectable> selectable = ball->Get<Selectable>()) selectable->Deselect();
      GravityActivation(*ball);
    }
    Selectedballs.clear();
  }
}

void GameManagerFreeBall::GravityActivation(Node& Ball) {
  if (const Ref<Body3D> body = Ball.Get<Body3D>()) {
    body->gravityScale = 1;
    body->kinematic = false;
  }
}

void GameManagerFreeBall::GravityDeActivation(Node& Ball) {
  if (const Ref<Body3D> body = Ball.Get<Body3D>()) {
    body->gravityScale = 0;
    body->kinematic = true;
  }
}

}  // namespace kk::free_ball
