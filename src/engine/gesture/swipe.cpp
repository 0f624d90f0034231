/*
 * Records each finger's recent path in real time and, when the finger lifts, judges the straight
 * line from the oldest kept sample to the last.
 */
#include "engine/gesture/swipe.h"

#include "engine/input/input.h"

namespace kk {

void SwipeDetector::OnFrame() {
  const double now = timing::Now(Clock::Real);
  for (const Touch& touch : input::Touches()) {
    std::deque<Sample>& path = paths_[touch.id];
    // Ids can come back, so a new touch must not inherit an old path.
    if (touch.began()) path.clear();
    // The newest sample always stays, so front() is valid below. With a window of 0.2s at 60
    // frames a second, the path reaches back about 12 frames.
    path.push_back({now, touch.position});
    while (now - path.front().time > window.count() && path.size() > 1) path.pop_front();
    if (touch.phase != TouchPhase::Ended) continue;

    const Swipe swipe{path.front().position, touch.position};
    const bool aimed = direction == Vec2(0) || std::abs(SignedAngle(direction, swipe.delta())) <= spread;
    if (aimed && glm::length(swipe.delta()) >= minDistance) onSwipe(swipe);
  }
}

}  // namespace kk
