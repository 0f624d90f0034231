/*
 * Plays with six balls in a walled court by tilting the phone, carrying a ball, flicking and
 * batting. The tests move a finger or the tilt, let the physics run for a set time, then read
 * positions and count logged sounds, haptics and messages. Much rests on those waits: too short
 * and a ball has not arrived, too long and it has already fallen back. The Flick and Bat buttons
 * change what a finger does, so tests tap them before the gesture they are about.
 */
#include "engine/physics2d/physics2d.h"
#include "support/play_test.h"

namespace kk::spinners {
namespace {

using testing::AnyOf;
using testing::FloatNear;

class BallCourtTest : public PlayTest {
 protected:
  // The wait lets the balls settle on the floor; the tests take their starting heights from there.
  void SetUp() override {
    Open("27 Ball");
    Wait(1.5s);
  }

  // Ball numbers start at 1, so index 0 of the result is Ball 1.
  static std::vector<Ref<Node>> Balls() {
    std::vector<Ref<Node>> balls;
    for (int i = 1; i <= 6; ++i) balls.push_back(Find(fmt::format("Ball {}", i)));
    return balls;
  }
  static float Highest() {
    // Far below the court, so the first ball always replaces it.
    float top = -100;
    for (const Ref<Node>& ball : Balls()) top = std::max(top, ball->position().y);
    return top;
  }
  // The mean place of all six, which tells where the balls went as a group even if one of them
  // bounces astray.
  static Vec2 Middle() {
    Vec2 sum(0);
    for (const Ref<Node>& ball : Balls()) sum += Vec2(ball->position());
    return sum / float(Balls().size());
  }
};

TEST_F(BallCourtTest, TheCourtOpensQuietlyWithItsBallsAtRestUntilOneIsMoved) {
  std::vector<Vec3> opened;
  for (const Ref<Node>& ball : Balls()) opened.push_back(ball->position());
  Wait(1.5s);
  for (std::size_t i = 0; i < opened.size(); ++i) {
    EXPECT_LT(glm::distance(Balls()[i]->position(), opened[i]), 0.02f) << "ball " << i + 1 << " lay at rest";
  }
  // The log is not cleared after SetUp, so these zeros also cover the 1.5 s it waited while the
  // court opened.
  EXPECT_EQ(Count("sound", "spinners/marble_clink"), 0);
  EXPECT_EQ(Count("sound", "spinners/rubber_bop"), 0);
  EXPECT_EQ(Count("haptic", "medium"), 0);

  // A marble lifted and let fall onto the floor knocks as usual.
  Node& marble = Find("Ball 3");
  Down(0, marble);
  Slide(0, WorldPoint(0, 1), 0.3s);
  Up(0);
  Wait(1.5s);
  EXPECT_GT(Count("sound", "spinners/marble_clink"), 0);
  EXPECT_GT(Count("haptic", "medium"), 0);
}

TEST_F(BallCourtTest, TheBallsFallTheWayThePhoneTipsAndSoundAsTheyKnock) {
  EXPECT_LT(Highest(), -4.4f) << "they lie on the floor of an upright court";
  ClearLog();
  Tilt({1, 0, 0});
  Wait(5s);
  EXPECT_GT(Middle().x, 0.6f) << "pressed into a row against the right wall";
  // The tilt's x of 1 becomes a pull of 22 to the right, with nothing left pulling down.
  EXPECT_EQ(physics2d::gravity(), Vec2(22, 0));
  // Marbles clink and rubber balls bop, with a pulse at each knock.
  EXPECT_GT(Count("sound", "spinners/marble_clink"), 0);
  EXPECT_GT(Count("sound", "spinners/rubber_bop"), 0);
  EXPECT_GT(Count("haptic", "medium"), 0);
  Tilt({-1, 0, 0});
  Wait(5s);
  EXPECT_LT(Middle().x, -0.6f);
}

TEST_F(BallCourtTest, ACarriedBallHangsWhereItIsHeldAndComesBackInWhenTakenOut) {
  Node& ball = Find("Ball 1");
  Down(0, ball);
  Slide(0, WorldPoint(-2.5f, 2), 0.3s);
  Wait(0.5s);
  EXPECT_NEAR(ball.position().y, 2, 0.3f) << "held, it does not fall";
  Up(0);
  Wait(0.4s);
  EXPECT_LT(ball.position().y, 1) << "let go, it falls";

  // Out past the side wall, and let go there: it drops back in at the top, left of the middle.
  Down(0, ball);
  Slide(0, WorldPoint(4.6f, -3), 0.3s);
  Up(0);
  Step(2);
  // Either of two places across is accepted, x = -1 or x = 0. Only two frames have passed since
  // the release, so the ball is still close to the height of 4 where it was put back.
  EXPECT_THAT(ball.position().x, AnyOf(FloatNear(-1, 0.05f), FloatNear(0, 0.05f)));
  EXPECT_NEAR(ball.position().y, 4, 0.3f);
}

TEST_F(BallCourtTest, ABallThatDropsThroughThePocketGrowsBackInTheMiddle) {
  Node& ball = Find("Ball 4");
  ClearLog();
  Down(0, ball);
  Slide(0, WorldPoint(0, -4.5f), 0.3s);
  Up(0);
  // Time enough for the ball to fall through, be put back and grow to full size; checked sooner,
  // the scale could still be below 1.
  Wait(1.2s);
  EXPECT_GE(Count("log", "Collided"), 1);
  EXPECT_NEAR(ball.localScale().x, 1, 0.01f) << "grown back";
  EXPECT_GT(ball.position().y, -6) << "back in the court";
  EXPECT_LT(std::abs(ball.position().x), 3.4f);
}

TEST_F(BallCourtTest, ARightwardFlickPopsTheBallsUpAndALeftwardOneSendsThemDown) {
  Tap("Flick");
  // Taken after the tap on Flick and before the gesture, so the rise is measured from where the
  // balls lay.
  const float before = Middle().y;
  Drag(WorldPoint(-2, 2), WorldPoint(2, 2), 0.15s);
  Wait(0.4s);
  EXPECT_GT(Middle().y, before + 2.5f);
  Wait(2s);

  // Flicked back the other way while still on their way up, they turn and come down at once.
  Drag(WorldPoint(-2, 2), WorldPoint(2, 2), 0.15s);
  Wait(0.1s);
  ClearLog();
  Drag(WorldPoint(2, 2), WorldPoint(-2, 2), 0.15s);
  // Read once the drag is over, because the balls keep moving during its 0.15 s; the drop is then
  // measured over the next 0.1 s alone.
  const float flickedAt = Middle().y;
  Wait(0.1s);
  EXPECT_LT(Middle().y, flickedAt - 0.3f);
  // As many as there are balls. The log was cleared between the two flicks, so the rightward one
  // adds nothing.
  EXPECT_EQ(Count("log", "Downvalue"), 6);
  Wait(2s);

  // Flicking, a finger does not carry a ball.
  Node& ball = Find("Ball 2");
  const float lying = ball.position().y;
  Down(0, ball);
  Slide(0, WorldPoint(0, 2), 0.3s);
  EXPECT_LT(ball.position().y, lying + 0.3f) << "not lifted towards the finger, wherever the flicks left it";
  Up(0);
}

TEST_F(BallCourtTest, ThePaddleTrailsTheFingerWithinTheCourt) {
  EXPECT_FALSE(IsShowing("Paddle"));
  Tap("Bat");
  Node& paddle = Find("Paddle");
  ASSERT_TRUE(IsShowing(paddle));
  const Vec3 start = paddle.position();
  const Vec3 finger(2, 0, 0);
  Down(0, WorldPoint(finger.x, finger.y));
  Step(1);
  // One frame must move the paddle, but by less than 0.6 of the way: with the finger 2 units off,
  // it covers under 1.2.
  const float firstStep = glm::distance(paddle.position(), start);
  EXPECT_GT(firstStep, 0.1f);
  EXPECT_LT(firstStep, 0.6f * glm::distance(finger, start)) << "it trails rather than jumps";
  Wait(1s);
  EXPECT_NEAR(paddle.position().x, finger.x, 0.05f);
  EXPECT_NEAR(paddle.position().y, finger.y, 0.05f);
  // Below the court, it stays on the court's floor.
  Move(0, WorldPoint(0, -9));
  Wait(1s);
  EXPECT_NEAR(paddle.position().y, -5.6f, 0.05f);
  Up(0);
}

TEST_F(BallCourtTest, ThePaddleBatsABall) {
  // With the phone flat on a table, a ball carried out over the court stays there.
  Tilt({0, 0, -1});
  Node& ball = Find("Ball 3");
  Down(0, ball);
  Slide(0, WorldPoint(0, 2), 0.3s);
  Up(0);
  Wait(0.3s);
  EXPECT_NEAR(ball.position().y, 2, 0.1f);

  Tap("Bat");
  Down(0, WorldPoint(0, 0));
  // The paddle trails the finger, so it needs this second to settle under the ball. Without it the
  // stroke would start from wherever the paddle had got to, and might miss.
  Wait(1s);
  EXPECT_NEAR(ball.position().y, 2, 0.1f) << "the paddle waits below it";
  ClearLog();
  // The finger passes the ball's height of 2 and goes on to 3.5, so the paddle is still moving up
  // when it meets the ball.
  Slide(0, WorldPoint(0, 3.5f), 0.2s);
  Wait(0.2s);
  Up(0);
  EXPECT_GT(ball.position().y, 3) << "batted up the court";
  EXPECT_GT(Count("haptic", "medium"), 0);
}

}  // namespace
}  // namespace kk::spinners
