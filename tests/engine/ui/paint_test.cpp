/*
 * Checks what the interface paints, and that touches agree with it. RedAt renders the scene and
 * reads the red channel at chosen points, while Painted only collects the canvas's quads, which is
 * enough for counts and outlines. The tests use red or shades of it, so that one number tells
 * which layer or part is visible at a point. Those on culling draw the same canvas with and
 * without it and compare both the quads and the nodes that a raycast hits.
 */
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render.h"
#include "engine/ui/debug_label.h"
#include "ui_test.h"

namespace kk::ui {
namespace {

constexpr Color kRed{1, 0, 0, 1};

class UiPaint : public UiTest {
 protected:
  /// How red the picture is at offsets from the middle of the screen.
  static std::vector<float> RedAt(const std::vector<Vec2>& offsets) {
    const Bitmap picture = render::Capture(270, 480);
    std::vector<float> reds;
    for (const Vec2 offset : offsets) {
      // The capture is a quarter of the screen's width and height, so a point is passed on as a
      // fraction of the screen and not in pixels.
      const Vec2 uv = (kMiddle + offset) / screen::Size();
      reds.push_back(ToColor(picture.Sample(uv.x, uv.y)).r);
    }
    return reds;
  }

  /// What the canvas would draw: the number of quads, and the screen rectangle around them.
  std::pair<size_t, Rect> Painted() {
    DrawList list;
    list.Reset(View::Overlay());
    canvas.Draw(list);
    // Starts inside out, its minimum at the far corner of the screen, so that the first vertex
    // sets both ends. If nothing is painted, it stays that way.
    Rect around{screen::Size(), Vec2(0)};
    for (const Vertex& vertex : list.vertices()) around = around.Including(Vec2(vertex.position));
    return {list.vertices().size() / 4, around};
  }

