#pragma once

#include "engine/math/vector.h"

namespace kk {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger in one frame. Points are in screen pixels, from the bottom left.
struct Touch {
  /// The lowest number that was free when the finger landed.
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{};
  /// The movement since the last frame.
  Vec2 delta{};
  /// Where the finger landed.
  Vec2 start{};
  /// Whether this finger is the pointer. At most one is.
  bool primary = false;

  bool began() const { return phase == TouchPhase::Began; }
  /// Ended or canceled: this is the finger's last frame.
  bool lifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

}  // namespace kk
