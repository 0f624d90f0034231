#pragma once

#include <cstdint>
#include <string>

namespace kk::platform {

/// One thing the player or the operating system did.
struct Event {
  enum class Kind {
    FingerDown,
    FingerMove,
    FingerUp,
    KeyDown,
    KeyUp,
    Text,
    Tilt,
    Pause,
    Resume,
    FocusGained,
    FocusLost,
    Quit,
  };

  Kind kind = Kind::Quit;
  /// Tells the fingers apart; neither small nor ordered.
  std::int64_t finger = 0;
  /// Fingers: x and y run from 0 to 1 across the picture, from its bottom left. Tilt: gravity in g.
  float x = 0, y = 0, z = 0;
  /// Keys: the name in lower case, "back" for the back key. Text: what was typed, as UTF-8.
  std::string text = {};
};

}  // namespace kk::platform
