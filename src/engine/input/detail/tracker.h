#pragma once

#include <bitset>
#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "engine/input/feed.h"
#include "engine/input/touch.h"

namespace kk::input {

using KeySet = std::bitset<kKeyCount>;

/// The fingers and keys of one frame.
struct Snapshot {
  std::vector<Touch> touches;
  KeySet keysDown, keysHeld, keysUp;
  std::string typed;
};

/// Turns events, which arrive at any rate, into one snapshot a frame. An event that would hide an
/// earlier one of the same frame, such as the release of a fresh press, waits for the next frame.
class Tracker {
 public:
  struct FingerEvent {
    TouchPhase phase;
    feed::Finger finger;
    Vec2 position{};
  };
  struct KeyEvent {
    Key key;
    bool down;
  };
  struct CancelEvent {};
  using Event = std::variant<FingerEvent, KeyEvent, CancelEvent, std::string>;

  bool multiTouch = true;

  void Push(Event event) { queue_.push_back(std::move(event)); }
  void NextFrame();
  const Snapshot& frame() const { return frame_; }

 private:
  void Age();
  void Land(const FingerEvent& event);
  // Each returns false if the event has to wait.
  bool Apply(const FingerEvent& event);
  bool Apply(const KeyEvent& event);
  bool Apply(const CancelEvent&);
  bool Apply(const std::string& text);

  std::deque<Event> queue_;
  Snapshot frame_;
  std::vector<feed::Finger> fingers_;  // One for each of frame_.touches.
};

}  // namespace kk::input
