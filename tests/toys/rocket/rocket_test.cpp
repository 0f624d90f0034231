#include <cmath>

#include "support/play_test.h"

namespace kk::rocket {
namespace {

using RocketTest = PlayTest;

constexpr Vec3 kUpright{0, -1, 0};

// The way the rocket points, in degrees from the x axis.
float AimOf(const Node& rocket, const Node& star) {
  const Vec3 way = star.position() - rocket.position();
  return glm::degrees(std::atan2(way.y, way.x));
}

TEST_F(RocketTest, TheTiltMovesTheStarAndTheRocketKeepsToItsRailAndAimsAtIt) {
  Open("31 Rocket");
  Node& star = Find("Star");
  // Long enough for its shine to have turned half round.
  Wait(6s);
  const Vec3 start = star.position();
  Tilt({0.6f, -0.8f, 0});
  Wait(0.5s);
  Tilt(kUpright);
  EXPECT_GT(star.position().x, start.x + 1) << "tilted right, it slides right";
  EXPECT_EQ(star.position().y, start.y);
  Step(10);
  const float restX = star.position().x;
  Wait(0.5s);
  EXPECT_FLOAT_EQ(star.position().x, restX) << "upright, it stays";

  Node& carriage = Find("Rocket");
  Drag(carriage, ScreenPointOf(Vec3(-9, 3, 0)), 0.4s);
  EXPECT_EQ(carriage.position(), Vec3(-2.4f, -3.4f, 0));
  EXPECT_EQ(carriage.child(0).position(), carriage.position());
  EXPECT_GT(Count("sound", "rocket/slide"), 0);
  Step();
  EXPECT_NEAR(Find("Rocket/Body").eulerAngles().z, AimOf(Find("Rocket/Body"), star), 0.5f);
}

TEST_F(RocketTest, ThreeLaunchesUnderTheStarCatchThreeStars) {
  Open("31 Rocket");
  for (int caught = 1; caught <= 3; ++caught) {
    Node& star = Find("Star");
    // Nudge the star over the rail if it came out beyond the rocket's reach.
    if (std::abs(star.position().x) > 2) {
      Tilt({star.position().x > 0 ? -0.5f : 0.5f, -0.85f, 0});
      ASSERT_TRUE(WaitUntil([&star] { return std::abs(star.position().x) < 1.5f; }, 3s));
      Tilt(kUpright);
    }
    Drag(Find("Rocket"), ScreenPointOf(Vec3(star.position().x, -3.4f, 0)), 0.3s);
    Wait(0.2s);
    Tap("Launch");
    Step(5);
    EXPECT_TRUE(IsShowing("Rocket/Body/Flame"));
    ASSERT_TRUE(WaitUntil([&] { return TextOf("Stars") == fmt::format("{}", caught); }, 3s)) << caught;
    // Back on its carriage, ready again.
    ASSERT_TRUE(WaitUntil(
        [this] { return Count("sound", "rocket/docked") > 0 && Find("Rocket/Body").localScale().x == 1; },
        3s));
    EXPECT_FALSE(IsShowing("Rocket/Body/Flame"));
    ClearLog();
  }
}

TEST_F(RocketTest, ALaunchSoundsAndTheButtonSpringsBack) {
  Open("31 Rocket");
  Tap("Launch");
  Wait(1s);
  EXPECT_EQ(Count("sound", "rocket/press"), 1);
  EXPECT_EQ(Count("sound", "rocket/launch"), 1);
  EXPECT_EQ(Count("sound", "rocket/release"), 1);
  EXPECT_EQ(Find("Launch").localScale(), Vec3(1));
}

struct TallRocketTest : PlayTest {
  TallRocketTest() : PlayTest({.size = {540, 1200}}) {}
};

// The moon stands on the bottom of the screen at either shape, and the taller one shows more sky above.
void ExpectStandingOnTheBottom() {
  EXPECT_NEAR(ScreenPointOf(Vec3(0, -9.6f, 0)).y, 0, 0.5f);
  EXPECT_TRUE(playtest::IsOnScreen(ScreenPointOf(Find("Launch").position())));
  EXPECT_NEAR(ScreenPointOf(Find("Rocket").position()).y, 620, 0.5f);
}

TEST_F(RocketTest, StandsOnTheBottomOfTheShortestScreen) {
  Open("31 Rocket");
  Step();
  ExpectStandingOnTheBottom();
}

TEST_F(TallRocketTest, StandsOnTheBottomOfTheTallestScreen) {
  Open("31 Rocket");
  Step();
  ExpectStandingOnTheBottom();
}

}  // namespace
}  // namespace kk::rocket
