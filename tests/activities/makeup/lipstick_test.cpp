#include "activities/makeup/makeup.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::makeup {
namespace {

constexpr Vec3 kLowerLip{0.4f, 0.25f, 0};
constexpr Vec3 kUpperLip{-1.2f, 2.2f, 0};
/// The lipstick's bullet, above the finger that holds the case.
constexpr float kBulletAboveFinger = 225;

class LipstickTest : public PlayTest {
 protected:
  void SetUp() override { Open("58 Lipstick"); }

  /// Takes the lipstick by its case and sweeps its bullet over the lips, row by row, a little at a frame.
  void PaintLips() {
    const Vec2 held = ScreenPointOf(Find("Lipstick").position());
    Down(0, held);
    Vec2 finger = held;
    bool rightwards = true;
    for (float y = -0.2f; y < 2.9f; y += 0.3f, rightwards = !rightwards) {
      for (float x = -3.4f; x <= 3.4f; x += 0.25f) {
        finger = ScreenPointOf(Vec3(rightwards ? x : -x, y, 0)) - Vec2(0, kBulletAboveFinger);
        Move(0, finger);
      }
    }
  }

  /// What the player sees at a world point.
  Color Seen(Vec3 world) {
    const Bitmap picture = Picture();
    const Vec2 at = ScreenPointOf(world) / screen::Size();
    return ToColor(
        picture.At(static_cast<int>(at.x * picture.width()), static_cast<int>(at.y * picture.height())));
  }

  Color Shade() { return Find("Bullet").Get<SpriteRenderer>()->color(); }

  static float Distance(Color a, Color b) { return glm::distance(Vec3(a.r, a.g, a.b), Vec3(b.r, b.g, b.b)); }
};

TEST_F(LipstickTest, TheLipstickPaintsTheLipsGlossyAndGoesBackWhenLetGo) {
  const Color bare = Seen(kLowerLip);
  const Vec3 rest = Find("Lipstick").position();
  PaintLips();
  EXPECT_GE(Count("sound", "makeup/glide"), 1);
  EXPECT_FALSE(Logged("haptic").empty());
  EXPECT_NE(Find("Main Camera").localPosition(), Vec3(0, 0, -10)) << "the camera leans with the stroke";

  Up(0);
  Wait(0.6s);
  EXPECT_LT(glm::distance(Find("Lipstick").position(), rest), 1e-3f);
  EXPECT_EQ(Find("Main Camera").localPosition(), Vec3(0, 0, -10));

  // The colour of the bullet, through the lips' shading, with a sheen.
  for (const Vec3 at : {kLowerLip, kUpperLip}) {
    EXPECT_LT(Distance(Seen(at), Shade()), Distance(Seen(at), bare)) << fmt::format("{}", at);
  }
  Exhibit("lipstick_painted");

  // A drag beside the lipstick moves neither it nor the camera.
  Drag(WorldPoint(-1, -3), WorldPoint(1, 0));
  Wait(0.6s);
  EXPECT_LT(glm::distance(Find("Lipstick").position(), rest), 1e-3f);
  EXPECT_EQ(Find("Main Camera").localPosition(), Vec3(0, 0, -10));
}

TEST_F(LipstickTest, TheLipsShimmerFourSecondsAfterTheFirstTouchForThreeSeconds) {
  const Vec2 held = ScreenPointOf(Find("Lipstick").position());
  Down(0, held);
  const Vec2 onLips = ScreenPointOf(kLowerLip) - Vec2(0, kBulletAboveFinger);
  for (int frame = 0; frame <= 30; ++frame) Move(0, Lerp(held, onLips, frame / 30.f));
  for (int frame = 0; frame < 30; ++frame) Move(0, onLips + Vec2(frame % 10 * 8.f, 0));
  Up(0);
  Wait(2.6s);
  EXPECT_FALSE(IsShowing("Shimmer(Clone)"));
  Wait(1.2s);
  EXPECT_TRUE(IsShowing("Shimmer(Clone)")) << "though the lipstick has left the lips";
  EXPECT_EQ(Count("sound", "kit/sparkle"), 1);
  Wait(3s);
  EXPECT_FALSE(IsShowing("Shimmer(Clone)"));
}

TEST_F(LipstickTest, TheLinerDrawsASmoothLineInADeeperShadeAndTheTissueWipesAll) {
  PaintLips();
  Up(0);
  Wait(0.6s);
  // The liner's point traces the upper lip's bow quickly, a few frames for the whole curve.
  std::vector<Vec2> bow;
  for (float x = -3.4f; x <= 3.4f; x += 0.85f) {
    const float t = (x + 3.6f) / 7.2f;
    bow.push_back(ScreenPointOf(Vec3(x, 1.3f + 1.45f * std::sin(t * kPi) + 0.1f, 0)) - Vec2(0, 174));
  }
  Down(0, "Liner");
  for (const Vec2 point : bow) Move(0, point);
  Up(0);
  EXPECT_EQ(Find("Liner Lines").childCount(), 1);
  EXPECT_GE(Count("sound", "makeup/pencil"), 1);
  const Color liner = Seen(Vec3(0, 1.3f + 1.45f + 0.1f, 0));
  EXPECT_LT(Distance(liner, Lerp(Shade(), kBlack, 0.3f)), 0.2f);
  Exhibit("lipstick_liner");

  Tap("Wipe");
  Wait(0.2s);
  EXPECT_EQ(Find("Liner Lines").childCount(), 0);
  EXPECT_EQ(FindAll("Lips(Clone)").size(), 1u);
  EXPECT_EQ(Count("sound", "makeup/tissue"), 1);
  EXPECT_GT(Distance(Seen(kLowerLip), Shade()), 0.2f) << "bare again";
}

TEST_F(LipstickTest, EveryFifthPickByHandBringsAnAdCountingOnAcrossVisits) {
  WaitForAds(*this);
  Open("58 Lipstick");
  std::set<std::string> shades;
  for (int pick = 1; pick <= 4; ++pick) {
    Tap("New Colour");
    const Color shade = Shade();
    shades.insert(fmt::format("{} {} {}", shade.r, shade.g, shade.b));
    EXPECT_EQ(Find("Liner Dock/Liner/Body").Get<SpriteRenderer>()->color(), Lerp(Shade(), kBlack, 0.3f));
    EXPECT_FALSE(IsShowing("Ad Overlay")) << pick;
  }
  EXPECT_GT(shades.size(), 1u);
  EXPECT_EQ(Count("sound", "makeup/twist"), 4);
  Tap("New Colour");
  EXPECT_TRUE(IsShowing("Ad Overlay"));
  CloseAd(*this);
  Wait(0.5s);

  // Three picks here and two on the next visit; the pick that comes with the scene does not count.
  for (int pick = 0; pick < 3; ++pick) Tap("New Colour");
  Open("58 Lipstick");
  Tap("New Colour");
  EXPECT_FALSE(IsShowing("Ad Overlay"));
  Tap("New Colour");
  EXPECT_TRUE(IsShowing("Ad Overlay"));
}

}  // namespace
}  // namespace kk::makeup
