#include "toys/brick_wall/brick_wall.h"
#include "engine/gesture/drag_translate.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics3d/physics3d.h"
#include "shell/gates.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::brick_wall {
namespace {

class BrickWallTest : public PlayTest {
 protected:
  static BricksController& Wall() { return *BricksController::Instance; }

  /// Drags a brick by touch in front of a slot, and then into it, as a player would.
  void DragInto(const Ref<Node>& brick, const Ref<Node>& slot) {
    const Vec2 from = ScreenPointOf(brick->position());
    const Vec2 front = ScreenPointOf(slot->position() - Vec3(0, 0, 1));
    const Vec2 to = ScreenPointOf(slot->position());
    Down(0, from);
    for (int step = 1; step <= 8; ++step) Move(0, from + (front - from) * (step / 8.f));
    for (int step = 1; step <= 4; ++step) Move(0, front + (to - front) * (step / 4.f));
    Step(3);
    Up(0);
    Step(2);
  }

  void BuildWall() {
    for (int i = 0; i < kWallSize; ++i) DragInto(Wall().MainBricks[i], Wall().LaneBricks[i]);
  }
};

TEST_F(BrickWallTest, ABrickSnapsIntoItsSlotAndStaysWhenLetGo) {
  Open("Stone Wall");
  // The whole heap is in view, clear of the screen's edges.
  for (const Ref<Node>& heaped : Wall().MainBricks) {
    for (const float end : {-0.45f, 0.45f}) {
      const Vec2 at = ScreenPointOf(heaped->position() + heaped->rotation() * Vec3(0, 0, end));
      EXPECT_TRUE(at.x > 20 && at.x < 1060 && at.y > 20 && at.y < 1700) << at.x << " " << at.y;
    }
  }
  const Ref<Node> brick = Wall().MainBricks[0];
  const Ref<Node> slot = Wall().LaneBricks[2];
  DragInto(brick, slot);
  EXPECT_EQ(Wall().brickCount, 1);
  EXPECT_NEAR(brick->position().x, slot->position().x, 1e-3);
  EXPECT_NEAR(brick->position().y, 1.27f, 1e-3);
  EXPECT_EQ(Count("sound", "brick_wall/place"), 1);
  EXPECT_FALSE(slot->Get<MeshRenderer>()->enabled());
}

TEST_F(BrickWallTest, ABrickLetGoAwayFromTheWallDropsAndCanBePickedAgain) {
  Open("Stone Wall");
  const Ref<Node> brick = Wall().MainBricks[4];
  const Vec2 from = ScreenPointOf(brick->position());
  Down(0, from);
  for (int step = 1; step <= 5; ++step) Move(0, from + Vec2(40 * step, 0));
  Up(0);
  Wait(1s);
  EXPECT_EQ(Wall().brickCount, 0);
  EXPECT_NEAR(brick->position().z, -6, 0.5f);
  DragInto(brick, Wall().LaneBricks[0]);
  EXPECT_EQ(Wall().brickCount, 1);
}

TEST_F(BrickWallTest, AFullWallIsBlastedAndBuiltAgainTwice) {
  SetAdsAvailable(false);
  Open("Stone Wall");
  for (int round = 0; round < 2; ++round) {
    BuildWall();
    ASSERT_EQ(Wall().brickCount, kWallSize) << round;
    ASSERT_TRUE(IsShowing("Explosion Button"));
    // Picks are ignored once the wall is done.
    Tap(Wall().MainBricks[12]);
    EXPECT_FALSE(Wall().MainBricks[12]->Get<DragTranslate>()->enabled());

    Tap("Explosion Button");
    EXPECT_FLOAT_EQ(physics3d::gravity().y, -15);
    Wait(1.5s);
    EXPECT_THAT(Logged("sound"), testing::Contains("brick_wall/boom"));
    EXPECT_FLOAT_EQ(physics3d::gravity().y, -9.81f);
    EXPECT_GT(glm::distance(Wall().MainBricks[6]->position(), Wall().LaneBricks[6]->position()), 0.3f);
    Wait(4s);
    ASSERT_EQ(Wall().brickCount, 0);
    EXPECT_FALSE(IsShowing("Explosion Button"));
    ClearLog();
  }
}

TEST_F(BrickWallTest, LeavingMidBlastLeavesGravityAsUsual) {
  Open("Stone Wall");
  BuildWall();
  Tap("Explosion Button");
  Tap("Home");
  WaitForScene("NewSelectionMenu");
  EXPECT_FLOAT_EQ(physics3d::gravity().y, -9.81f);
}

// A ball that never lands leaves the blast's gravity behind; the next wall is built under the usual one.
TEST_F(BrickWallTest, TheNextWallHasTheUsualGravityEvenIfTheBallNeverLanded) {
  SetAdsAvailable(false);
  Open("Stone Wall");
  BuildWall();
  Tap("Explosion Button");
  Find("Fire Ball(Clone)").Destroy();
  Wait(1s);
  EXPECT_FLOAT_EQ(physics3d::gravity().y, -15);
  Wait(4.5s);
  ASSERT_EQ(Wall().brickCount, 0);
  EXPECT_FLOAT_EQ(physics3d::gravity().y, -9.81f);
}

// The back key with a brick in hand, or in mid-blast: the menu is quiet, with gravity and the gates as usual.
TEST_F(BrickWallTest, LeavingInMidPlayLeavesNothingBehind) {
  SetAdsAvailable(false);
  for (const bool blast : {false, true}) {
    Open("Stone Wall");
    if (blast) {
      BuildWall();
      Tap("Explosion Button");
    }
    Down(0, Wall().MainBricks[12]);
    Move(0, Vec2(540, 900));
    LeaveHolding(false);
    Wait(8s);
    EXPECT_TRUE(shell::GatesOpen()) << blast;
    EXPECT_FLOAT_EQ(physics3d::gravity().y, -9.81f) << blast;
    EXPECT_FALSE(BricksController::Instance) << blast;
    EXPECT_THAT(SoundsBesideMusic(), testing::IsEmpty()) << blast;
    EXPECT_TRUE(Logged("scene").empty()) << blast;
  }
}

}  // namespace
}  // namespace kk::brick_wall
