#pragma once

namespace kk::platform {

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

/// The part of a window that shows the picture, in pixels from its bottom left.
struct Viewport {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Viewport&) const = default;
};

/// The largest centred area of a window whose shape lies between 9:16 and 9:20.
Viewport Letterbox(Size window);

}  // namespace kk::platform
