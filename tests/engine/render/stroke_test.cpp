/*
 * Draws lines and trails, or paints strokes on a picture, then checks the result by sampling
 * colours at hand-picked points that lie just inside or just outside the expected shape. In the
 * line tests a changed property is followed by a fresh Draw() before the next look. The painter
 * tests move a node and step frames instead, since the stroke runs between the places a brush has
 * in successive frames. The last two tests paint straight on a PaintCanvas, without a scene, and
 * read its share and pixels.
 */
#include "engine/math/curve.h"
#include "engine/render/drawing_test.h"
#include "engine/render/line_renderer.h"
#include "engine/render/painter.h"

namespace kk {
namespace {

using StrokeTest = DrawingTest;

TEST_F(StrokeTest, ALineHasItsWidthAndRoundEndsAndCorners) {
  auto& line = root_.With<LineRenderer>(2.f, kRed);
  // The doubled origin makes a run of no length, and the last point turns straight back over the
  // run before it; neither may break the outline.
  line.points = {{-3, 0, 0}, {0, 0, 0}, {0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {3, 2, 0}};
  Draw();
  // The half width is 1. The second point lies 0.9 past the end, and the third about 0.85 from the
  // corner at (3, 0), so both need round joins and caps.
  for (const Vec2 on : {Vec2(0, 0.9f), Vec2(-3.9f, 0), Vec2(3.6f, -0.6f), Vec2(3, 4.9f)}) {
    EXPECT_THAT(Seen(on.x, on.y), Looks(kRed)) << fmt::format("{}", on);
  }
  // The last two are about 1.2 from the nearest point of the line, where a square end or a sharp
  // corner would still be red.
  for (const Vec2 off : {Vec2(0, 1.1f), Vec2(-3.85f, 0.85f), Vec2(3.85f, -0.85f)}) {
    EXPECT_THAT(Seen(off.x, off.y), Looks(kBlack)) << fmt::format("{}", off);
  }

  // Without the turn back, the two runs overlap just around the corner. Half red over black gives
  // 0.5; a spot covered twice would give 0.75, so each pixel has to be blended once.
  line.points.pop_back();
  line.SetColor(kRed.WithAlpha(0.5f));
  Draw();
  for (const Vec2 corner : {Vec2(2.5f, 0.6f), Vec2(2.8f, 0.1f), Vec2(3.5f, -0.3f)}) {
    EXPECT_THAT(Seen(corner.x, corner.y), Looks(Color{0.5f, 0, 0})) << fmt::format("{}", corner);
  }

  line.SetColor(kRed);
  // A single point is left at (-3, 0), which still draws as a dot of radius 1; the sample is about
  // 0.85 from it.
  line.points.resize(1);
  Draw();
  EXPECT_THAT(Seen(-2.4f, 0.6f), Looks(kRed));
}

// Four samples of a circle, as a fast finger leaves them: straight runs cut across it, a smooth line
// bows out along it.
TEST_F(StrokeTest, ASmoothLineCurvesThroughItsPoints) {
  auto& line = root_.With<LineRenderer>(0.4f, kRed);
  line.points = {{2, 0, 0}, {0, 2, 0}, {-2, 0, 0}, {0, -2, 0}};
  Draw();
  // The middle of the straight run from (0, 2) to (-2, 0). The next sample is 0.35 further out,
  // beyond the half width of 0.2.
  EXPECT_THAT(Seen(-1, 1), Looks(kRed));
  EXPECT_THAT(Seen(-1.25f, 1.25f), Looks(kBlack));

  line.smooth = true;
  Draw();
  EXPECT_THAT(Seen(-1.25f, 1.25f), Looks(kRed));
  EXPECT_THAT(Seen(-1, 1), Looks(kBlack));
  for (const Vec3& point : line.points) EXPECT_THAT(Seen(point.x, point.y), Looks(kRed));
}

TEST_F(StrokeTest, ASmoothLineRoundsTheCornersOfAFastStrokeAndKeepsToItsPoints) {
  auto& line = root_.With<LineRenderer>(0.2f, kRed);
  line.points = {{-3, 0, 0}, {0, 0, 0}, {0, 3, 0}};
  // Beside the corner, where the bend swings out a little.
  const Vec2 bend{0.2f, 0.45f};
  Draw();
  EXPECT_THAT(Seen(bend.x, bend.y), Looks(kBlack));

  line.smooth = true;
  Draw();
  EXPECT_THAT(Seen(bend.x, bend.y), Looks(kRed));
  for (const Vec2 on : {Vec2(-2.9f, 0), Vec2(0, 0), Vec2(0, 2.9f)}) {
    EXPECT_THAT(Seen(on.x, on.y), Looks(kRed)) << fmt::format("{}", on);
  }
  // The sample is 0.35 above the incoming run, where a curve that overshoots before the turn would
  // pass.
  EXPECT_THAT(Seen(-0.5f, 0.35f), Looks(kBlack)) << "no loop inside the corner";
}

TEST_F(StrokeTest, ATrailFollowsSkipsItsPausesAndFades) {
  auto& trail = root_.With<TrailRenderer>(0.5s, 1.f, kRed);
  for (int x = -4; x <= 4; ++x) {
    // Emission stops at x = 0 alone. The stretch from -1 to 1 has to stay empty rather than be
    // bridged when emission resumes.
    trail.emitting = x != 0;
    root_.At(x, 0);
    Step();
  }
  Draw();
  EXPECT_THAT(Seen(-2.5f, 0), Looks(kRed));
  EXPECT_THAT(Seen(0, 0), Looks(kBlack));
  EXPECT_THAT(Seen(2.5f, 0), Looks(kRed));
  // Longer than the 0.5 s a trail lasts, so all of it has expired; the count shows that nothing is
  // drawn, not even invisible triangles.
  RunFor(0.6s);
  Draw();
  EXPECT_EQ(render::stats().triangles, 0);
}

TEST_F(StrokeTest, APainterCountsWhatItPaintsOfThePicturesShapeUndrawn) {
  auto& surface = root_.Add("Dirt").Scaled(2).With<Paintable>("fixtures/drawing/quarters");
  float reported = 0;
  surface.onShareChanged.Add(root_, [&](float share) { reported = share; });
  Node& sponge = root_.Add("Sponge").At(-3, 0);
  sponge.With<Painter>(surface, Brush{.mode = Brush::Mode::Erase, .radius = 2, .hardness = 1});
  Step();
  // The sweep along y = 0 with radius 2 wipes the lower half of the 4 by 4 surface. That is two of
  // the three opaque quarters, hence a share of 2/3.
  sponge.At(7, 0);
  Step(2);
  EXPECT_NEAR(reported, 2 / 3.f, 0.01f);

  // Lifted, it leaves no streak on its way to the clear quarter, which does not count.
  sponge.SetActive(false);
  sponge.At(-3, 4.5f).SetActive(true);
  Step();
  sponge.SetActive(false);
  // From x = 4.2 the brush reaches back to 2.2, short of the blue quarter that ends at 2. A streak
  // from the previous place would cross that quarter and raise the share.
  sponge.At(4.2f, 4).SetActive(true);
  Step();
  EXPECT_NEAR(surface.paintedShare(), 2 / 3.f, 0.01f);
  Draw();
  EXPECT_THAT(Seen(1, 1), Looks(kBlack));
  EXPECT_THAT(Seen(1, 3), Looks(kBlue));
  // The picture itself keeps its pixels; the erasing went into the surface's own canvas.
  EXPECT_THAT(Sprite("fixtures/drawing/quarters").Sample({0.2f, 0.2f}).a, 1);
}

TEST_F(StrokeTest, ASmoothPainterPaintsTheBendOfAQuickStrokeAndKeepsUpWithTheBrush) {
  const std::vector<Vec3> path{{1, 1, 0}, {3, 1, 0}, {3, 3.5f, 0}};
  // On the curve, just past the bend, and clear of the straight path's brush.
  const Vec3 bend = CatmullRomBetween(path[0], path[1], path[2], {3, 6, 0}, 0.2f);
  // The brush reaches 0.1 to either side of the straight leg at x = 3, so a bend beyond 0.15
  // cannot be painted by the straight stroke.
  ASSERT_GT(bend.x - 3, 0.15f);
  const Vec3 end{3, 3.4f, 0};
  for (const bool smooth : {false, true}) {
    SCOPED_TRACE(smooth);
    auto& surface = root_.Add("Canvas").Scaled(2).With<Paintable>("fixtures/drawing/quarters");
    auto& pen = root_.Add("Pen").At(path[0]).With<Painter>(
        surface, Brush{.mode = Brush::Mode::Replace, .radius = 0.1f, .hardness = 1, .color = kBlue});
    pen.smooth = smooth;
    // The surface spans 0 to 4 on both axes, so dividing by 4 gives the picture's 0 to 1
    // coordinates.
    const auto seen = [&](Vec3 at) { return surface.canvas().sprite().Sample({at.x / 4, at.y / 4}); };
    for (const Vec3 place : path) {
      pen.node().SetPosition(place);
      Step();
      EXPECT_THAT(seen(place), Looks(kBlue)) << "the paint reaches the brush in the frame it gets there";
    }
    pen.node().SetActive(false);
    // Blue at the bend is required when smooth and forbidden when not, so one line checks both
    // passes.
    EXPECT_EQ(ToRgba8(seen(bend)) == ToRgba8(kBlue), smooth);
    EXPECT_THAT(seen(end), Looks(kBlue)) << "painted to the end";
    surface.node().Destroy();
    pen.node().Destroy();
    Step();
  }
}

TEST_F(StrokeTest, BrushModes) {
  const struct {
    Brush brush;
    Color onRed;
    float alphaOnClear;
  } cases[] = {
      {{.mode = Brush::Mode::Coat, .color = kBlue}, kBlue, 0},
      {{.mode = Brush::Mode::Replace, .color = kBlue}, kBlue, 1},
      {{.mode = Brush::Mode::Replace, .texture = "fixtures/drawing/framed"}, kGreen, 1},
  };
  PaintCanvas canvas("fixtures/drawing/quarters");
  for (const auto& [brush, onRed, alphaOnClear] : cases) {
    // The stroke starts in the red quarter and ends in the clear one. Coat leaves the clear
    // pixels' alpha at 0, while Replace makes them opaque.
    canvas.Stroke(brush, {0.3f, 0.3f}, {0.7f, 0.7f}, {4, 4});
    EXPECT_THAT(canvas.sprite().Sample({0.3f, 0.3f}), Looks(onRed));
    EXPECT_EQ(canvas.sprite().Sample({0.7f, 0.7f}).a, alphaOnClear);
    canvas.Fill(brush);
    // Clear pixels do not count, so even a Coat fill, which leaves them clear, reaches a share of
    // exactly 1.
    EXPECT_EQ(canvas.paintedShare(), 1);
    canvas.Reset();
    EXPECT_EQ(canvas.paintedShare(), 0);
  }
}

TEST_F(StrokeTest, ACanvasCountsOnlyWithinTheShapeItIsGiven) {
  // The quarters leave their top right clear; the frame covers all.
  PaintCanvas canvas("fixtures/drawing/framed");
  canvas.CountWithin(Texture("fixtures/drawing/quarters"));
  const Brush brush{.radius = 0.4f, .hardness = 1, .color = kBlue};
  // On a 4 by 4 surface a radius of 0.4 is a tenth of the width. The dab reaches down to 0.65 and
  // stays within the clear quarter, so it adds nothing.
  canvas.Stroke(brush, {0.75f, 0.75f}, {0.8f, 0.8f}, {4, 4});
  EXPECT_EQ(canvas.paintedShare(), 0);
  canvas.Stroke(brush, {0.25f, 0.25f}, {0.3f, 0.3f}, {4, 4});
  EXPECT_GT(canvas.paintedShare(), 0);
  canvas.Fill(brush);
  EXPECT_EQ(canvas.paintedShare(), 1);
}

}  // namespace
}  // namespace kk
