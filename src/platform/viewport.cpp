/*
 * Works out the centred picture area of a window by cutting the width first, then the height.
 */
#include "platform/viewport.h"

#include <algorithm>

namespace kk::platform {

Viewport Letterbox(Size window) {
  // A 1080 x 1080 window gives 607 x 1080, starting at x = 236.
  const int width = std::max(1, std::min(window.width, window.height * 9 / 16));
  const int height = std::max(1, std::min(window.height, width * 20 / 9));
  return {(window.width - width) / 2, (window.height - height) / 2, width, height};
}

}  // namespace kk::platform
