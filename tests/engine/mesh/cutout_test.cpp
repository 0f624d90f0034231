#include "engine/mesh/cutout.h"
#include "engine/render/drawing_test.h"

namespace kk {
namespace {

using CutoutTest = DrawingTest;

TEST_F(CutoutTest, ShowsThePictureInsideAConcaveOutlineOnly) {
  // A U whose first corner does not see into its notch, so a plain fan would paint the notch over.
  const Outline u{{0, 0}, {2, 0}, {2, 2}, {1.5f, 2}, {1.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}};
  auto& cutout = root_.With<CutoutRenderer>("fixtures/drawing/quarters", Rect{{0, 0}, {2, 2}}, u);
  Draw();
  EXPECT_THAT(Seen(0.25f, 0.25f), Looks(kRed));
  EXPECT_THAT(Seen(1.75f, 0.25f), Looks(kGreen));
  EXPECT_THAT(Seen(0.25f, 1.5f), Looks(kBlue));
  EXPECT_THAT(Seen(0.8f, 0.9f), Looks(kBlack)) << "the notch";
  EXPECT_THAT(Seen(-0.5f, 0.5f), Looks(kBlack));

  cutout.SetColor(kWhite.WithAlpha(0.5f));
  Draw();
  EXPECT_THAT(Seen(0.25f, 0.25f), Looks(Color{0.5f, 0, 0}));
}

}  // namespace
}  // namespace kk
