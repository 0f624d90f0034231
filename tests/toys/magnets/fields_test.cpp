#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics3d/physics3d.h"
#include "shell/gates.h"
#include "support/play_test.h"

namespace kk::magnets {
namespace {

constexpr Vec3 kDown{0, -9.81f, 0};

class FieldsTest : public PlayTest {
 protected:
  static std::vector<Ref<Node>> Balls() {
    std::vector<Ref<Node>> balls = FindAll("Rubber Ball(Clone)");
    for (const Ref<Node>& marble : FindAll("Marble(Clone)")) balls.push_back(marble);
    return balls;
  }

  static Vec2 Wheel() { return ScreenPointOf(Find("Cannon Wheel").position()); }
  static bool Clicking() { return Find("Cannon Wheel").Get<AudioSource>()->playing(); }
};

TEST_F(FieldsTest, ThrownBallsCrossEveryFieldAndGoDownTheDrain) {
  Open("Physics Fields");
  Wait(14s);
  EXPECT_GT(Count("sound", "magnets/launch"), 12);
  for (const char* clip : {"magnets/boing", "magnets/splash", "magnets/float", "magnets/gulp"})
    EXPECT_GT(Count("sound", clip), 0) << clip;
  // The launcher keeps no more than its limit, and the drain takes balls before the limit must.
  EXPECT_LE(Balls().size(), 14u);
  EXPECT_FALSE(Balls().empty());
  // The drone hovers over the drain: now and then a ball knocks it onto one of its stops, but mostly it
  // rides the air between them.
  int hovering = 0;
  for (int sample = 0; sample < 20; ++sample) {
    Wait(0.2s);
    const float height = Find("Drone").position().y;
    if (height > -6.2f && height < -4.8f) ++hovering;
  }
  EXPECT_GE(hovering, 15);
}

TEST_F(FieldsTest, TurningTheWheelAimsTheCannonAndClicksWhileHeld) {
  Open("Physics Fields");
  Wait(0.5s);
  const Vec3 aimBefore = Find("Launcher").forward();
  const Vec2 from = Wheel();
  Down(0, from);
  for (int step = 1; step <= 12; ++step) {
    Move(0, from + Vec2(25.f * step, 0));
    Step();
  }
  EXPECT_TRUE(Clicking());
  EXPECT_FALSE(Logged("haptic").empty());
  Wait(0.4s);  // Held still, it still clicks.
  EXPECT_TRUE(Clicking());
  Up(0);
  Step();
  EXPECT_FALSE(Clicking());
  const Vec3 aimAfter = Find("Launcher").forward();
  EXPECT_LT(glm::dot(aimBefore, aimAfter), std::cos(glm::radians(10.f)));
  EXPECT_NEAR(aimAfter.z, 0, 1e-3f);  // It aims within the cabinet's plane.
}

TEST_F(FieldsTest, TippingThePhonePullsTheBallsThatWayAtFullStrength) {
  Open("Physics Fields");
  Wait(5s);
  struct Case {
    Vec3 tilt;
    Vec3 pull;
  };
  for (const Case& c : {Case{{-0.3f, 0, -0.95f}, {-9.8f, 0, 0}},
                        {{0.01f, 0.01f, -1}, {6.93f, 6.93f, 0}},
                        {{0, -1, 0}, {0, -9.8f, 0}}}) {
    Tilt(c.tilt);
    Step(2);
    const Vec3 pull = physics3d::gravity();
    EXPECT_NEAR(pull.x, c.pull.x, 0.01f) << c.tilt.x;
    EXPECT_NEAR(pull.y, c.pull.y, 0.01f) << c.tilt.x;
    EXPECT_EQ(pull.z, 0);
  }
  Tilt({-1, 0, 0});
  Wait(2s);
  float x = 0;
  for (const Ref<Node>& ball : Balls()) x += ball->position().x;
  EXPECT_LT(x / float(Balls().size()), -1.5f);
}

// Tipped, with a finger on the wheel, whichever way the player goes, the next scene finds gravity pulling
// straight down: a scene opened without the menu in between too.
TEST_F(FieldsTest, LeavingTippedLeavesGravityStraightDown) {
  enum class Way { Home, Back, Elsewhere };
  for (const Way way : {Way::Home, Way::Back, Way::Elsewhere}) {
    Open("Physics Fields");
    Wait(1s);
    Tilt({1, 0.3f, 0});
    Down(0, Wheel());
    Move(0, Wheel() + Vec2(60, 0));
    Step(2);
    ASSERT_NE(physics3d::gravity(), kDown);
    if (way == Way::Elsewhere) {
      Up(0);
      Open("Magnet Scene");
    } else {
      LeaveHolding(way == Way::Home);
    }
    Step(2);
    EXPECT_EQ(physics3d::gravity(), kDown) << int(way);
    EXPECT_TRUE(input::MultiTouch());
    EXPECT_TRUE(shell::GatesOpen());
    Tilt({0, -1, 0});
  }
}

}  // namespace
}  // namespace kk::magnets
