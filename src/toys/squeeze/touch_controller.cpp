/*
 * Turns each frame's finger events into start, update and stop calls on one body. OnFrame checks
 * first that the body is set, so the handlers use it without a test of their own.
 */
#include "toys/squeeze/touch_controller.h"

#include "engine/input/input.h"
#include "engine/physics/pick.h"
#include "shell/shell.h"
#include "toys/squeeze/squeezer.h"

namespace kk::Squeezer {

std::pair<SqueezerOpt*, Hit> TouchController::GetHit(Vec2 screenPosition) const {
  const Hit hit = Pick(screenPosition);
  // The node hit may be a child of the body, so the search climbs until an ancestor carries one.
  for (Ref<Node> at = hit.node; at; at = at->parent()) {
    if (Ref<SqueezerOpt> body = at->Get<SqueezerOpt>()) return {body.get(), hit};
  }
  return {nullptr, hit};
}

void TouchController::OnFrame() {
  if (!shell::GatesOpen() || !squeezer) return;
  for (const kk::Touch& touch : input::Touches()) {
    switch (touch.phase) {
      case TouchPhase::Began: TouchBegan(touch); break;
      case TouchPhase::Moved: TouchHold(touch); break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: TouchEnded(touch); break;
    }
  }
}

void TouchController::TouchBegan(const kk::Touch& touch) {
  const auto [body, hit] = GetHit(touch.position);
  if (body == squeezer.get()) squeezer->StartTouch(touch.id, hit.point, hit.normal);
}

void TouchController::TouchHold(const kk::Touch& touch) {
  const auto [body, hit] = GetHit(touch.position);
  if (body != squeezer.get()) {
    // A finger that slides off ends its touch here, so StopTouch can come again for the same id
    // when it lifts.
    TouchEnded(touch);
    return;
  }
  squeezer->UpdateTouch(touch.id, hit.point);
}

void TouchController::TouchEnded(const kk::Touch& touch) { squeezer->StopTouch(touch.id); }

}  // namespace kk::Squeezer
