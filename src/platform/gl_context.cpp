#include "platform/gl_context.h"

#include <SDL.h>

#include <string>

namespace kk::platform {
namespace {

void AskForGles3() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// Asked to look for a display that is plainly not there, a desktop's libraries print complaints of
// their own before SDL gives up.
bool PlainlyNoDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
  return !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER");
#else
  return false;
#endif
}

// With no display SDL falls back to a driver that shows nothing, which would look like a hang.
bool HasDisplay() {
  const std::string driver = SDL_GetCurrentVideoDriver();
  return (driver != "offscreen" && driver != "dummy") || SDL_GetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace

GlContext::GlContext(const char* title, Size size, bool visible) {
  if (!visible) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Nobody reads this process's events, so Ctrl+C must not be turned into one.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  }
  const auto fail = [this](const std::string& reason) {
    Close();
    throw NoGraphics("cannot open an OpenGL ES 3.0 window: " + reason);
  };
  if (visible && PlainlyNoDisplay()) fail("there is no display");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail(SDL_GetError());
  if (visible && !HasDisplay()) fail("there is no display");

  AskForGles3();
  const Uint32 flags = visible ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                             SDL_WINDOW_OPENGL | flags);
  if (window_) context_ = SDL_GL_CreateContext(window_);
  if (!context_) fail(SDL_GetError());
}

GlContext::~GlContext() { Close(); }

void GlContext::Close() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RequireGl() {
  if (SDL_GL_GetCurrentContext()) return;
  // Never closed: GL objects may be released by destructors that run at exit.
  [[maybe_unused]] static const auto* const offscreen = new GlContext("", {16, 16}, false);
}

}  // namespace kk::platform
