/*
 * Spreads jam on the bread with a scripted finger and judges the result by the colours in the
 * rendered picture, the blade's position and the spreading sound. SpreadRows leaves the finger
 * down, so a test can look at the blade in mid-stroke before it calls Up. The last test spreads
 * nothing and only times the ad countdown under both values of a remote switch.
 */
#include "activities/makeup/jam.h"
#include "engine/audio/audio_source.h"
#include "engine/core/screen.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::makeup {
namespace {

constexpr Vec2 kBread{0, 1.4f};
constexpr Color kStrawberry = Color::Hex(0xd11a3a);
constexpr Color kBlueberry = Color::Hex(0x4b2a7a);

class BreadJamTest : public PlayTest {
 protected:
  void SetUp() override { Open("Bread Jam"); }

  /// Presses on the bread and spreads over its crumb, row by row, a little at a frame; the finger stays down.
  void SpreadRows(float from, float to) {
    Down(0, WorldPoint(kBread.x - 2.4f, kBread.y + from));
    bool rightwards = true;
    // Rows lie 0.5 apart and alternate in direction. From -1.4 to 3.6 makes eleven, so the last
    // runs rightwards and ends near the top right, where the test then looks for the blade.
    for (float y = from; y <= to; y += 0.5f, rightwards = !rightwards) {
      for (float x = -2.4f; x <= 2.4f; x += 0.3f)
        Move(0, WorldPoint(kBread.x + (rightwards ? x : -x), kBread.y + y));
    }
  }

  Color Seen(Vec2 world) {
    const Bitmap picture = Picture();
    // Going through a fraction of the screen lets the picture have another size than the screen.
    // The point must lie on the screen, as nothing is clamped.
    const Vec2 at = ScreenPointOf(Vec3(world, 0)) / screen::Size();
    return ToColor(
        picture.At(static_cast<int>(at.x * picture.width()), static_cast<int>(at.y * picture.height())));
  }

  bool Spreading() { return Find("Knife/Tip").Get<AudioSource>()->playing(); }
  Vec3 Blade() { return Find("Knife Painter").position(); }

  static float Distance(Color a, Color b) { return glm::distance(Vec3(a.r, a.g, a.b), Vec3(b.r, b.g, b.b)); }
};

TEST_F(BreadJamTest, APressOnTheBreadTakesTheKnifeUpThereAndItSpreadsTheChosenJam) {
  const Vec3 rest = Find("Knife").position();
  // Taken before any jam is spread, as the measure for the crust afterwards.
  const Color crust = Seen(kBread + Vec2(0, 3.55f));
  Wait(1s);
  ASSERT_TRUE(IsShowing("Tool Hint"));
  EXPECT_TRUE(ScreenRectOf(Find("Jam Surface")).Contains(ScreenRectOf(Find("Tool Hint/Finger")).center()))
      << "the hand is on the bread";

  // Beside the bread, the knife stays where it is.
  Down(0, WorldPoint(-4.6f, -4));
  Move(0, WorldPoint(-4, -3));
  EXPECT_EQ(Find("Knife").position(), rest);
  EXPECT_FALSE(IsShowing("Knife Painter"));
  EXPECT_FALSE(IsShowing("Tool Hint")) << "gone at the first touch";
  Up(0);

  SpreadRows(-1.4f, 3.6f);
  EXPECT_LT(glm::distance(Vec2(Blade()), Vec2(kBread + Vec2(2.4f, 3.4f))), 0.35f)
      << "the blade under the finger";
  EXPECT_THAT(Logged("haptic"), testing::Contains("light"));
  Up(0);
  EXPECT_FALSE(Spreading());
  Wait(0.6s);
  EXPECT_LT(glm::distance(Find("Knife").position(), rest), 1e-3f);
  for (const Vec2 at : {kBread, kBread + Vec2(-1.8f, -1.2f), kBread + Vec2(1.6f, 2)}) {
    EXPECT_LT(Distance(Seen(at), kStrawberry), 0.3f) << fmt::format("{}", at);
  }
  EXPECT_LT(Distance(Seen(kBread + Vec2(0, 3.55f)), crust), 0.1f) << "the crust stays crust";
  Exhibit("bread_jam");

  Tap("Jam blueberry");
  EXPECT_EQ(Find("Jam On Blade").Get<SpriteRenderer>()->sprite().texture().name(),
            "makeup/butter_knife_jam_blueberry");
  // Two rows only, at -0.2 and 0.3, which leave the strawberry higher up uncovered.
  SpreadRows(-0.2f, 0.3f);
  Up(0);
  EXPECT_LT(Distance(Seen(kBread), kBlueberry), 0.3f);
  EXPECT_LT(Distance(Seen(kBread + Vec2(1.6f, 2)), kStrawberry), 0.3f) << "the strawberry stays";
}

TEST_F(BreadJamTest, TheSpreadingIsHeardOnlyWhileTheBladeIsOnTheCrumb) {
  Down(0, WorldPoint(kBread));
  for (int frame = 0; frame < 10; ++frame) Move(0, WorldPoint(kBread + Vec2(frame * 0.05f, 0)));
  EXPECT_TRUE(Spreading());
  // The finger stays down throughout: it goes from 0.5 out to 5.4 right of the middle, and then
  // from 5.8 back to 0.9.
  for (int frame = 0; frame < 15; ++frame) Move(0, WorldPoint(kBread + Vec2(0.5f + frame * 0.35f, 0)));
  EXPECT_FALSE(Spreading()) << "off the bread";
  for (int frame = 0; frame < 15; ++frame) Move(0, WorldPoint(kBread + Vec2(5.8f - frame * 0.35f, 0)));
  EXPECT_TRUE(Spreading()) << "back on it";
  Up(0);
  EXPECT_FALSE(Spreading());
}

TEST_F(BreadJamTest, TheBreadSwitchBringsTheAdCountdownEveryFortyFiveSeconds) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    SetRemoteConfig(on ? R"({"breadAd": "true"})" : R"({"breadAd": "false"})");
    SetAdsAvailable(false);
    // The switch is set before the restart so that the new run starts with it. Its value is a JSON
    // string, not a boolean.
    Restart();
    Open("Bread Jam");
    ClearLog();
    // The two checks, at 43 s and 46 s, lie either side of the 45 s mark.
    Wait(43s);
    EXPECT_EQ(Count("log", "Show Ad"), 0);
    Wait(3s);
    EXPECT_EQ(Count("log", "Show Ad"), on ? 1 : 0);
  }
}

}  // namespace
}  // namespace kk::makeup
