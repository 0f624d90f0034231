/*
 * Opens the app's window and turns SDL's events into the app's own. PollEvents drains SDL's queue
 * through Translate, which gathers the results in events_, then adds a tilt reading and hands the
 * list over. Touches go straight to Finger, while the mouse passes through AddMouse, which may add
 * a mirrored second finger. Finger maps both from the whole window to the letterboxed picture.
 */
#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace kk::platform {
namespace {

using Kind = Event::Kind;

constexpr Size kPreferredSize{540, 1080};
constexpr Size kSmallestSize{180, 320};
// Touch screens number their fingers from zero up.
constexpr std::int64_t kMouseFinger = -1, kMirroredFinger = -2;

// Leaves the window as it was if the display's bounds cannot be read. A usable height of 1000
// gives a window of 450 x 900.
void FitToDisplay(SDL_Window* window) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0) return;
  const int height = std::min(kPreferredSize.height, usable.h * 9 / 10);
  SDL_SetWindowSize(window, height * kPreferredSize.width / kPreferredSize.height, height);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// Gives keys with the same use one name, and lowers the rest, so "Left" becomes "left". The cast
// matters because tolower does not take negative values, which a char above 127 may be.
std::string KeyName(SDL_Keycode key) {
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return "back";
  if (key == SDLK_RETURN || key == SDLK_KP_ENTER) return "enter";
  std::string name = SDL_GetKeyName(key);
  for (char& c : name) c = static_cast<char>(SDL_tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

Window::Window(const char* title, std::optional<Size> size)
    : context_(title, size.value_or(kPreferredSize), true) {
  if (!size) FitToDisplay(context_.window());
  SDL_SetWindowMinimumSize(context_.window(), kSmallestSize.width, kSmallestSize.height);
  // Without these two hints SDL may make mouse events out of touches or touches out of the mouse,
  // and a single press would arrive twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Lets the click that brings the window to the front count as a press too.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // SDL 2 keeps the screen awake by default; this lets it sleep until KeepAwake says otherwise.
  SDL_EnableScreenSaver();
  SDL_GL_SetSwapInterval(1);
}

std::vector<Event> Window::PollEvents() {
  for (SDL_Event event; SDL_PollEvent(&event);) Translate(event);
  // Added on each call, so the list is never empty and ends with a Tilt.
  events_.push_back(tilt_.Read());
  return std::exchange(events_, {});
}

// Given null, SDL leaves the event in its queue, where PollEvents will find it.
void Window::WaitForEvent() const { SDL_WaitEvent(nullptr); }

Size Window::size() const {
  Size size;
  SDL_GL_GetDrawableSize(context_.window(), &size.width, &size.height);
  return size;
}

void Window::Present() const { SDL_GL_SwapWindow(context_.window()); }

void Window::Translate(const SDL_Event& event) {
  const auto touch = [&](Kind kind) {
    // SDL already gives touches as 0 to 1 across the window, from the top left, which is what
    // Finger expects.
    events_.push_back(Finger(kind, event.tfinger.fingerId, event.tfinger.x, event.tfinger.y));
  };
  switch (event.type) {
    case SDL_FINGERDOWN: return touch(Kind::FingerDown);
    case SDL_FINGERMOTION: return touch(Kind::FingerMove);
    case SDL_FINGERUP: return touch(Kind::FingerUp);
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      mouseHeld_ = true;
      return AddMouse(Kind::FingerDown, event.button.x, event.button.y);
    case SDL_MOUSEMOTION:
      if (mouseHeld_) AddMouse(Kind::FingerMove, event.motion.x, event.motion.y);
      return;
    case SDL_MOUSEBUTTONUP:
      // A release counts only if its press was seen here, so each mouse FingerUp has a FingerDown
      // before it.
      if (event.button.button != SDL_BUTTON_LEFT || !std::exchange(mouseHeld_, false)) return;
      return AddMouse(Kind::FingerUp, event.button.x, event.button.y);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // SDL repeats a held key and the repeats are passed on, so several KeyDown may come before
      // one KeyUp.
      return events_.push_back({.kind = event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp,
                                .text = KeyName(event.key.keysym.sym)});
    case SDL_TEXTINPUT: return events_.push_back({.kind = Kind::Text, .text = event.text.text});
    case SDL_WINDOWEVENT: return TranslateWindowEvent(event.window.event);
    case SDL_APP_WILLENTERBACKGROUND: return events_.push_back({.kind = Kind::Pause});
    case SDL_APP_DIDENTERFOREGROUND: return events_.push_back({.kind = Kind::Resume});
    case SDL_APP_TERMINATING:
    case SDL_QUIT: return events_.push_back({.kind = Kind::Quit});
  }
}

void Window::TranslateWindowEvent(int what) {
  switch (what) {
    case SDL_WINDOWEVENT_MINIMIZED: return events_.push_back({.kind = Kind::Pause});
    // Each of these sends a Resume, so one can arrive without a Pause before it.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: return events_.push_back({.kind = Kind::Resume});
    case SDL_WINDOWEVENT_FOCUS_GAINED: return events_.push_back({.kind = Kind::FocusGained});
    case SDL_WINDOWEVENT_FOCUS_LOST: return events_.push_back({.kind = Kind::FocusLost});
  }
}

void Window::AddMouse(Kind kind, int x, int y) {
  // Decided at the press and kept for the whole drag. If Ctrl is let go halfway, the second finger
  // still gets its FingerUp.
  if (kind == Kind::FingerDown) mirrored_ = SDL_GetModState() & (KMOD_CTRL | KMOD_ALT);
  Size points;  // The mouse is measured in points, which a dense display makes larger than pixels.
  SDL_GetWindowSize(context_.window(), &points.width, &points.height);
  const float across = static_cast<float>(x) / static_cast<float>(points.width);
  const float down = static_cast<float>(y) / static_cast<float>(points.height);
  events_.push_back(Finger(kind, kMouseFinger, across, down));
  // A mouse at (0.25, 0.1) puts the second finger at (0.75, 0.9).
  if (mirrored_) events_.push_back(Finger(kind, kMirroredFinger, 1 - across, 1 - down));
}

Event Window::Finger(Kind kind, std::int64_t finger, float x, float y) const {
  // With a window 1000 wide and a picture 600 wide starting at 200, 0.5 stays 0.5, while 0.1 falls
  // on the bar beside the picture and is held at the edge, 0.
  const auto share = [](float ofWindow, int windowLength, int start, int length) {
    const float pixel = ofWindow * static_cast<float>(windowLength) - static_cast<float>(start);
    return std::clamp(pixel / static_cast<float>(length), 0.f, 1.f);
  };
  const Size whole = size();
  // Letterbox never returns a side below 1, so the division above cannot be by zero.
  const Viewport picture = Letterbox(whole);
  return {.kind = kind,
          .finger = finger,
          .x = share(x, whole.width, picture.x, picture.width),
          .y = share(1 - y, whole.height, picture.y, picture.height)};
}

}  // namespace kk::platform
