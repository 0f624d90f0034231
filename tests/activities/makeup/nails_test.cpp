/*
 * Paints a nail with the brush and draws on it with the striping pen, then compares colours in the
 * rendered picture and counts sounds, lines and ads. The tool tips sit a fixed number of screen
 * pixels above the finger, so the helpers turn each nail point into a screen point and subtract
 * that length. PaintNail leaves the finger down and its callers lift it, while DrawArt is a
 * complete press.
 */
#include "activities/makeup/makeup.h"
#include "engine/core/screen.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::makeup {
namespace {

// The nail's middle in world units; the points given to DrawArt and Seen are offsets from it.
constexpr Vec2 kNail{-0.8f, 3.4f};
/// The brush's bristles and the pen's point, above the finger that holds them.
constexpr float kBristlesAboveFinger = 230;
constexpr float kPointAboveFinger = 148;
constexpr Vec3 kPenStart{0.42f, -1.9f, 0};

class NailsTest : public PlayTest {
 protected:
  void SetUp() override { Open("59 Nails"); }

  /// Takes the brush by its cap and sweeps its bristles over the nail, up and down, a little at a frame.
  void PaintNail() {
    Down(0, ScreenPointOf(Find("Polish Brush").position()));
    bool upwards = true;
    // Sixteen strokes 0.25 apart, from -1.9 to 1.85, alternately up and down.
    for (float x = -1.9f; x <= 1.9f; x += 0.25f, upwards = !upwards) {
      for (float y = -2.9f; y <= 2.9f; y += 0.3f) {
        Move(0, ScreenPointOf(Vec3(kNail + Vec2(x, upwards ? y : -y), 0)) - Vec2(0, kBristlesAboveFinger));
      }
    }
  }

  /// Draws with the striping pen through these points of the nail, one a frame.
  void DrawArt(const std::vector<Vec2>& onNail) {
    Down(0, "Striping Pen");
    for (const Vec2 at : onNail) Move(0, ScreenPointOf(Vec3(kNail + at, 0)) - Vec2(0, kPointAboveFinger));
    Up(0);
  }

  Color Seen(Vec2 onNail) {
    const Bitmap picture = Picture();
    const Vec2 at = ScreenPointOf(Vec3(kNail + onNail, 0)) / screen::Size();
    return ToColor(
        picture.At(static_cast<int>(at.x * picture.width()), static_cast<int>(at.y * picture.height())));
  }

  std::string Detail() { return Find("Detail").Get<SpriteRenderer>()->sprite().texture().name(); }
  // Read from the brush, so the tests need not know which colour the scene has chosen.
  Color Polish() { return Find("Bristles").Get<SpriteRenderer>()->color(); }

