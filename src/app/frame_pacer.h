#pragma once

#include <chrono>

namespace kk {

/// Turns the wall clock into sixty logic frames a second, whatever the display's own rate.
class FramePacer {
 public:
  using Duration = std::chrono::duration<double>;

  /// How many frames to run, now that `elapsed` more has passed.
  int FramesDue(Duration elapsed);
  /// How long there is to sleep before the next frame is due.
  Duration UntilNextFrame() const;

 private:
  double owed_ = 0;  // In frames.
};

}  // namespace kk
