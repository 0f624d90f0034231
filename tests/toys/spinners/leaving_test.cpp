#include <tuple>

#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "shell/gates.h"
#include "support/play_test.h"

namespace kk::spinners {
namespace {

struct Held {
  const char* scene;
  /// Taps that come first, and what the finger holds and drags when the player leaves.
  std::vector<const char*> taps;
  const char* grip;
};

class SpinnersLeaving : public PlayTest, public testing::WithParamInterface<std::tuple<Held, bool>> {};

TEST_P(SpinnersLeaving, LeavingInMidDragPutsGravityMultiTouchAndTheGatesBack) {
  const auto& [held, byHome] = GetParam();
  const Vec2 before = physics2d::gravity();
  const bool multiTouch = input::MultiTouch();
  Open(held.scene);
  Wait(1s);
  for (const char* tap : held.taps) Tap(tap);
  // Tipped, so that a tilting scene has changed gravity by the time the finger is down.
  Tilt({0.6f, -0.8f, 0});
  Wait(0.5s);
  Down(0, Find(held.grip));
  Move(0, ScreenPointOf(Find(held.grip).position()) + Vec2(60, 40));
  Step(2);
  LeaveHolding(byHome);
  EXPECT_EQ(physics2d::gravity(), before);
  EXPECT_EQ(input::MultiTouch(), multiTouch);
  EXPECT_TRUE(shell::GatesOpen());
}

INSTANTIATE_TEST_SUITE_P(
    ByHomeAndByBack, SpinnersLeaving,
    testing::Combine(testing::Values(Held{"27 Ball", {}, "Ball 3"}, Held{"18 Fidget", {}, "Neon Spinner"},
                                     Held{"02 Toothgear", {"Steel", "Shift"}, "Shift Gear"}),
                     testing::Bool()));

}  // namespace
}  // namespace kk::spinners
