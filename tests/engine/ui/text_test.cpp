/*
 * Checks how text is turned into placed glyphs and how a text box takes its size from them. Most
 * tests call Typeset directly with a style and a room, and express widths through WidthOf, so they
 * do not depend on the measures of a particular font. The last one goes through a Text on the
 * canvas.
 */
#include "engine/ui/text/typesetter.h"
#include "engine/ui/text/utf8.h"
#include "ui_test.h"

namespace kk::ui {
namespace {

using UiText = UiTest;

// A room of zero sets no limit, so this is the width of the text on one line.
float WidthOf(std::string_view text) { return Typeset(text, {}, Vec2(0)).size.x; }

std::vector<int> GlyphsPerLine(const TextBlock& block) {
  std::vector<int> counts;
  for (size_t i = 0; i < block.glyphs.size(); ++i) {
    // Glyphs of a line share one pen height, so a change of it starts a new count. Spaces leave no
    // glyph: "one two" counts six.
    if (i == 0 || block.glyphs[i].pen.y != block.glyphs[i - 1].pen.y) counts.push_back(0);
    ++counts.back();
  }
  return counts;
}

TEST_F(UiText, BreaksLinesWhereReadersExpect) {
  struct Case {
    const char* text;
    const char* asWideAs;
    std::vector<int> lines;
  };
  // A hyphen stays on the line that it ends, and a word wider than the room is split. Chinese may
  // break between characters, but the full stop must not begin a line, so it draws the character
  // before it down: three and four, not four and three.
  const Case cases[] = {
      {"one two three", "one two", {6, 5}},
      {"one   two", "two", {3, 3}},
      {"a\nb c", "a long line", {1, 2}},
      {"tic-tac-toe", "tic-tac-t", {8, 3}},
      {"oooooo", "oooo", {4, 2}},
      {"Новый уровень", "Новый уров", {5, 7}},
      {"关卡设置完成", "关卡设置", {4, 2}},
      {"关卡设置。完成", "关卡设置", {3, 4}},
      {"", "a", {}},
  };
  for (const Case& test : cases) {
    const TextBlock block = Typeset(test.text, {.shrinkToFit = false}, {WidthOf(test.asWideAs), 0});
    EXPECT_EQ(GlyphsPerLine(block), test.lines) << test.text;
  }
}

TEST_F(UiText, KernsAndFindsEveryScript) {
  EXPECT_LT(WidthOf("To"), WidthOf("T") + WidthOf("o") - 2);
  Fonts& fonts = Use<Fonts>();
  // No font has a character for this last code point, so it yields the glyph that stands in for a
  // missing one.
  const Glyph missing = fonts.Find(0x10FFFF, Weight::Bold);
  for (const char32_t code : DecodeUtf8("éñЖё关設レの×…★")) {
    const Glyph glyph = fonts.Find(code, Weight::Bold);
    EXPECT_TRUE(glyph.face != missing.face || glyph.index != missing.index) << static_cast<int>(code);
  }
  EXPECT_EQ(DecodeUtf8("a\x80\xE5\x85z\xF0"), U"a\uFFFD\uFFFDz\uFFFD");
}

TEST_F(UiText, AWideOutlineFillsTheEyesOfALetter) {
  Fonts& fonts = Use<Fonts>();
  const Glyph eight = fonts.Find('8', Weight::Bold);
  const GlyphBitmap bitmap = fonts.Face(eight.face).Rasterize(eight.index, 100, 20);
  for (int y = 3; y < bitmap.height - 3; ++y) {
    ASSERT_EQ(bitmap.coverage[y * bitmap.width + bitmap.width / 2], 255) << "in row " << y;
  }
}

TEST_F(UiText, ShrinksInsteadOfSpillingOrSplittingAWord) {
  const Vec2 room(200, 120);
  const TextBlock word = Typeset("Congratulations", {}, room);
  EXPECT_EQ(word.lineCount, 1);
  // The lower bound matters as well: the word may shrink only as far as the room of 200 demands.
  EXPECT_THAT(word.size.x, testing::AllOf(testing::Gt(180), testing::Le(201)));
  const TextBlock story = Typeset("Pop every bubble on the sheet to get a new one", {}, room);
  EXPECT_LE(story.size.x, 201);
  EXPECT_LE(story.size.y, 130);
  EXPECT_EQ(Typeset("Go", {}, room).fontSize, TextStyle().size);
}

TEST_F(UiText, ABoxWithoutASizeHugsItsTextAndKeepsItsMargin) {
  Text& text = AddText(canvas, "Coins", "5").Anchor(TopRight, {-40, -40});
  const float lineHeight = text.size().y;
  text.SetText("12 345 coins");
  EXPECT_THAT(OnScreen(text), Spans(1040 - WidthOf(text.text()), 1880 - lineHeight, 1040, 1880));

  text.Width(WidthOf("12 345"));
  EXPECT_FLOAT_EQ(text.size().y, 2 * lineHeight);
  // The preferred width is still that of the unbroken text, while the preferred height is that of
  // the two lines it now takes.
  EXPECT_THAT(text.preferredSize(), IsNear(Vec2(WidthOf(text.text()), 2 * lineHeight)));

  // Wider spacing moves the second line down by the extra alone.
  text.LineSpacing(1.5f);
  EXPECT_FLOAT_EQ(text.size().y, 2.5f * lineHeight);
}

}  // namespace
}  // namespace kk::ui
