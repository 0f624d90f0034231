/*
 * Checks masks by the colours left in the picture: shapes that change, stamps that accumulate,
 * masks cut by other masks, and masks nested by hand in a draw list. A mask takes its shape from
 * what is drawn beneath its node, and Masked keeps another drawing inside or outside that shape.
 * In most tests green or red shows which side of the mask a point is on.
 */
#include "engine/render/mask.h"

#include "engine/render/drawing_test.h"
#include "engine/render/line_renderer.h"

namespace kk {
namespace {

using MaskTest = DrawingTest;

TEST_F(MaskTest, RevealsAndHidesAsItsShapeChanges) {
  Node& stamps = root_.Add("Stamps");
  auto& mask = stamps.With<Mask>();
  AddSquare({}, 10, kGreen).node().With<Masked>(mask, Masking::Inside);
  auto& cover = AddSquare({}, 10, kRed);
  cover.node().With<Masked>(mask, Masking::Outside);
  // Step comes before Draw so that changes to the scene, such as a destroyed stamp, have taken
  // effect when the picture is made.
  const auto expect = [&](Color left, Color right) {
    Step();
    Draw();
    EXPECT_THAT(Seen(-2, 0), Looks(left));
    EXPECT_THAT(Seen(2, 0), Looks(right));
  };
  // A mask without shapes is empty: nothing is inside it, and everything is outside.
  expect(kRed, kRed);
  // Only the shape of the stamp matters; its blue never shows.
  Node& stamp = AddSquare(stamps, {-2, 0, 0}, 1, kBlue).node();
  expect(kGreen, kRed);
  stamp.At(2, 0);
  expect(kRed, kGreen);
  // The stroke covers the left point while the stamp still covers the right one.
  stamps.Add("Stroke").With<LineRenderer>(1.f).points = {{-2, -3, 0}, {-2, 3, 0}};
  expect(kGreen, kGreen);
  stamp.Destroy();
  expect(kGreen, kRed);
  stamps.SetActive(false);
  expect(kRed, kRed);
}

TEST_F(MaskTest, OnlyTheNewStampIsRedrawn) {
  Node& stamps = root_.Add("Stamps");
  AddSquare({}, 10, kRed).node().With<Masked>(stamps.With<Mask>(), Masking::Outside);
  for (int i = 0; i < 300; ++i) AddSquare(stamps, {i * 0.01f, 0, 0}, 1, kWhite);
  Draw();
  Draw();
  // The first draw paints 300 stamps into the mask. The second finds it unchanged and needs only
  // the two triangles of the red square.
  EXPECT_EQ(render::stats().triangles, 2);

  AddSquare(stamps, {1, 0.5f, 0}, 1, kWhite.WithAlpha(0.5f));
  Draw();
  // Only the new stamp, from y = 0 to 1, reaches this point, so half the red is left. The two
  // points below lie under old stamps, which must have been kept.
  EXPECT_THAT(Seen(1, 0.8f), Looks(Color{0.5f, 0, 0}));
  EXPECT_THAT(Seen(1, 0.2f), Looks(kBlack));
  EXPECT_THAT(Seen(3, 0), Looks(kBlack));
}

TEST_F(MaskTest, AMaskCanBeCutByAnother) {
  Node& bites = root_.Add("Bites");
  auto& bitten = bites.With<Mask>();
  Node& food = root_.Add("Food");
  auto& left = food.With<Mask>();
  AddSquare(food, {}, 10, kWhite);
  AddSquare({}, 10, kGreen).node().With<Masked>(left, Masking::Inside);
  // Without a cut, the whole of the food's shape shows the green; a bite then takes its left half away.
  Step();
  Draw();
  EXPECT_THAT(Seen(-2, 0), Looks(kGreen));
  auto& cut = food.With<Masked>(bitten, Masking::Outside);
  // Covers x from -5 to -1, and so the left point but not the right one.
  AddSquare(bites, {-3, 0, 0}, 4, kWhite);
  Step();
  Draw();
  EXPECT_THAT(Seen(-2, 0), Looks(kBlack));
  EXPECT_THAT(Seen(2, 0), Looks(kGreen));
  // Kept only inside the bites instead.
  cut.masking = Masking::Inside;
  Step();
  Draw();
  EXPECT_THAT(Seen(-2, 0), Looks(kGreen));
  EXPECT_THAT(Seen(2, 0), Looks(kBlack));
}

/// Fills the overlay within two nested masks and a clip rectangle, each of which cuts one side.
struct Nest final : Renderer {
  float left = 300;

  Kind kind() const override { return Kind::Overlay; }
  void Draw(DrawList& list) override {
    const auto fill = [&](Rect rect) { list.AddSprite(Sprite::Square(), Mat4(1), rect, kWhite); };
    // Each finished mask becomes the current one before the next begins, so the second is itself
    // cut by the first and the last holds both.
    for (const Rect shape : {Rect{{left, 0}, screen::Size()}, Rect{{0, 0}, {800, 1920}}}) {
      list.BeginMask();
      fill(shape);
      list.state.mask = list.EndMask();
    }
    list.Clip({{0, 0}, {1080, 1200}});
    fill({{0, 0}, screen::Size()});
  }
};

TEST_F(MaskTest, MasksNestAndClip) {
  auto& nest = root_.With<Nest>();
  Draw();
  EXPECT_THAT(Seen(0, 0), Looks(kWhite));
  // At 100 pixels to the unit from a centre of (540, 960), these points fall at x = 240, x = 840
  // and y = 1260. Each is cut by just one of the three limits: 300, 800 and 1200.
  for (const Vec2 cut : {Vec2(-3, 0), Vec2(3, 0), Vec2(0, 3)}) EXPECT_THAT(Seen(cut.x, cut.y), Looks(kBlack));
  nest.left = 100;
  Draw();
  EXPECT_THAT(Seen(-3, 0), Looks(kWhite));
}

}  // namespace
}  // namespace kk
