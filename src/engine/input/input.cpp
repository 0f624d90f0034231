/*
 * Once a frame, in the input phase, runs the tracker and derives from its snapshot what the game
 * may see: first the touches and keys that no capture hides, then the pointer with its press and
 * release edges. The order matters, since the pointer is picked from the filtered touches. The
 * queries read this shared state, while finger, key and text events go into the tracker's queue
 * and show once it applies them.
 */
#include "engine/input/input.h"

#include "engine/core/node.h"
#include "engine/core/system.h"
#include "engine/core/timing.h"
#include "engine/input/capture.h"
#include "engine/input/detail/tracker.h"
#include "engine/input/feed.h"

namespace kk {
namespace {

using input::Tracker;

struct Edges {
  bool down = false;
  bool up = false;
};

class InputSystem final : public System {
 public:
  Tracker tracker;
  /// The tracker's frame without what a capture hides.
  input::Snapshot game;
  // In order of enabling: Reaches asks the last one, the filters only whether there is any.
  std::vector<Ref<InputCapture>> captures;
  Vec3 acceleration{0, -1, 0};

  Touch pointer;
  bool pointerHeld = false;
  Edges frameEdges;
  Edges stepEdges;

  void Run(Phase phase) override {
    if (phase == Phase::Physics) stepEdges = {};
    if (phase != Phase::Input) return;
    tracker.NextFrame();
    FilterTouches();
    FilterKeys();
    FollowPointer();
  }

  void OnPause(bool paused) override {
    if (paused) tracker.Push(Tracker::CancelEvent{});
  }

 private:
  void FilterTouches() {
    const std::vector<Touch> before = std::exchange(game.touches, {});
    for (Touch touch : tracker.frame().touches) {
      const auto known = std::ranges::find(before, touch.id, &Touch::id);
      // A finger is let in on the frame it lands, and after that only if the game saw it last
      // frame and not as lifted. So one that a capture canceled, or that landed under a capture,
      // stays hidden after the capture ends.
      const bool seen = touch.began() ? captures.empty() : known != before.end() && !known->lifted();
      if (!seen) continue;
      if (!captures.empty()) touch.phase = TouchPhase::Canceled;
      game.touches.push_back(touch);
    }
  }

  void FilterKeys() {
    const input::Snapshot& raw = tracker.frame();
    const input::KeySet open = captures.empty() ? ~input::KeySet() : input::KeySet();
    // A key enters only through a fresh press and stays while it is really held. One pressed under
    // a capture has no keysDown left when the capture ends, so it stays hidden until it is pressed
    // again.
    const input::KeySet held = (game.keysHeld | raw.keysDown) & raw.keysHeld & open;
    game.keysDown = held & ~game.keysHeld;
    game.keysUp = game.keysHeld & ~held;
    game.keysHeld = held;
    game.typed = captures.empty() ? raw.typed : "";
  }

  void FollowPointer() {
    const auto primary = std::ranges::find_if(game.touches, &Touch::primary);
    const bool touching = primary != game.touches.end();
    // Without a finger the phase falls back to its default, Began, so the checks below test
    // touching first.
    pointer = touching ? *primary : Touch{.position = pointer.position};
    pointerHeld = touching && !pointer.lifted();

    // An edge waits one frame for a physics step, and no longer: the game may be paused.
    const Edges missed{stepEdges.down && frameEdges.down, stepEdges.up && frameEdges.up};
    // Overwritten only after missed has read last frame's values. A press in frame 1 with no
    // physics phase after it stays in stepEdges through frame 2 and is gone in frame 3.
    frameEdges = {touching && pointer.began(), touching && pointer.lifted()};
    stepEdges = {frameEdges.down || missed.down, frameEdges.up || missed.up};
  }
};

InputSystem& State() { return Use<InputSystem>(); }

const Edges& PointerEdges() { return timing::InPhysicsStep() ? State().stepEdges : State().frameEdges; }

std::size_t Bit(Key key) { return static_cast<std::size_t>(key); }

}  // namespace

void InputCapture::OnEnable() { State().captures.emplace_back(*this); }
void InputCapture::OnDisable() { std::erase(State().captures, Ref(*this)); }

namespace input {

// Points into a vector that the next input phase rebuilds, so the span must not be kept across
// frames.
std::span<const Touch> Touches() { return State().game.touches; }
void SetMultiTouch(bool enabled) { State().tracker.multiTouch = enabled; }
bool MultiTouch() { return State().tracker.multiTouch; }

bool PointerDown() { return PointerEdges().down; }
bool PointerHeld() { return State().pointerHeld; }
bool PointerUp() { return PointerEdges().up; }
Vec2 PointerPosition() { return State().pointer.position; }
Vec2 PointerDelta() { return State().pointer.delta; }

bool KeyDown(Key key) { return State().game.keysDown[Bit(key)]; }
bool KeyHeld(Key key) { return State().game.keysHeld[Bit(key)]; }
bool KeyUp(Key key) { return State().game.keysUp[Bit(key)]; }
const std::string& TypedText() { return State().game.typed; }
Vec3 Acceleration() { return State().acceleration; }

bool Captured() { return !State().captures.empty(); }
bool Reaches(const Node& node) { return !Captured() || node.IsWithin(State().captures.back()->node()); }
std::span<const Touch> RawTouches() { return State().tracker.frame().touches; }
bool RawKeyDown(Key key) { return State().tracker.frame().keysDown[Bit(key)]; }

void feed::FingerDown(Finger finger, Vec2 position) {
  State().tracker.Push(Tracker::FingerEvent{TouchPhase::Began, finger, position});
}
void feed::FingerMove(Finger finger, Vec2 position) {
  State().tracker.Push(Tracker::FingerEvent{TouchPhase::Moved, finger, position});
}
void feed::FingerUp(Finger finger) { State().tracker.Push(Tracker::FingerEvent{TouchPhase::Ended, finger}); }
void feed::KeyDown(Key key) { State().tracker.Push(Tracker::KeyEvent{key, true}); }
void feed::KeyUp(Key key) { State().tracker.Push(Tracker::KeyEvent{key, false}); }
// Copied, since the event can wait in the queue longer than the caller's text lives.
void feed::Text(std::string_view text) { State().tracker.Push(std::string(text)); }
void feed::Tilt(Vec3 acceleration) { State().acceleration = acceleration; }

}  // namespace input
}  // namespace kk
