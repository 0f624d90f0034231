/*
 * Checks where boxes end up on screen after anchoring, stretching, reparenting and automatic
 * layout. The tests build nodes under the fixture's overlay canvas, or under one tied to a camera,
 * change them, and compare the rectangles from OnScreen with sums worked out by hand. A Step comes
 * before the check wherever a layout pass, a new screen size or a moved camera has to take effect,
 * while plain anchor changes are read back at once. Coordinates are pixels counted upwards from
 * the bottom left corner.
 */
#include "engine/render/camera.h"
#include "ui_test.h"

namespace kk::ui {
namespace {

using UiLayout = UiTest;

TEST_F(UiLayout, AnchorsHoldInAnyOrderOfCallsAndOnAnyScreen) {
  Box& corner = AddBox(canvas, "Corner").Anchor(TopLeft, {40, -40}).Size(100, 60);
  Box& pivoted = AddBox(canvas, "Pivoted").Size(100, 60).Anchor(Bottom, {0, 300}).Pivot(Center);
  // The margins are left and right: 0 + 10 and 1080 - 30 give 10 to 1050. The late change of pivot
  // must not move any edge.
  Box& bar = AddBox(canvas, "Bar").Anchor(Top).StretchX(10, 30).Height(200).Pivot(TopLeft);
  Box& inBar = AddBox(bar, "In bar").Size(20, 20).Anchor(BottomRight);
  Box& safe = AddBox(AddSafeArea(canvas), "Safe").Stretch(5);
  EXPECT_THAT(OnScreen(corner), Spans(40, 1820, 140, 1880));
  EXPECT_THAT(OnScreen(pivoted), Spans(490, 270, 590, 330));
  EXPECT_THAT(OnScreen(bar), Spans(10, 1720, 1050, 1920));

  // The safe area loses 100 at the top and 50 at the bottom, so with its margin of 5 the safe box
  // runs from 55 to 2295. The corner box hangs on the whole canvas and ignores these insets.
  screen::Fit({1080, 2400}, 100, 50);
  Step();
  EXPECT_THAT(OnScreen(corner), Spans(40, 2300, 140, 2360));
  EXPECT_THAT(OnScreen(pivoted), Spans(490, 270, 590, 330));
  EXPECT_THAT(OnScreen(inBar), Spans(1030, 2200, 1050, 2220));
  EXPECT_THAT(OnScreen(safe), Spans(5, 55, 1075, 2295));
}

TEST_F(UiLayout, TheNodeMayBeMovedAndReparented) {
  Box& tray = AddBox(canvas, "Tray").Size(400, 200).Anchor(BottomLeft);
  Box& piece = AddBox(canvas, "Piece").Size(100, 100).Anchor(TopRight);
  piece.node().Translate({-10, -20, 0});
  EXPECT_THAT(piece.anchoredPosition(), IsNear(Vec2(-10, -20)));

  // Reparenting keeps the place on screen; only the At that follows measures from the tray's top
  // right corner, (400, 200).
  piece.node().SetParent(tray.node());
  EXPECT_THAT(OnScreen(piece), Spans(970, 1800, 1070, 1900));
  piece.At(0, 0);
  EXPECT_THAT(OnScreen(piece), Spans(300, 100, 400, 200));

  // A window made from a template and parented afterwards finds its anchors then.
  Node& window = Spawn({"Window", [](Node& node) {
                          AddBox(node.With<Box>().Stretch(10), "Close").Size(50, 50).Anchor(TopRight);
                        }});
  // With its local pose kept, the window fills the 400 x 200 tray less 10 on each side, so the
  // button's corner lands on (390, 190).
  window.SetParent(tray.node(), Keep::LocalPose);
  EXPECT_THAT(OnScreen(window.child(0)), Spans(340, 140, 390, 190));
}

TEST_F(UiLayout, ACameraCanvasFollowsItsCameraAtAHundredPixelsAUnit) {
  Camera& camera = scene().Add("Camera").At(0, 0, -10).With<Camera>();
  Canvas& canvas3d = AddCameraCanvas(scene(), camera);
  Image& image = AddImage(canvas3d, "Image").Size(100, 100).At(200, 0);
  EXPECT_THAT(image.node().position(), IsNear(Vec3(2, 0, 0)));

  camera.SetPerspective(60).node().At(3, 4, 5).Turned({20, 30, 0});
  Step();
  // The canvas turns along with the camera, so the image stays 200 to the right of the middle: 540
  // + 200 - 50 = 690.
  EXPECT_THAT(OnScreen(image), Spans(690, 910, 790, 1010));
  EXPECT_EQ(NodeAt({785, 1005}), &image.node());
  EXPECT_THAT(ScreenToWorld(image, {740, 960}), IsNear(image.node().position()));

  // Handed to another camera, it follows that one.
  Camera& other = scene().Add("Other").At(50, 0, -10).With<Camera>();
  canvas3d.SetCamera(other);
  Step();
  EXPECT_THAT(image.node().position(), IsNear(Vec3(52, 0, 0)));
  EXPECT_EQ(canvas3d.camera(), &other);
}

TEST_F(UiLayout, ASizeDeltaAddsToTheSpanOfTheAnchors) {
  Box& fixed = AddBox(canvas, "Fixed").Anchor(Bottom);
  fixed.SetSizeDelta({120, 80});
  Box& stretched = AddBox(canvas, "Stretched").Stretch(0);
  // Opposite anchors span the whole canvas, so the width is 1080 - 100 = 980, with 50 taken from
  // each side. For the box above, whose anchors coincide, the delta is the size itself.
  stretched.SetSizeDelta({-100, -200});
  EXPECT_THAT(OnScreen(fixed), Spans(480, 0, 600, 80));
  EXPECT_THAT(OnScreen(stretched), Spans(50, 100, 1030, 1820));
  screen::Fit({1080, 2400});
  Step();
  EXPECT_THAT(OnScreen(stretched), Spans(50, 100, 1030, 2300));
  EXPECT_THAT(stretched.sizeDelta(), IsNear(Vec2(-100, -200)));
}

TEST_F(UiLayout, NestedLayoutsFitTheirChildrenAndSkipHiddenOnes) {
  Column& column = AddColumn(canvas, "Column", 10).Padding(20).Align(Left).Anchor(TopLeft);
  Row& row = AddRow(column, "Row", 5);
  Box& first = AddBox(row, "First").Size(100, 50);
  Box& second = AddBox(row, "Second").Size(200, 80).Pivot(BottomLeft);
  Box& last = AddBox(column, "Last").Size(60, 30);
  AddBox(column, "Badge").Size(500, 500).With<IgnoreLayout>();
  Box& backdrop = AddPanel(column, "Backdrop");
  Step();
  // The row is 100 + 5 + 200 = 305 wide and 80 high. That makes the column 305 + 2 * 20 = 345 wide
  // and 20 + 80 + 10 + 30 + 20 = 160 high; the badge and the stretched backdrop add nothing.
  EXPECT_THAT(OnScreen(column), Spans(0, 1760, 345, 1920));
  EXPECT_THAT(OnScreen(first), Spans(20, 1835, 120, 1885));
  EXPECT_THAT(OnScreen(second), Spans(125, 1820, 325, 1900));

  second.Hidden();
  last.node().MoveToFirst();
  Step();
  // The hidden box takes its gap along: 20 + 100 + 20 = 140 wide, and 20 + 30 + 10 + 50 + 20 = 130
  // high.
  EXPECT_THAT(OnScreen(column), Spans(0, 1790, 140, 1920));
  EXPECT_THAT(OnScreen(first), Spans(20, 1810, 120, 1860));

  Image& rule = AddColor(column, "Rule", kWhite).Height(4);
  Step(3);
  // Stretched in width only, the rule still gets a place in the column, 10 below the row, but it
  // spans the full 140 and not just the part inside the padding.
  EXPECT_THAT(OnScreen(rule), Spans(0, 1796, 140, 1800));
  EXPECT_THAT(OnScreen(backdrop), Spans(0, 1776, 140, 1920));

  first.node().Translate({7, 0, 0});
  Step();
  EXPECT_THAT(OnScreen(first), Spans(27, 1810, 127, 1860)) << "a layout at rest leaves tweens alone";
}

// Each change is made twice, to a column that has been through three undisturbed frames and to a
// new one before its first pass. Equal rectangles show that nothing remembered from earlier passes
// alters the result.
TEST_F(UiLayout, ALayoutLongAtRestMeetsEachKindOfChangeAsAFreshOneWould) {
  const struct {
    const char* name;
    std::function<void(Column&)> change;
  } cases[] = {
      {"a child resized",
       [](Column& c) {
         Box::Of(c.node().child(1)).SetSize({90, 120});
       }},
      {"a child hidden", [](Column& c) { c.node().child(0).SetActive(false); }},
      {"a child shown", [](Column& c) { c.node().child(3).SetActive(true); }},
      {"a child added", [](Column& c) { AddBox(c, "New").Size(30, 30); }},
      {"a child destroyed", [](Column& c) { c.node().child(1).DestroyNow(); }},
      {"a child moved up", [](Column& c) { c.node().child(2).MoveToFirst(); }},
      {"a child that stretches",
       [](Column& c) {
         Box::Of(c.node().child(2)).SetAnchors({0, 0.5f}, {1, 0.5f});
       }},
      {"a child that opts out", [](Column& c) { c.node().child(0).With<IgnoreLayout>(); }},
      {"the padding", [](Column& c) { c.Padding(35); }},
      {"its own width", [](Column& c) { c.Width(500); }},
      {"the parent's size",
       [](Column& c) {
         Box::Of(*c.node().parent()).SetSize({700, 900});
       }},
  };
  // The changes above pick children by index: 0 to 2 are the squares of 50, 70 and 40, and 3 is
  // the hidden one.
  const auto build = [this](const char* name) -> Column& {
    Box& frame = AddBox(canvas, name).Size(600, 800);
    Column& column = AddColumn(frame, "Column", 10).Padding(20).Align(Left).Height(700).StretchX();
    for (const float side : {50.f, 70.f, 40.f}) AddBox(column, "Child").Size(side, side);
    AddBox(column, "Hidden").Size(80, 20).Hidden();
    return column;
  };
  // Of the column and of the children that it places: where a child is left alone, history decides.
  const auto places = [](Column& column) {
    std::vector<Rect> all{OnScreen(column)};
    for (const Node& child : column.node().children()) {
      const bool placed =
          child.activeSelf() && !child.Get<IgnoreLayout>() && !glm::any(child.Get<Box>()->stretched());
      if (placed) all.push_back(ScreenRect(child).value());
    }
    return all;
  };
  for (const auto& [name, change] : cases) {
    Column& rested = build("Rested");
    Step(3);
    change(rested);
    Step(2);
    const std::vector<Rect> afterRest = places(rested);
    rested.node().parent()->DestroyNow();
    // This one sees the change before its first pass.
    Column& fresh = build("Fresh");
    change(fresh);
    Step(2);
    EXPECT_EQ(afterRest, places(fresh)) << name;
    fresh.node().parent()->DestroyNow();
  }
}

TEST_F(UiLayout, AGridWrapsAtItsWidthAndGrowsDownwards) {
  Grid& grid = AddGrid(canvas, "Grid", {100, 50}).Spacing(10).Width(340).Anchor(TopLeft);
  for (int i = 0; i < 7; ++i) AddBox(grid, "Cell");
  Step();
  // Three cells with two gaps take 320 of the 340, and a fourth would need 430. The spare 20 is
  // shared by both sides, so the first column starts at 10. Seven cells make three rows: 3 * 50 +
  // 2 * 10 = 170.
  EXPECT_THAT(OnScreen(grid), Spans(0, 1750, 340, 1920));
  EXPECT_THAT(OnScreen(grid.node().child(5)), Spans(230, 1810, 330, 1860));
  EXPECT_THAT(OnScreen(grid.node().child(6)), Spans(10, 1750, 110, 1800));
}

}  // namespace
}  // namespace kk::ui
