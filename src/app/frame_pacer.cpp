#include "app/frame_pacer.h"

#include <algorithm>

#include "engine/core/timing.h"

namespace kk {
namespace {

// Running a frame this much early keeps the jitter of a 60 Hz display from doubling and dropping frames.
constexpr double kEarliness = 0.25;
// After a longer stall the game loses time instead of leaping ahead.
constexpr double kMostFramesAtOnce = 5;

}  // namespace

int FramePacer::FramesDue(Duration elapsed) {
  owed_ = std::min(owed_ + elapsed.count() / timing::kFrameTime, kMostFramesAtOnce);
  const int due = static_cast<int>(owed_ + kEarliness);
  owed_ -= due;
  return due;
}

FramePacer::Duration FramePacer::UntilNextFrame() const { return Duration((1 - owed_) * timing::kFrameTime); }

}  // namespace kk
