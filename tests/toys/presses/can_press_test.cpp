#include <cmath>
#include <optional>
#include <string>

#include "engine/core/scene.h"
#include "shell/shared_state.h"
#include "support/play_test.h"
#include "toys/presses/can_press.h"

namespace kk::presses {
namespace {

using CanPressTest = PlayTest;

TEST(RideTime, QuickensWithTheScoreAndStopsPastAMillion) {
  struct Case {
    int score;
    std::optional<Seconds> ride;
  };
  for (const Case& c :
       {Case{0, 5s}, Case{5, 5s}, Case{6, 4s}, Case{12, 4s}, Case{13, 3s}, Case{18, 3s}, Case{19, 2s},
        Case{24, 2s}, Case{25, 1s}, Case{1'000'000, 1s}, Case{1'000'001, std::nullopt}}) {
    EXPECT_EQ(RideTime(c.score), c.ride) << "score " << c.score;
  }
}

/// Waits until a can stands under the press head, near enough for a press now to come down on it.
Ref<Node> WaitForACanUnderThePress(playtest::Driver& test) {
  for (int frame = 0; frame < 60 * 10; ++frame) {
    for (Node& can : playtest::Find("Cans").children()) {
      // The head takes 0.2 s to come down; at the slow pace a can goes 0.58 units meanwhile.
      if (std::abs(can.position().x - 0.6f) < 0.1f) return can;
    }
    test.Step();
  }
  return {};
}

// Timed onto a can, a press crushes it for a point, with the slam, the crunch, a pulse and the head's rise;
// the hand that pointed at the button is gone.
TEST_F(CanPressTest, APressTimedOntoACanCrushesItForAPoint) {
  Open("Can Press");
  EXPECT_TRUE(IsShowing("Hand"));
  EXPECT_EQ(TextOf("Score"), "Score: 0");
  const Ref<Node> can = WaitForACanUnderThePress(*this);
  ASSERT_TRUE(can);
  ClearLog();
  Tap("Press Button");
  Wait(0.3s);
  EXPECT_FALSE(can) << "crushed";
  EXPECT_EQ(Count("sound", "presses/slam"), 1);
  EXPECT_EQ(Count("sound", "presses/crush"), 1);
  EXPECT_EQ(Logged("haptic").size(), 1u);
  EXPECT_EQ(TextOf("Score"), "Score: 1");
  EXPECT_FALSE(IsShowing("Hand"));
  Wait(0.4s);
  EXPECT_EQ(Count("sound", "presses/lift"), 1);
  EXPECT_NEAR(Find("Handle").position().y, -0.04f, 1e-4f);
  // The shards are cleared soon after.
  Wait(1.5s);
  EXPECT_EQ(Find("Main").childCount(), 0);
}

// Each crushed can is a point, and from the sixth point on, a new can rides the belt in 4 s instead of 5.
TEST_F(CanPressTest, CrushedCansSpeedUpTheBelt) {
  Open("Can Press");
  for (int score = 1; score <= 6; ++score) {
    ASSERT_TRUE(WaitForACanUnderThePress(*this)) << "before point " << score;
    Tap("Press Button");
    Wait(0.7s);
    ASSERT_EQ(TextOf("Score"), "Score: " + std::to_string(score));
  }
  // A can that has only just come in, at the new pace.
  Ref<Node> fresh;
  for (int frame = 0; frame < 60 * 2 && !fresh; ++frame) {
    for (Node& can : Find("Cans").children()) {
      if (can.position().x > 7.4f) fresh = can;
    }
    if (!fresh) Step();
  }
  ASSERT_TRUE(fresh);
  const float from = fresh->position().x;
  Wait(1s);
  EXPECT_NEAR(from - fresh->position().x, (7.5f - kRideEnd) / 4, 0.1f);
}

// A second press while the head is still on its way down, or back up, does nothing; once it is up it goes
// again. A press on an empty belt scores nothing.
TEST_F(CanPressTest, ThePressComesDownOnceUntilItIsBackUp) {
  Open("Can Press");
  ClearLog();
  Tap("Press Button");
  Wait(0.2s);
  Tap("Press Button");
  Wait(0.2s);
  Tap("Press Button");
  EXPECT_EQ(Count("sound", "presses/slam"), 1);
  EXPECT_EQ(Count("sound", "presses/button"), 3) << "the button gives under every press";
  Wait(0.2s);
  Tap("Press Button");
  EXPECT_EQ(Count("sound", "presses/slam"), 2);
  EXPECT_EQ(shell::GameManager::Instance.Score, 0);
}

// A can that nobody crushes rides off the left edge and is taken off the belt; the belt never holds more
// than the cans of one ride.
TEST_F(CanPressTest, CansRideOffAndLeaveTheBelt) {
  Open("Can Press");
  Wait(2.6s);
  ASSERT_EQ(Find("Cans").childCount(), 1);
  const Ref<Node> first(Find("Cans").child(0));
  EXPECT_GT(first->position().x, 5.5f) << "it comes in from the right";
  Wait(5.1s);
  EXPECT_FALSE(first);
  for (int i = 0; i < 10; ++i) {
    Wait(1.5s);
    EXPECT_LE(Find("Cans").childCount(), 4);
  }
}

}  // namespace
}  // namespace kk::presses