  static float Distance(Color a, Color b) { return glm::distance(Vec3(a.r, a.g, a.b), Vec3(b.r, b.g, b.b)); }
};

TEST_F(NailsTest, TheBrushCoatsTheNailInItsPolishWithAShineAndItsBristlesBendWithTheStroke) {
  const Color bare = Seen({0.3f, -0.5f});
  const Vec3 rest = Find("Polish Brush").position();
  PaintNail();
  EXPECT_GE(Count("sound", "makeup/brush"), 1);
  EXPECT_FALSE(Logged("haptic").empty());
  // Read before the finger lifts, while the bristles are still bent. Either side will do.
  const std::string bristles = Find("Bristles").Get<SpriteRenderer>()->sprite().texture().name();
  EXPECT_TRUE(bristles == "makeup/bristles_left" || bristles == "makeup/bristles_right") << bristles;
  Up(0);
  Wait(0.6s);
  EXPECT_LT(glm::distance(Find("Polish Brush").position(), rest), 1e-3f);
  EXPECT_EQ(Find("Main Camera").localPosition(), Vec3(0, 0, -10));

  for (const Vec2 at : {Vec2(0.3f, -0.5f), Vec2(-0.4f, 1.2f), Vec2(0.6f, -1.6f)}) {
    // A relative test: the shine shifts the exact colour, so it is enough that the point is nearer
    // the polish than the bare nail.
    EXPECT_LT(Distance(Seen(at), Polish()), Distance(Seen(at), bare)) << fmt::format("{}", at);
  }
  EXPECT_GT(Distance(Seen({2.5f, 0}), Polish()), 0.3f) << "nothing beside the nail";
  Exhibit("nails_painted");
}

TEST_F(NailsTest, TheFifthColourOfTheRunAndEveryThirdShapeBringAnAdAndNoShapeComesTwiceRunning) {
  WaitForAds(*this);
  // Starts at 2 because the colour shown at the start is the first: three taps reach the fourth,
  // and the next one brings the ad.
  for (int change = 2; change <= 4; ++change) {
    Tap("New Colour");
    EXPECT_FALSE(IsShowing("Ad Overlay")) << change;
  }
  Tap("New Colour");
  EXPECT_TRUE(IsShowing("Ad Overlay")) << "the fifth colour, the one at the start counted";
  CloseAd(*this);
  Wait(0.5s);
  for (int change = 0; change < 6; ++change) Tap("New Colour");
  EXPECT_FALSE(IsShowing("Ad Overlay")) << "and no later one";

  std::string shown = Detail();
  for (int change = 1; change <= 6; ++change) {
    Tap("New Shape");
    EXPECT_NE(Detail(), shown) << change;
    shown = Detail();
    EXPECT_EQ(FindAll("Nail(Clone)").size(), 1u);
    EXPECT_EQ(IsShowing("Ad Overlay"), change % 3 == 0) << change;
    // Changes 3 and 6 bring an ad, which is closed before the next tap.
    if (change % 3 == 0) {
      CloseAd(*this);
      Wait(0.5s);
    }
  }
  EXPECT_EQ(Count("sound", "makeup/swap"), 6);
}

TEST_F(NailsTest, ArtLinesShowOnlyOnTheNailAndGoWithANewArtPolishAShapeOrTheClearButton) {
  PaintNail();
  Up(0);
  Wait(0.6s);
  // Kept to show later that removing the art uncovers the same coat.
  const Color coat = Seen({0, 0.8f});
  Tap("Bottle ink");
  Wait(0.6s);
  // A quick zigzag across the nail and past its side.
  DrawArt({{-1.6f, 0.8f}, {-0.5f, 1.1f}, {0.4f, 0.5f}, {1.3f, 0.8f}, {2.1f, 0.8f}, {2.8f, 0.8f}});
  EXPECT_EQ(Find("Art Lines").childCount(), 1);
  EXPECT_GE(Count("sound", "makeup/striper"), 1);
  EXPECT_LT(Distance(Seen({0.4f, 0.5f}), Color::Hex(0x2b2233)), 0.15f);
  // The line does pass (2.5, 0.8), between its last two points at 2.1 and 2.8, so it must be cut
  // off at the nail's side.
  EXPECT_GT(Distance(Seen({2.5f, 0.8f}), Color::Hex(0x2b2233)), 0.3f) << "not beside the nail";
  Exhibit("nails_art");

  Tap("Bottle gold");
  EXPECT_EQ(Find("Art Lines").childCount(), 0);
  EXPECT_EQ(Find("S1").Get<SpriteRenderer>()->sprite().texture().name(), "makeup/swatch_gold");
  EXPECT_GE(Count("sound", "makeup/clink"), 1);
  Wait(0.6s);
  EXPECT_LT(glm::distance(Find("Striping Pen").position(), kPenStart), 1e-3f)
      << "the pen is back at its start";
  EXPECT_LT(Distance(Seen({0.4f, 0.5f}), coat), 0.1f);

  DrawArt({{-1, 0}, {0, 0.3f}, {1, 0}});
  EXPECT_EQ(Find("Art Lines").childCount(), 1);
  Tap("Clear Art");
  EXPECT_EQ(Find("Art Lines").childCount(), 0);
  DrawArt({{-1, 0}, {0, 0.3f}, {1, 0}});
  Tap("New Shape");
  // A new polish and the clear button are checked at once; after a new shape the lines are checked
  // 0.1 s later.
  Wait(0.1s);
  EXPECT_EQ(Find("Art Lines").childCount(), 0);
}

}  // namespace
}  // namespace kk::makeup
