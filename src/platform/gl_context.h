#pragma once

#include <stdexcept>

#include "platform/viewport.h"

struct SDL_Window;

namespace kk::platform {

/// Thrown when the machine cannot draw; the message is fit to show to the player.
struct NoGraphics : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A system window with a current OpenGL ES 3.0 context. A process has one at most.
class GlContext {
 public:
  /// Throws NoGraphics.
  GlContext(const char* title, Size size, bool visible);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  SDL_Window* window() const { return window_; }

 private:
  void Close();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

/// Call before any GL work. If no window is open, makes a context that needs no display and lasts
/// as long as the process; it has no picture of its own, so draw into a framebuffer object.
/// Throws NoGraphics.
void RequireGl();

}  // namespace kk::platform
