/*
 * Spreads jam over the pancake by dragging the knife by its handle, then checks the strokes,
 * sounds and picture colours. Spread is a whole press, from taking the knife to lifting the
 * finger, so it can be called again after another jar is chosen. The last test covers the limit on
 * the knife's sideways movement.
 */
#include "activities/makeup/jam.h"
#include "engine/core/screen.h"
#include "support/play_test.h"

namespace kk::makeup {
namespace {

constexpr Vec2 kTop{0, 2.5f};
/// From the finger on the handle to the end of the blade.
constexpr Vec2 kFingerToBlade{2.15f, 3.0f};

class PancakeJamTest : public PlayTest {
 protected:
  void SetUp() override { Open("47 Jam"); }

  /// Takes the knife by its handle and runs the blade across the top, row by row, a little at a frame.
  void Spread() {
    Down(0, ScreenPointOf(Find("Knife").position() - Vec3(0.6f, 0.9f, 0)));
    bool rightwards = true;
    for (float y = -1.1f; y <= 1.1f; y += 0.45f, rightwards = !rightwards) {
      // The finger trails the blade by kFingerToBlade: for the blade at kTop, (0, 2.5), it is at
      // (-2.15, -0.5). The five rows run from -1.1 to 0.7 about kTop.
      for (float x = -3.1f; x <= 3.1f; x += 0.3f) {
        Move(0, ScreenPointOf(Vec3(kTop + Vec2(rightwards ? x : -x, y) - kFingerToBlade, 0)));
      }
    }
    Up(0);
  }

  Color Seen(Vec2 world) {
    const Bitmap picture = Picture();
    const Vec2 at = ScreenPointOf(Vec3(world, 0)) / screen::Size();
    return ToColor(
        picture.At(static_cast<int>(at.x * picture.width()), static_cast<int>(at.y * picture.height())));
  }

  static float Distance(Color a, Color b) { return glm::distance(Vec3(a.r, a.g, a.b), Vec3(b.r, b.g, b.b)); }
  int Strokes() { return Find("Jam Strokes").childCount(); }
};

TEST_F(PancakeJamTest, TheKnifeSpreadsTheJamOfTheLastJarAndAnotherJarWipesIt) {
  const Vec3 rest = Find("Knife").position();
  Spread();
  EXPECT_GE(Strokes(), 1);
  EXPECT_GE(Count("sound", "makeup/spread"), 1);
  EXPECT_THAT(Logged("haptic"), testing::Contains("medium"));
  // No wait comes before this check: the return must be immediate.
  EXPECT_LT(glm::distance(Find("Knife").position(), rest), 1e-3f) << "back at its rest as the finger lifts";
  for (const Vec2 at : {kTop, kTop + Vec2(-2, 0.4f), kTop + Vec2(2.2f, -0.5f)}) {
    EXPECT_LT(Distance(Seen(at), Color::Hex(0xd11a3a)), 0.35f) << fmt::format("{}", at);
  }
  Exhibit("pancake_jam");

  Tap("Jar blueberry");
  EXPECT_EQ(Strokes(), 0);
  EXPECT_EQ(Count("sound", "makeup/plop"), 1);
  EXPECT_EQ(Find("Spoon").Get<SpriteRenderer>()->sprite().texture().name(), "makeup/spoon_blueberry");
  EXPECT_EQ(Find("Dollop").Get<SpriteRenderer>()->sprite().texture().name(), "makeup/knife_dollop_blueberry");
  // Spread takes the handle where the knife is at that moment, so the holder must first come to
  // rest.
  Wait(0.6s);
  EXPECT_LT(glm::distance(Find("Knife Holder").localPosition(), Vec3(-1, 0.9f, 0)), 1e-3f);
  Spread();
  EXPECT_LT(Distance(Seen(kTop), Color::Hex(0x4b2a7a)), 0.35f);
}

TEST_F(PancakeJamTest, AKnifePushedPastTheRightEdgeComesBackInside) {
  Down(0, ScreenPointOf(Find("Knife").position() - Vec3(0.6f, 0.9f, 0)));
  // With the finger at 3.4 the knife is held at 2.2; coming back to 0.5 must free it.
  Move(0, ScreenPointOf(Vec3(3.4f, 0, 0)));
  EXPECT_FLOAT_EQ(Find("Knife").position().x, 2.2f);
  Move(0, ScreenPointOf(Vec3(0.5f, 0, 0)));
  EXPECT_LT(Find("Knife").position().x, 2.2f);
  Up(0);
}

}  // namespace
}  // namespace kk::makeup
