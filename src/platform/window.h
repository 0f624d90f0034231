#pragma once

#include <optional>
#include <vector>

#include "platform/event.h"
#include "platform/gl_context.h"
#include "platform/tilt.h"

union SDL_Event;

namespace kk::platform {

/// The app's resizable portrait window. On a desktop the mouse is a finger, Ctrl or Alt adds a
/// second one mirrored through the centre, the arrow keys tilt and Escape is the back key.
class Window {
 public:
  /// With no size, takes a phone's shape that fits the display. Throws NoGraphics.
  Window(const char* title, std::optional<Size> size);

  /// Everything that happened since the last call, oldest first.
  std::vector<Event> PollEvents();
  /// Sleeps until there is an event to poll.
  void WaitForEvent() const;

  /// In pixels.
  Size size() const;
  Viewport viewport() const { return Letterbox(size()); }
  /// Shows what was drawn.
  void Present() const;

 private:
  void Translate(const SDL_Event& event);
  void TranslateWindowEvent(int what);
  void AddMouse(Event::Kind kind, int x, int y);
  /// x and y run from 0 to 1 across the window, from its top left.
  Event Finger(Event::Kind kind, std::int64_t finger, float x, float y) const;

  GlContext context_;
  TiltSensor tilt_;
  std::vector<Event> events_;
  bool mouseHeld_ = false;
  bool mirrored_ = false;
};

}  // namespace kk::platform
