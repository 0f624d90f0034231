#include "toys/brick_wall/brick_wall.h"

#include <algorithm>
#include <ranges>

#include "engine/gesture/drag_translate.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics3d/body.h"
#include "engine/physics3d/physics3d.h"
#include "shell/gates.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::brick_wall {
namespace {

class BrickWallTest : public PlayTest {
 protected:
  static BricksController& Wall() { return *BricksController::Instance; }

  /// Drags a brick by touch in front of a slot, and then into it, as a player would: watching the brick
  /// in hand rather than the finger, since it rises to its row and need not stay under the finger. On a
  /// pile the finger takes the brick on top.
  void DragInto(const Ref<Node>& brick, const Ref<Node>& slot) {
    const int placed = Wall().brickCount;
    Vec2 finger = ScreenPointOf(brick->position());
    Down(0, finger);
    Step();
    const Ref<Node> held = Wall().CurrentBrickMain;
    for (const Vec3 aim : {slot->position() - Vec3(0, 0, 1), slot->position()}) {
      for (int move = 0; held && move < 40 && Wall().brickCount == placed; ++move) {
        const Vec2 gap = ScreenPointOf(aim) - ScreenPointOf(held->position());
        if (glm::length(gap) < 4) break;
        finger += gap * std::min(1.f, 60 / glm::length(gap));
        Move(0, finger);
      }
    }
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
  EXPECT_EQ(Count("sound", "brick_wall/place"), 1);  // It knocks on the table as it lands.
  DragInto(brick, Wall().LaneBricks[0]);
  EXPECT_EQ(Wall().brickCount, 1);
}

// Let go where others already lie, a brick comes down on top of them with one knock each, rather than
// being pushed out of them without a sound, and the pile then lies quiet.
TEST_F(BrickWallTest, BricksLetGoOnOneAnotherKnockOnceEachAndSettleQuietly) {
  Open("Stone Wall");
  float top = 0;
  for (int i = 0; i < 3; ++i) {
    const Ref<Node> brick = Wall().MainBricks[4 - i];
    const Vec2 from = ScreenPointOf(brick->position());
    Down(0, from);
    for (int step = 1; step <= 5; ++step) Move(0, Vec2(880 + 8 * step, from.y));
    Up(0);
    Wait(1s);
    EXPECT_EQ(Count("sound", "brick_wall/place"), i + 1) << "brick " << i;
    EXPECT_GT(brick->position().y, top + 0.2f) << "brick " << i;
    top = brick->position().y;
  }
  Wait(2s);
  EXPECT_EQ(Count("sound", "brick_wall/place"), 3);
}

// Wherever the finger lets go, even at the screen's edges or onto other dropped bricks, and even if it is
// then knocked off the table, the brick comes to rest wholly in view and still goes into the wall.
TEST_F(BrickWallTest, ABrickLetGoAnywhereStaysWithinReach) {
  Open("Stone Wall");
  const Vec2 releases[] = {{20, 30}, {1060, 30}, {540, 10}, {20, 700}, {1060, 700}, {540, 300}, {540, 300}};
  for (std::size_t i = 0; i < std::size(releases); ++i) {
    const Ref<Node> brick = Wall().MainBricks[i];
    const Vec2 from = ScreenPointOf(brick->position());
    Down(0, from);
    for (int step = 1; step <= 10; ++step) Move(0, from + (releases[i] - from) * (step / 10.f));
    Up(0);
  }
  Wait(1s);
  // As a pile of dropped bricks might, one is flung off the table.
  Wall().MainBricks[6]->Get<Body3D>()->SetVelocity({0, 2, -8});
  Wait(2s);
  for (std::size_t i = 0; i < std::size(releases); ++i) {
    const Node& brick = *Wall().MainBricks[i];
    for (const float end : {-0.45f, 0.45f}) {
      const Vec2 at = ScreenPointOf(brick.position() + brick.rotation() * Vec3(0, 0, end));
      EXPECT_TRUE(at.x > 0 && at.x < 1080 && at.y > 0 && at.y < 1700) << i << ": " << at.x << " " << at.y;
    }
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < std::size(releases); ++i) {
      if (!Wall().MainBricks[i]->Get<Body3D>()->kinematic)
        DragInto(Wall().MainBricks[i], Wall().LaneBricks[Wall().brickCount]);
    }
  }
  EXPECT_EQ(Wall().brickCount, std::ssize(releases));
}

TEST_F(BrickWallTest, AFullWallIsBlastedAndBuiltAgainTwice) {
  SetAdsAvailable(false);
  Open("Stone Wall");
  for (int round = 0; round < 2; ++round) {
    BuildWall();
    ASSERT_EQ(Wall().brickCount, kWallSize) << round;
    ASSERT_TRUE(IsShowing("Explosion Button"));
    EXPECT_EQ(TextOf("Touch Hint"), "Tap the button to blast the wall");
    // Picks are ignored once the wall is done.
    Tap(Wall().MainBricks[12]);
    EXPECT_FALSE(Wall().MainBricks[12]->Get<DragTranslate>()->enabled());

    Tap("Explosion Button");
    EXPECT_FLOAT_EQ(physics3d::gravity().y, -15);
    Step();
    EXPECT_NE(TextOf("Touch Hint"), "Tap the button to blast the wall");
    Wait(1.5s);
    EXPECT_THAT(Logged("sound"), testing::Contains("brick_wall/boom"));
    EXPECT_FLOAT_EQ(physics3d::gravity().y, -9.81f);
    // The blast brings down most of the wall, whichever bricks it is.
    const auto knocked = std::ranges::count_if(std::views::iota(0, kWallSize), [&](int i) {
      return glm::distance(Wall().MainBricks[i]->position(), Wall().LaneBricks[i]->position()) > 0.3f;
    });
    EXPECT_GE(knocked, 8) << round;
    Wait(4s);
    ASSERT_EQ(Wall().brickCount, 0);
    EXPECT_FALSE(IsShowing("Explosion Button"));
    Step();
    EXPECT_EQ(TextOf("Touch Hint"), "Drag each brick into its glowing place");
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