  Camera& camera = scene().Add("Camera").At(0, 0, -10).With<Camera>();
};

TEST_F(UiPaint, FillsClipsAndMasksShowTheRightQuarters) {
  struct Case {
    const char* name;
    std::function<void(Box& frame, Image& image)> change;
    std::vector<float> red;  // Clockwise from the top right corner.
  };
  // The samples lie 20 inside the corners of a 400 wide square. The round fills start at the top:
  // 0.7 of a turn is 252 degrees, past the corners at 45, 135 and 225 but short of the one at 315.
  // The gradient at 180 above the middle is (180 + 200) / 400 = 0.95. The disc, moved by (50, 50),
  // has its centre 184 from the top right sample, inside its radius of 200, and 264 or more from
  // the others.
  const Case cases[] = {
      {"bar", [](Box&, Image& i) { i.Filled(Fill::FromLeft, 0.5f); }, {0, 0, 1, 1}},
      {"bar from the top", [](Box&, Image& i) { i.Filled(Fill::FromTop, 0.3f); }, {1, 0, 0, 1}},
      {"clockwise", [](Box&, Image& i) { i.Filled(Fill::Clockwise, 0.7f); }, {1, 1, 1, 0}},
      {"the other way", [](Box&, Image& i) { i.Filled(Fill::CounterClockwise, 0.2f); }, {0, 0, 0, 1}},
      {"gradient", [](Box&, Image& i) { i.Gradient(kWhite, kBlack); }, {0.95f, 0.05f, 0.05f, 0.95f}},
      {"group", [](Box& f, Image&) { f.With<Group>(0.5f); }, {0.5f, 0.5f, 0.5f, 0.5f}},
      {"clip", [](Box& f, Image&) { f.At(200, 200).With<Clip>(); }, {1, 0, 0, 0}},
      {"mask", [](Box& f, Image&) { f.At(50, 50).With<Mask>(Sprite::Disc()); }, {1, 0, 0, 0}},
      {"inner canvas",
       [](Box& f, Image& i) {
         i.With<Canvas>(1);
         AddColor(f, "Cover", kBlack);
       },
       {1, 1, 1, 1}},
  };
  for (const Case& test : cases) {
    Box& frame = AddBox(canvas, "Frame").Size(400, 400);
    Image& image = AddColor(frame, "Image", kRed);
    test.change(frame, image);
    // Some changes move the frame and the image with it. This brings the image alone back under
    // the samples, so only the clip or mask stays shifted.
    image.node().SetPosition(kMiddle);
    EXPECT_THAT(RedAt({{180, 180}, {180, -180}, {-180, -180}, {-180, 180}}),
                testing::Pointwise(testing::FloatNear(0.03f), test.red))
        << test.name;
    frame.node().DestroyNow();
  }
}

TEST_F(UiPaint, TheCanvasThatShowsOnTopIsTheOneTouched) {
  camera.SetPerspective(50).node().Turned({30, 40, 0});
  Image& high = AddColor(AddCameraCanvas(scene(), camera, "High", 5), "High", {0.2f, 0, 0}).Size(600, 600);
  Image& low = AddColor(AddCameraCanvas(scene(), camera, "Low", 1), "Low", {0.6f, 0, 0});
  Image& overlay = AddColor(canvas, "Overlay", kRed).Size(200, 200);
  // The points lie on the overlay, which reaches 100 from the middle, then on the high canvas's
  // image, which reaches 300, then on the low one alone. The high canvas was made first, so its
  // order puts it above the low one.
  EXPECT_THAT(RedAt({{0, 0}, {280, 280}, {520, 940}}),
              testing::Pointwise(testing::FloatNear(0.01f), {1.f, 0.2f, 0.6f}));
  EXPECT_THAT(Raycast(kMiddle), testing::ElementsAre(&overlay.node(), &high.node(), &low.node()));
}

TEST_F(UiPaint, APressSquashesThePictureAndNotTheNode) {
  Button& button = AddButton(canvas, "Button", Sprite::Square()).Size(200, 200).Scale(2);
  Down(kMiddle);
  Step(20);
  EXPECT_NEAR(Painted().second.width(), 400 * button.pressedScale, 0.1f);
  // The node keeps its full 200 * 2 = 400 during the press, so the area that takes the touch does
  // not shrink under the finger.
  EXPECT_THAT(OnScreen(button), Spans(340, 760, 740, 1160));
  Up();
  RunFor(1.1s);
  EXPECT_THAT(Painted().second, Spans(340, 760, 740, 1160));
}

TEST_F(UiPaint, AListPaintsOnlyWhatIsInItsWindow) {
  ScrollView& list = AddScrollView(canvas, "List").Size(400, 500);
  Column& column = list.content().With<Column>();
  for (int i = 0; i < 130; ++i) AddText(AddImage(column, "Tile").Size(200, 200), "Label", "A");
  Step();
  // A window of 500 shows two and a half tiles of 200, so three are painted, each with one quad
  // for the image and one for its letter.
  EXPECT_EQ(Painted().first, 6);
}

/// Counts the frames in which its node was painted.
class PaintProbe final : public WidgetOf<PaintProbe> {
 public:
  int painted = 0;
  void Paint(Painter&) override { ++painted; }
};

TEST_F(UiPaint, ACulledListShowsAndTouchesTheSameWhileSkippingWhatIsOutOfView) {
  ScrollView& list = AddScrollView(canvas, "List").Size(600, 700);
  Grid& grid = list.content().With<Grid>(Vec2(180, 200), 3).Spacing(10, 20);
  std::vector<PaintProbe*> probes;
  for (int i = 0; i < 90; ++i) {
    Button& tile = AddButton(grid, "Tile", Sprite::Square());
    AddImage(tile, "Badge", Sprite::Disc()).Size(60, 60).Anchor(TopRight, {20, 20}).Touchable(true);
    AddText(tile, "Label", "A").Anchor(Bottom);
    probes.push_back(&tile.With<PaintProbe>());
    // Some reach far out of their place in the grid.
    if (i % 7 == 3) tile.node().Turned({0, 0, 45}).Scaled(1.8f);
    // Without a turn, this makes a tile reach 200 above and below its centre and not 100, and the
    // negative scale swaps its top and bottom.
    if (i % 11 == 5) tile.node().Scaled({2.5f, -2, 1});
  }
  Cull& cull = list.content().With<Cull>(20);
  Step();

  const auto picture = [&] {
    DrawList drawn;
    drawn.Reset(View::Overlay());
    canvas.Draw(drawn);
    std::vector<std::tuple<Vec3, Vec2, Rgba8>> quads;
    for (const Vertex& v : drawn.vertices()) quads.emplace_back(v.position, v.uv, v.color);
    std::vector<std::vector<Node*>> hits;
    // The grid of points goes a little beyond the window, which spans (240, 610) to (840, 1310),
    // so touches just outside its edges are compared too.
    for (float x = 230; x <= 850; x += 41) {
      for (float y = 590; y <= 1330; y += 43) hits.push_back(Raycast({x, y}));
    }
    return std::pair(quads, hits);
  };
  // Goes from just past the bottom end, at -0.05, up to the top at 1.
  for (int step = -1; step <= 20; ++step) {
    const float position = static_cast<float>(step) / 20;
    list.SetNormalizedPosition({0, position});
    Step();
    cull.SetEnabled(false);
    const auto whole = picture();
    cull.SetEnabled(true);
    // Cleared after the unculled drawing, which would otherwise be counted as well. Each picture
    // draws the canvas once, so a tile that was not skipped ends at 1.
    for (PaintProbe* probe : probes) probe->painted = 0;
    EXPECT_TRUE(picture() == whole) << "at " << position;
    // About four rows show, and a row more at either edge may be asked about, with the few that reach in.
    EXPECT_LE(std::ranges::count(probes, 1, &PaintProbe::painted), 6 * 3 + 4) << "at " << position;
  }

  // The last tile, moved by hand to where the first is in view, with nothing else changed, shows there.
  list.SetNormalizedPosition({0, 1});
  Step();
  // Draws once with culling before the tile moves, so that anything kept from this drawing is out
  // of date afterwards. No Step follows the move either.
  picture();
  Node& last = probes.back()->node();
  last.SetLocalPosition(probes.front()->node().localPosition() + Vec3(40, -40, 0));
  for (PaintProbe* probe : probes) probe->painted = 0;
  const auto culled = picture();
  EXPECT_EQ(probes.front()->painted, 1);
  EXPECT_EQ(probes.back()->painted, 1);
  cull.SetEnabled(false);
  EXPECT_TRUE(picture() == culled);
}

TEST_F(UiPaint, TextStaysRightWhenTheGlyphPagesFillUp) {
  Text& text = AddText(canvas, "Text", "I", 380).Tint(kRed);
  const auto stroke = testing::ElementsAre(0, 1, 0);
  EXPECT_THAT(RedAt({{-60, 0}, {0, 0}, {60, 0}}), stroke);
  // Five large letters in nineteen outline widths need many different glyph bitmaps. Painted is
  // called for its side effect, as drawing is what asks for them.
  for (int width = 1; width < 20; ++width) {
    text.Overflow().Outline(kWhite, static_cast<float>(width)).SetText("WMQO@");
    Painted();
  }
  text.Outline(kClear).SetText("I");
  EXPECT_THAT(RedAt({{-60, 0}, {0, 0}, {60, 0}}), stroke);
}

TEST_F(UiPaint, ADebugLabelLastsOneFrame) {
  DebugLabel(Rect::FromCenter(kMiddle, Vec2(400)), "I", 380, kRed, Center);
  EXPECT_EQ(RedAt({{0, 0}})[0], 1);
  Step();
  EXPECT_EQ(RedAt({{0, 0}})[0], 0);
}

}  // namespace
}  // namespace kk::ui
