/*
 * Feeds FramePacer made-up intervals, so the tests depend on no clock or display.
 */
#include "app/frame_pacer.h"

#include <gtest/gtest.h>

namespace kk {
namespace {

using Duration = FramePacer::Duration;

TEST(FramePacer, RunsSixtyFramesASecondOnAnyDisplay) {
  for (const int hertz : {24, 30, 60, 90, 120, 144}) {
    FramePacer pacer;
    int frames = 0;
    // Ten seconds of refreshes: 240 calls at 24 Hz and 1440 at 144 Hz must both add up to 600.
    for (int i = 0; i < 10 * hertz; ++i) frames += pacer.FramesDue(Duration(1.0 / hertz));
    EXPECT_EQ(frames, 600) << hertz;
  }
}

TEST(FramePacer, JitterAtSixtyHertzNeitherDropsNorDoublesAFrame) {
  FramePacer pacer;
  // The intervals alternate between about 14.7 and 18.7 ms.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(pacer.FramesDue(Duration(1.0 / 60 + (i % 2 ? 0.002 : -0.002))), 1);
}

TEST(FramePacer, AStallIsNotCaughtUpWith) {
  FramePacer pacer;
  EXPECT_LT(pacer.FramesDue(Duration(30)), 10);
  EXPECT_EQ(pacer.FramesDue(Duration(0)), 0);
  EXPECT_EQ(pacer.FramesDue(pacer.UntilNextFrame()), 1);
}

}  // namespace
}  // namespace kk
