/*
 * Runs the app against the wall clock in one thread. Each turn of the loop either plays the frames
 * that are due or, while paused, waits for an event, and then hands the window's events to the
 * input, lifecycle and device code. Drawing is counted apart from logic, so several steps may
 * share one picture.
 */
#include "app/window_loop.h"

#include <thread>

#include "app/frame_pacer.h"
#include "engine/core/screen.h"
#include "engine/core/timing.h"
#include "engine/device/device.h"
#include "engine/input/feed.h"
#include "engine/render/render.h"

namespace kk {
namespace {

using WallClock = std::chrono::steady_clock;

void Deliver(const platform::Event& event) {
  using enum platform::Event::Kind;
  namespace feed = input::feed;
  // Fingers arrive as shares of the screen: 0.5 across a width of 540 gives 270. Tilt uses the
  // same fields unscaled.
  const Vec2 point = Vec2(event.x, event.y) * screen::Size();
  const std::optional<Key> key = KeyNamed(event.text);
  switch (event.kind) {
    case FingerDown: return feed::FingerDown(event.finger, point);
    case FingerMove: return feed::FingerMove(event.finger, point);
    case FingerUp: return feed::FingerUp(event.finger);
    case KeyDown: return key ? feed::KeyDown(*key) : void();
    case KeyUp: return key ? feed::KeyUp(*key) : void();
    case Text: return feed::Text(event.text);
    case Tilt: return feed::Tilt({event.x, event.y, event.z});
    case Pause: return lifecycle::SetPaused(true);
    case Resume: return lifecycle::SetPaused(false);
    case FocusGained: return lifecycle::SetFocused(true);
    case FocusLost: return lifecycle::SetFocused(false);
    case Quit: return device::Quit();
  }
}

int FramesPerPicture() {
  const int rate = device::TargetFrameRate();
  // Logic runs at sixty frames a second, so a target of 30 gives a picture every 2 frames. Without
  // a positive target it is every frame.
  return rate > 0 ? static_cast<int>(std::lround(1 / (timing::kFrameTime * rate))) : 1;
}

class WindowLoop {
 public:
  WindowLoop(App& app, platform::Window& window) : app_(app), window_(window) {}

  void Run() {
    Draw();
    Trace("app", "first frame");
    // Set after the first picture, so the time spent drawing it is not owed as frames.
    lastTick_ = WallClock::now();
    while (!device::QuitRequested()) {
      lifecycle::IsPaused() ? Rest() : Play();
      for (const platform::Event& event : window_.PollEvents()) Deliver(event);
    }
  }

 private:
  void Rest() {
    window_.WaitForEvent();
    // Time spent paused must not count as elapsed, or play would resume with a burst of frames.
    lastTick_ = WallClock::now();
  }

  void Play() {
    const WallClock::time_point now = WallClock::now();
    const int frames = pacer_.FramesDue(now - std::exchange(lastTick_, now));
    // With 0.4 of a frame owed this sleeps for the other 0.6, or 10 ms, and returns so that Run
    // can poll events.
    if (frames == 0) return std::this_thread::sleep_for(pacer_.UntilNextFrame());

    const platform::Viewport viewport = window_.viewport();
    screen::Fit({viewport.width, viewport.height});
    // A step may itself ask to quit, which drops the rest of the batch.
    for (int i = 0; i < frames && !device::QuitRequested(); ++i) app_.Step();
    if (timing::Frame() - drawnFrame_ >= FramesPerPicture()) Draw();
  }

  void Draw() {
    const platform::Viewport viewport = window_.viewport();
    render::DrawFrame({viewport.x, viewport.y, viewport.width, viewport.height});
    window_.Present();
    // Play measures from here how many logic frames the picture is behind.
    drawnFrame_ = timing::Frame();
  }

  App& app_;
  platform::Window& window_;
  FramePacer pacer_;
  WallClock::time_point lastTick_;
  std::int64_t drawnFrame_ = 0;
};

}  // namespace

void RunInWindow(App& app, platform::Window& window) { WindowLoop(app, window).Run(); }

}  // namespace kk
