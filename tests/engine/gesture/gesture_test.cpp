/*
 * Plays scripted finger strokes over blocks with colliders and checks how dragging, turning and
 * swiping respond. Down, Move and Up take world positions and, where needed, a finger number, so
 * each test reads as a path through the scene whose effect on positions, angles or recorded swipes
 * is then compared.
 */
#include "engine/gesture/dial.h"
#include "engine/gesture/drag_translate.h"
#include "engine/gesture/selectable.h"
#include "engine/gesture/swipe.h"
#include "engine/physics3d/collider.h"
#include "support/finger_test.h"

namespace kk {
namespace {

class GestureTest : public FingerTest {
 protected:
  Node& Block(Vec3 position) {
    Node& block = scene().Add("Block").At(position);
    block.With<BoxCollider3D>(Vec3(1));
    return block;
  }
};

TEST_F(GestureTest, EachFingerDragsTheNodeItLandedOn) {
  Node& left = Block({-2, 0, 0});
  Node& right = Block({2, 0, 0});
  // Stands straight behind the right block, so the second finger points at both and only the
  // nearer one may move.
  Node& hidden = Block({2, 0, 3});
  for (Node* node : {&left, &right, &hidden}) {
    node->With<SelectByFinger>();
    node->With<DragTranslate>();
  }
  int lifts = 0;
  left.Get<Selectable>()->onFingerUp.Add(left, [&] { ++lifts; });

  // Pressed 0.3 left of the centre: the node keeps that offset and ends at x = -2 instead of
  // jumping under the finger.
  Down({-2.3f, 0, 0}, 1);
  Down({2, 0, 0}, 2);
  Move({-2.3f, 4, 0}, 1);
  Up(1);
  Move({3, -1, 0}, 2);
  Down({0, 0, 0}, 3);
  Move({0, 1, 0}, 3);
  EXPECT_THAT(left.position(), IsNear(Vec3(-2, 4, 0)));
  EXPECT_THAT(right.position(), IsNear(Vec3(3, -1, 0)));
  EXPECT_EQ(hidden.position(), Vec3(2, 0, 3));
  EXPECT_FALSE(left.Get<Selectable>()->selected());
  EXPECT_EQ(lifts, 1);
}

TEST_F(GestureTest, ANodeSelectedByTheGameFollowsEveryTouchAlongItsPlaneWithinLimits) {
  Camera::Main()->SetPerspective(60).node().At(0, 8, -8).LookAt({0, 0, 0});
  Node& brick = Block({0, 0, 0});
  auto& selectable = brick.With<Selectable>();
  brick.With<DragTranslate>().planeNormal = kUp;
  brick.With<PositionLimits>().LimitX(-1, 1);
  const auto stroke = [&](Vec3 by) {
    // Lands at x = 1, beside the unit brick that ends at 0.5, so the finger itself cannot select
    // it.
    Down({1, 0, -2});
    Move(Vec3(1, 0, -2) + by);
    Up();
  };

  stroke({0, 0, 1});
  EXPECT_EQ(brick.position(), Vec3(0));
  selectable.Select();
  stroke({0, 0, 1});
  stroke({-3, 0, 2});
  EXPECT_THAT(brick.position(), IsNear(Vec3(-1, 0, 3)));
}

TEST_F(GestureTest, ADialCountsWholeTurnsUpToItsLimit) {
  Node& wheel = Block({0, 0, 0}).Scaled(4).Turned(10);
  auto& dial = wheel.With<Dial>();
  dial.highest = 400;
  dial.SetEnabled(false);
  // The press comes while the dial is off but still sets the start: 13 moves of 30 degrees from 0
  // make 390, where counting from the first move would give 360.
  Down({1, 0, 0});
  dial.SetEnabled(true);
  for (int degrees = 30; degrees <= 390; degrees += 30) Move(Vec3(Direction(degrees) * 3.f, 0));
  EXPECT_NEAR(dial.angle(), 390, 0.1f);
  EXPECT_NEAR(wheel.eulerAngles().z, 40, 0.1f);
  // From 30 to 90 degrees is 60 more, 450 in all, which is held at 400.
  Move({0, 3, 0});
  EXPECT_EQ(dial.angle(), 400);
  Up();

  dial.SetAngle(0);
  Down({5, 0, 0});
  Move({5, 3, 0});
  EXPECT_NEAR(wheel.eulerAngles().z, 10, 0.1f);
}

TEST_F(GestureTest, OnlyAQuickStrokeInTheRightDirectionIsASwipe) {
  Node& leaf = Block({0, 0, 0});
  leaf.With<SelectByFinger>();
  auto& detector = leaf.With<SwipeDetector>();
  detector.direction = {0, -1};
  std::vector<Vec2> swipes;
  detector.onSwipe.Add(leaf, [&](const Swipe& swipe) {
    EXPECT_TRUE(leaf.Get<Selectable>()->selected());
    swipes.push_back(swipe.delta());
  });
  // Only the first passes: the second is too short, the third mostly sideways, and the last rests
  // 30 frames before lifting.
  for (const auto& [to, rest] : {std::pair(Vec2(1, -3), 0), {{0, -0.5f}, 0}, {{3, -1}, 0}, {{0, -3}, 30}}) {
    Down({0, 0, 0});
    Move(Vec3(to, 0));
    Step(rest);
    Up();
  }
  EXPECT_THAT(swipes, testing::ElementsAre(IsNear(Vec2(100, -300), 0.1f)));
}

}  // namespace
}  // namespace kk
