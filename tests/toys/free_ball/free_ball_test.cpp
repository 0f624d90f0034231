#include "engine/input/input.h"
#include "engine/physics3d/body.h"
#include "engine/physics3d/physics3d.h"
#include "shell/gates.h"
#include "support/play_test.h"

namespace kk::free_ball {
namespace {

class FreeBallTest : public PlayTest {
 protected:
  void SetUp() override {
    Open("04 Free Ball");
    Wait(1.5s);  // The heap settles.
    ClearLog();
  }

  static std::vector<Ref<Node>> Balls() { return FindAll("Ball"); }

  static Vec2 MiddleOfTheBalls() { return Vec2(MiddleOf("Ball")); }

  /// Whether the ball hangs in the hand rather than rolling.
  static bool Held(const Node& ball) {
    const Body3D& body = *ball.Get<Body3D>();
    return body.kinematic && body.gravityScale == 0;
  }

  /// The ball that lies furthest that way.
  static Node& Outermost(Vec2 way) {
    Ref<Node> best;
    for (const Ref<Node>& ball : Balls()) {
      if (!best || glm::dot(Vec2(ball->position()), way) > glm::dot(Vec2(best->position()), way)) best = ball;
    }
    return *best;
  }
};

// Only the way the phone leans pulls, never how far: the least lean pulls as hard as the most, and a phone
// lying flat leaves the balls without weight in the box's plane.
TEST_F(FreeBallTest, TheBallsRollTheWayThePhoneLeansWithOnePullHoweverFar) {
  EXPECT_LT(MiddleOfTheBalls().y, -4) << "upright, they lie on the bottom";
  Tilt({0, 0, -1});
  Step();
  EXPECT_EQ(physics3d::gravity(), Vec3(0));
  const Vec2 before = MiddleOfTheBalls();
  Wait(2s);
  EXPECT_LT(glm::distance(MiddleOfTheBalls(), before), 0.2f) << "flat, nothing pulls them anywhere";

  struct Case {
    Vec3 tilt;
    Vec3 pull;
  };
  for (const Case& c : {Case{{0.001f, 0, -1}, {9.8f, 0, 0}},
                        {{-3, 0, 0}, {-9.8f, 0, 0}},
                        {{0, 0.3f, -0.9f}, {0, 9.8f, 0}},
                        {{0.6f, -0.8f, 0}, {5.88f, -7.84f, 0}}}) {
    Tilt(c.tilt);
    Wait(3s);
    const Vec3 pull = physics3d::gravity();
    EXPECT_NEAR(glm::distance(pull, c.pull), 0, 1e-3f) << c.tilt.x << ", " << c.tilt.y;
    EXPECT_GT(glm::dot(MiddleOfTheBalls(), glm::normalize(Vec2(c.pull))), 1.5f)
        << c.tilt.x << ", " << c.tilt.y;
  }

  EXPECT_GT(Count("sound", "free_ball/clack"), 0) << "they knock as they roll";
}

// Each finger takes the ball under it, not the one under the first finger, and carries it; lifting either
// finger lets both balls fall.
TEST_F(FreeBallTest, TwoFingersEachCarryABallOfTheirOwnAndLiftingOneDropsBoth) {
  Node& left = Outermost({-1, 0});
  Node& right = Outermost({1, 0});
  Down(0, left);
  Step(2);
  Down(1, right);
  Step(2);
  EXPECT_TRUE(Held(left));
  EXPECT_TRUE(Held(right)) << "the second finger took its own ball";
  EXPECT_EQ(Count("sound", "free_ball/pick"), 2);

  Slide(0, WorldPoint(-2, 2), 0.5s);
  Slide(1, WorldPoint(2, 1), 0.5s);
  Wait(0.5s);  // Held, they stay where they were carried, though gravity pulls the rest.
  EXPECT_NEAR(glm::distance(Vec2(left.position()), Vec2(-2, 2)), 0, 0.3f);
  EXPECT_NEAR(glm::distance(Vec2(right.position()), Vec2(2, 1)), 0, 0.3f);
  EXPECT_EQ(left.position().z, 0);

  Up(1);
  Step();
  EXPECT_FALSE(Held(left));
  EXPECT_FALSE(Held(right));
  EXPECT_GE(Count("sound", "free_ball/drop"), 1);
  Wait(2s);
  EXPECT_LT(left.position().y, -2.5f) << "it fell though its finger is still down";
  EXPECT_LT(right.position().y, -2.5f);
  Up(0);
}

// A finger on the empty floor takes nothing.
TEST_F(FreeBallTest, AFingerBesideTheBallsTakesNothing) {
  Down(0, WorldPoint(0, 3));
  Step(2);
  for (const Ref<Node>& ball : Balls()) EXPECT_FALSE(Held(*ball));
  Up(0);
  EXPECT_EQ(Count("sound", "free_ball/pick"), 0);
}

// Leaving with a ball in the hand, tilted, by Home or by the back key, leaves the menu its own gravity and
// multi-touch, and nothing sounds behind it.
TEST_F(FreeBallTest, LeavingWithABallInTheHandLeavesNoGravityBehind) {
  for (const bool byHome : {true, false}) {
    Open("04 Free Ball");
    Wait(1s);
    Tilt({0.5f, 0.5f, 0});
    Wait(0.5s);
    Down(0, Outermost({1, 0}));
    Step(2);
    LeaveHolding(byHome);
    Wait(1s);
    EXPECT_EQ(physics3d::gravity(), Vec3(0, -9.81f, 0)) << byHome;
    EXPECT_TRUE(input::MultiTouch());
    EXPECT_TRUE(shell::GatesOpen());
    EXPECT_THAT(SoundsBesideMusic(), testing::IsEmpty());
  }
}

}  // namespace
}  // namespace kk::free_ball
