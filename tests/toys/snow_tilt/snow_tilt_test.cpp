/*
 * Drives the snow jar with tilts and finger strokes, and judges it by the middle of the flakes,
 * the stirrer's place and the world's gravity. One test tilts the jar four ways in turn; the other
 * stirs the heap, then goes home to see gravity restored.
 */
#include "engine/physics2d/physics2d.h"
#include "support/play_test.h"

namespace kk::snow_tilt {
namespace {

class SnowTiltTest : public PlayTest {
 protected:
  // Where the snow lies, on the whole.
  static Vec2 MiddleOfTheSnow() { return Vec2(MiddleOf("Flake")); }
};

TEST_F(SnowTiltTest, TheSnowSlidesToWhicheverEdgeIsLow) {
  Open("Snow Tilt");
  Wait(2s);
  EXPECT_NEAR(MiddleOfTheSnow().x, 0, 0.4f);
  EXPECT_LT(MiddleOfTheSnow().y, -5);

  struct Case {
    Vec3 tilt;
    Vec2 towards;
  };
  // The scene stays open between cases, so each starts from where the last one left the snow: the
  // second tilt has to carry it across from the opposite side.
  for (const Case& c :
       {Case{{1, 0, 0}, {1, 0}}, {{-1, 0, 0}, {-1, 0}}, {{0, 1, 0}, {0, 1}}, {{0, -1, 0}, {0, -1}}}) {
    Tilt(c.tilt);
    Wait(4s);
    const Vec2 middle = MiddleOfTheSnow();
    // Only the distance along the low direction counts: for the tilt {-1, 0, 0} a middle at x = -3
    // gives 3 and passes, whatever its y.
    EXPECT_GT(glm::dot(middle, c.towards), 2) << "tilted " << c.tilt.x << ", " << c.tilt.y;
    EXPECT_EQ(physics2d::gravity(), Vec2(c.tilt) * 5.f);
  }
}

TEST_F(SnowTiltTest, AFingerAnywhereStirsTheSnowAndLeavingPutsGravityBack) {
  // Read before the scene opens, because gravity follows the tilt while the toy runs.
  const Vec2 before = physics2d::gravity();
  Open("Snow Tilt");
  Wait(2s);
  Node& stirrer = Find("Stirrer");
  const Vec3 start = stirrer.position();
  // Far from the marble, above the jar: it moves as the finger does.
  Drag(Vec2(300, 1500), Vec2(500, 1500), 0.5s);
  // 200 pixels of drag make 2 units, so 100 pixels count as one.
  EXPECT_NEAR(stirrer.position().x - start.x, 2, 0.05f);
  EXPECT_NEAR(stirrer.position().y, start.y, 0.05f);
  EXPECT_EQ(Count("sound", "snow_tilt/swirl"), 1);

  // Down through the heap, and across it: flakes are pushed aside.
  const Vec2 low = ScreenPointOf(stirrer.position());
  Stroke({low, low - Vec2(0, 300), low - Vec2(500, 300), low - Vec2(0, 300)}, 1.5s);
  EXPECT_NEAR(stirrer.position().y, -5.95f, 0.01f) << "it stops at the bottom of the jar";
  Wait(0.5s);
  for (const Ref<Node>& flake : FindAll("Flake")) {
    EXPECT_GT(glm::distance(flake->position(), stirrer.position()), 0.6f) << "no flake inside the marble";
  }

  Tap("Home");
  WaitForScene("NewSelectionMenu");
  EXPECT_EQ(physics2d::gravity(), before);
}

}  // namespace
}  // namespace kk::snow_tilt
