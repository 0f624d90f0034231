/*
 * Opens the paint scene, lets its sheet scroll to rest, then draws arcs and checks the strokes as
 * nodes, as sounds and as pixels. The order matters: an arc made before the scroll ends leaves
 * nothing.
 */
#include "engine/render/bitmap.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/scroll_view.h"
#include "support/play_test.h"

namespace kk::drawing {
namespace {

class PaintTest : public PlayTest {
 protected:
  float Glide() { return Find("Panel").Get<ui::ScrollView>()->normalizedPosition().y; }
  std::vector<Ref<Node>> Strokes() { return FindAll("Stroke(Clone)"); }

  /// An arc, drawn quickly, as a finger flicks it.
  void Arc(Vec2 centre) {
    std::vector<Vec2> path;
    // Thirteen points 0.25 rad apart, from 0 to 3 rad: a little under half a circle.
    for (int i = 0; i <= 12; ++i)
      path.push_back(centre + 200.f * Vec2(std::cos(i * 0.25f), std::sin(i * 0.25f)));
    Stroke(path, 0.2s);
  }
};

TEST_F(PaintTest, TheSheetGlidesIntoViewAndThenTheFingerDrawsOnIt) {
  Open("Paint");
  EXPECT_EQ(Glide(), 0);
  ClearLog();
  Arc({540, 1100});
  EXPECT_TRUE(Strokes().empty()) << "the pen waits for the sheet to come to rest";
  EXPECT_EQ(Count("sound", "drawing/marker"), 0);
  Wait(2.35s);
  EXPECT_EQ(Glide(), 1);

  ClearLog();
  Arc({540, 1100});
  ASSERT_EQ(Strokes().size(), 1u);
  EXPECT_GE(Strokes()[0]->Get<LineRenderer>()->points.size(), 10u);
  EXPECT_GE(Count("sound", "drawing/marker"), 1);
  EXPECT_EQ(Glide(), 1) << "the sheet stays under the ink";

  // The ink shows over the paper, along the arc and between its samples too.
  const Bitmap picture = Picture();
  const Color ink = Strokes()[0]->Get<LineRenderer>()->color();
  // 0 falls on a sample of the arc; the other three lie between samples, 0.6 between 0.5 and 0.75.
  for (const float a : {0.f, 0.6f, 1.4f, 2.9f}) {
    // The picture is half the size of the touch coordinates: (740, 1100) for angle 0 is read at
    // (370, 550).
    const Vec2 on = (Vec2(540, 1100) + 200.f * Vec2(std::cos(a), std::sin(a))) / 2.f;
    const Rgba8 seen = picture.At(static_cast<int>(on.x), static_cast<int>(on.y));
    EXPECT_NEAR(seen.b, ToRgba8(ink).b, 12) << a;
    EXPECT_NEAR(seen.r, ToRgba8(ink).r, 12) << a;
  }
  Exhibit("sketch_pad_stroke");

  // Each stroke takes the next pen.
  Arc({540, 500});
  ASSERT_EQ(Strokes().size(), 2u);
  EXPECT_NE(Strokes()[1]->Get<LineRenderer>()->color(), ink);
}

}  // namespace
}  // namespace kk::drawing
