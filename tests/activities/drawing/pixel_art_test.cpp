#include "activities/drawing/pixel_art.h"
#include "engine/render/bitmap.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "support/play_test.h"

namespace kk::drawing {
namespace {

/// The picture, a letter a pixel from the top row down, and which palette button paints each letter.
constexpr std::array<std::string_view, 14> kPicture{
    "BBBRBBB", "BBPPPBB", "BPPYPPB", "BPPPPPB", "BMMMMMB", "MMYMMMM", "BMMMMYB",
    "BCCCCCB", "CCCCYCC", "BCYCCCB", "BTTTTTB", "BTDTDTB", "BBTDTBB", "BBBTBBB",
};
constexpr std::string_view kPaletteLetters = "RPYTDCMGBVWK";

std::string PixelName(int column, int row) { return fmt::format("Pixel {} {}", column + 1, row + 1); }
std::string ColourName(char letter) { return fmt::format("Colour {}", kPaletteLetters.find(letter) + 1); }

class PixelArtTest : public PlayTest {
 protected:
  explicit PixelArtTest(playtest::Options options = {}) : PlayTest(options) {}

  Color ColorOf(const std::string& name) { return Find(name).Get<ui::Image>()->color(); }
  Color SwatchColor(char letter) { return ColorOf(ColourName(letter)); }
  float Glide() { return Find("Panel").Get<ui::ScrollView>()->normalizedPosition().y; }

  /// The squares that the window's edge cuts across.
  int CutSquares() {
    const Rect window = ScreenRectOf(Find("Panel"));
    int cut = 0;
    for (int row = 0; row < std::ssize(kPicture); ++row) {
      const Rect square = ScreenRectOf(Find(PixelName(0, row)));
      const Rect seen = square.Intersection(window);
      if (!seen.IsEmpty() && seen.height() < square.height() - 1) ++cut;
    }
    return cut;
  }
};

TEST_F(PixelArtTest, ThePictureGlidesIntoViewAndIsColouredPixelByPixel) {
  Open("PixelArtSimple");
  EXPECT_EQ(Glide(), 0) << "it opens on the foot of the picture";
  EXPECT_EQ(CutSquares(), 0) << "and shows whole rows";
  Wait(0.45s);
  EXPECT_EQ(Glide(), 0) << "and rests there for half a second";
  Wait(1.05s);
  EXPECT_NEAR(Glide(), 0.5f, 0.03f);
  Wait(1.05s);
  EXPECT_EQ(Glide(), 1) << "at the top 2 s after the wait";
  EXPECT_EQ(CutSquares(), 0);

  // Before any colour is chosen a pixel takes the palette's white, with the plain tap.
  ClearLog();
  Tap(PixelName(3, 0));
  EXPECT_EQ(ColorOf(PixelName(3, 0)), kWhite);
  EXPECT_EQ(Count("sound", "drawing/tap"), 1);
  EXPECT_EQ(Count("sound", "drawing/dab"), 0);

  // A round: every pixel in its own colour, the colour picked once for each run of one letter.
  char picked = 0;
  for (int row = 0; row < std::ssize(kPicture); ++row) {
    for (int column = 0; column < 7; ++column) {
      const char letter = kPicture[row][column];
      if (letter != picked) Tap(ColourName(picked = letter));
      ScrollTo(PixelName(column, row));
      Tap(PixelName(column, row));
    }
  }
  for (int row = 0; row < std::ssize(kPicture); ++row) {
    for (int column = 0; column < 7; ++column) {
      ASSERT_EQ(ColorOf(PixelName(column, row)), SwatchColor(kPicture[row][column]))
          << PixelName(column, row);
    }
  }
  EXPECT_EQ(Count("sound", "drawing/dab"), 7 * 14);
  EXPECT_GT(Count("sound", "drawing/pick"), 15);

  // What shows on the screen is the colour too: the cherry at the top.
  ScrollTo(PixelName(3, 0));
  const Vec2 cherry = Vec2(Find(PixelName(3, 0)).position());  // An overlay places in screen pixels.
  const Rgba8 seen = Picture().At(static_cast<int>(cherry.x / 2), static_cast<int>(cherry.y / 2));
  EXPECT_GT(seen.r, 180);
  EXPECT_LT(seen.g, 110);
  Exhibit("pixel_art_coloured");
}

// On a tall phone the window holds more rows, and still only whole ones.
struct TallPixelArtTest : PixelArtTest {
  TallPixelArtTest() : PixelArtTest({.size = {540, 1200}}) {}
};

TEST_F(TallPixelArtTest, SeesWholeRowsToo) {
  Open("PixelArtSimple");
  EXPECT_EQ(CutSquares(), 0);
  Wait(2.6s);
  EXPECT_EQ(CutSquares(), 0);
}

TEST_F(PixelArtTest, TheChosenColourLastsTheRunButEveryPaletteStartsOnWhite) {
  Open("PixelArtSimple");
  Tap(ColourName('R'));
  EXPECT_EQ(ColorManager::Instance().CurrentColor, SwatchColor('R'));
  Open("PixelArtSimple");
  EXPECT_EQ(ColorManager::Instance().CurrentColor, Color(1, 1, 1, 1));
}

}  // namespace
}  // namespace kk::drawing
