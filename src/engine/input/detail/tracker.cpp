/*
 * Plays queued events into the frame's snapshot in order, after Age has dropped the lifted fingers
 * and cleared what lasts one frame. The first event that would overwrite something this frame
 * still has to show stops the loop; it and those behind it wait, so their order holds. The touches
 * and fingers_ run in parallel by index, so an entry must join or leave both together.
 */
#include "engine/input/detail/tracker.h"

#include <algorithm>

namespace kk::input {

// A tap queued whole takes two frames: Began lands, and Ended waits because the touch is fresh,
// then applies in the next frame, once Age has made the touch Stationary.
void Tracker::NextFrame() {
  Age();
  const auto apply = [this](const auto& event) { return Apply(event); };
  while (!queue_.empty() && std::visit(apply, queue_.front())) queue_.pop_front();
}

void Tracker::Age() {
  // Backwards, so that an erase shifts only entries already visited.
  for (auto i = std::ssize(fingers_) - 1; i >= 0; --i) {
    if (!frame_.touches[i].lifted()) continue;
    frame_.touches.erase(frame_.touches.begin() + i);
    fingers_.erase(fingers_.begin() + i);
  }
  for (Touch& touch : frame_.touches) {
    touch.phase = TouchPhase::Stationary;
    touch.delta = {};
  }
  frame_.keysDown.reset();
  frame_.keysUp.reset();
  frame_.typed.clear();
}

void Tracker::Land(const FingerEvent& event) {
  auto& touches = frame_.touches;
  if (!multiTouch && !touches.empty()) return;
  int id = 0;
  while (std::ranges::find(touches, id, &Touch::id) != touches.end()) ++id;
  // A finger that lands while another is the pointer does not inherit that role later.
  touches.push_back({.id = id,
                     .position = event.position,
                     .start = event.position,
                     .primary = std::ranges::none_of(touches, &Touch::primary)});
  fingers_.push_back(event.finger);
}

bool Tracker::Apply(const FingerEvent& event) {
  const auto found = std::ranges::find(fingers_, event.finger);
  if (event.phase == TouchPhase::Began) {
    // The lifted finger still holds its id, and perhaps the pointer, until the frame is over.
    if (std::ranges::any_of(frame_.touches, &Touch::lifted)) return false;
    if (found == fingers_.end()) Land(event);
    return true;
  }
  // Also drops the moves and the release of a finger that Land ignored.
  if (found == fingers_.end()) return true;

  Touch& touch = frame_.touches[found - fingers_.begin()];
  if (touch.lifted()) return true;
  if (event.phase == TouchPhase::Moved && event.position == touch.position) return true;
  // Games act on a move only while the finger is held, so the last one of a flick needs its frame.
  if (touch.began() || (event.phase == TouchPhase::Ended && touch.phase == TouchPhase::Moved)) {
    return false;
  }
  touch.phase = event.phase;
  // A release arrives without a position, so only a move may write one. Deltas add up: moves from
  // 10 to 13 and on to 18 leave 8.
  if (event.phase == TouchPhase::Moved) {
    touch.delta += event.position - touch.position;
    touch.position = event.position;
  }
  return true;
}

bool Tracker::Apply(const KeyEvent& event) {
  const auto key = static_cast<std::size_t>(event.key);
  if (frame_.keysHeld[key] != event.down) {
    if (frame_.keysDown[key] || frame_.keysUp[key]) return false;
    frame_.keysHeld[key] = event.down;
    (event.down ? frame_.keysDown : frame_.keysUp).set(key);
  }
  // A held key repeats its press, which types again but is no new KeyDown.
  if (event.down && event.key == Key::Backspace) frame_.typed += '\b';
  if (event.down && event.key == Key::Enter) frame_.typed += '\n';
  return true;
}

bool Tracker::Apply(const CancelEvent&) {
  if (frame_.keysDown.any() || std::ranges::any_of(frame_.touches, &Touch::began)) return false;
  for (Touch& touch : frame_.touches) {
    if (!touch.lifted()) touch.phase = TouchPhase::Canceled;
  }
  // Adds to keysUp, which may already hold releases from this frame.
  frame_.keysUp |= frame_.keysHeld;
  frame_.keysHeld.reset();
  return true;
}

bool Tracker::Apply(const std::string& text) {
  frame_.typed += text;
  return true;
}

}  // namespace kk::input
