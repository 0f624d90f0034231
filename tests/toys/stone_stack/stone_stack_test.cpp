/*
 * Plays the stone stacking scene through scripted touches and checks what can be heard and where
 * the stones end up. The tests share a pattern: open the scene, wait 5 s for the opening fall,
 * then drag or touch and read node positions or the log. The fixture adds only a question about
 * the log, so its answer depends on what was recorded since the log was last cleared.
 */
#include <algorithm>
#include <string_view>

#include "support/play_test.h"

namespace kk::stone_stack {
namespace {

using testing::Contains;

constexpr const char* kMaterials[] = {"basalt", "marble", "jade", "sandstone", "slate", "granite", "quartz"};

class StoneStackTest : public PlayTest {
 protected:
  // Whether one of a stone's two knocks has been heard.
  bool Heard(std::string_view material) const {
    // The addition binds tighter than the comparison, so a single record of either sound is
    // enough.
    return Count("sound", fmt::format("stone_stack/knock_{}", material)) +
               Count("sound", fmt::format("stone_stack/tap_{}", material)) >
           0;
  }
};

TEST_F(StoneStackTest, EachStoneIsHeardLandingByItsOwnMaterial) {
  Open("21 Drag the stone");
  Wait(5s);
  for (const char* material : kMaterials) EXPECT_TRUE(Heard(material)) << material;
  EXPECT_THAT(Logged("haptic"), Contains("medium"));
}

TEST_F(StoneStackTest, AStoneDraggedPastTheWallStaysInTheBoxAndCanBeStackedAfterwards) {
  Open("21 Drag the stone");
  Wait(5s);
  Node& jade = Find("Stone jade");
  // Past the right wall, then back up over the basalt.
  Drag(jade, ScreenPointOf(Vec3(8, 0, 0)), 0.5s);
  EXPECT_LE(jade.position().x, 3.7f + 1e-4f);
  Node& basalt = Find("Stone basalt");
  // Jade already knocked in the opening fall; clearing the log makes the later check depend on
  // this drop alone.
  ClearLog();
  Drag(jade, ScreenPointOf(basalt.position() + Vec3(0, 2.5f, 0)), 0.5s);
  EXPECT_NEAR(jade.position().x, basalt.position().x, 0.3f) << "it follows the finger again";
  Wait(2s);
  EXPECT_TRUE(Heard("jade"));
  EXPECT_GT(jade.position().y, basalt.position().y + 0.5f) << "it rests on the basalt";
}

TEST_F(StoneStackTest, StonesOnOneThatIsSnatchedFromThePileTumbleRatherThanFly) {
  Open("21 Drag the stone");
  Wait(5s);
  Drag("Stone slate", Vec2(540, 700), 0.5s);
  Wait(2s);
  // The quartz lies under others by now; it is pulled up through the pile.
  Drag("Stone quartz", Vec2(540, 900), 0.5s);
  float highest = -10;
  for (int frame = 0; frame < 60; ++frame, Step()) {
    for (const char* material : kMaterials) {
      // The string_view makes this compare characters, not pointers. Quartz is left out because
      // the finger itself lifts it.
      if (std::string_view(material) != "quartz")
        highest = std::max(highest, Find(fmt::format("Stone {}", material)).position().y);
    }
  }
  EXPECT_LT(highest, 6) << "none goes over the rim of the box";
}

TEST_F(StoneStackTest, TheSandRustlesUnderAFingerAndReplayTipsTheStonesOutAfresh) {
  Open("21 Drag the stone");
  Wait(5s);
  // A finger in the sand below the stones.
  const Vec2 sand = ScreenPointOf(Vec3(-2, -8.65f, 0));
  Down(0, sand);
  Wait(0.3s);
  // Any one of the three variants may play, so their sum is checked.
  const int rustles = Count("sound", "stone_stack/sand_a") + Count("sound", "stone_stack/sand_b") +
                      Count("sound", "stone_stack/sand_c");
  EXPECT_EQ(rustles, 1);
  Up(0);

  Tap("Replay");
  Step(2);
  // One record comes from Open, the second from Replay.
  EXPECT_EQ(Count("scene", "21 Drag the stone"), 2);
  EXPECT_GT(Find("Stone slate 2").position().y, 8) << "the stones fall in again from the top";
}

}  // namespace
}  // namespace kk::stone_stack
