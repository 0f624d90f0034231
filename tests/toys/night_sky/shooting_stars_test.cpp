#include "engine/render/camera.h"
#include "support/play_test.h"

namespace kk::night_sky {
namespace {

using ShootingStarsTest = PlayTest;

// Each tap sends out one more star, with a whoosh and a pulse; once round, every star sets out from the
// last point tapped, toward the middle of the view, and keeps coming round.
TEST_F(ShootingStarsTest, EveryTapAddsAStarAndAllComeRoundFromTheLastTap) {
  Open("57 Stars");
  Wait(0.5s);
  Tap(Vec2(300, 1500));
  Wait(0.2s);
  ASSERT_EQ(FindAll("Star(Clone)").size(), 1u);

  const Vec2 last(800, 600);
  Tap(last);
  Wait(0.2s);
  const auto stars = FindAll("Star(Clone)");
  ASSERT_EQ(stars.size(), 2u);
  EXPECT_EQ(Count("sound", "night_sky/whoosh"), 2);
  EXPECT_EQ(Count("haptic", "medium"), 2);

  // The sound switch lies over the sky, but pressing it is no tap on the sky.
  Tap("Top Bar/Sound");
  Tap("Top Bar/Sound");
  Wait(0.2s);
  EXPECT_EQ(FindAll("Star(Clone)").size(), 2u);

  const Vec3 from = Camera::Main()->ScreenToWorld(last);
  const Vec3 eye = Camera::Main()->node().position();
  const Vec3 toMiddle = glm::normalize(Vec3(eye.x - from.x, eye.y - from.y, 0));
  // Long enough for the slowest star to have left the view, come round and set out again.
  Wait(3s);
  for (int look = 0; look < 4; ++look) {
    Wait(0.4s);
    for (const Ref<Node>& star : stars) {
      EXPECT_NEAR(glm::dot(star->forward(), toMiddle), 1, 1e-4f);
      const Vec3 offset = star->position() - from;
      EXPECT_NEAR(glm::length(glm::cross(offset, toMiddle)), 0, 0.01f) << "on the line from the last tap";
    }
  }
}

}  // namespace
}  // namespace kk::night_sky
