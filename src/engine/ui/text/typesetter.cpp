/*
 * Turns a string into positioned glyphs, shrinking the font until they fit the room. Typeset
 * shapes the text once in ems, which do not depend on the font size, then repeats BreakLines at
 * smaller sizes until the result fits or shrinking ends. Place turns the chosen lines into pens
 * relative to the point that the text is aligned to, which is where drawing must put its origin.
 */
#include "engine/ui/text/typesetter.h"

#include <algorithm>
#include <limits>

#include "engine/ui/text/utf8.h"

namespace kk::ui {
namespace {

// Vertical measures, in ems. The baseline sits where capitals and digits look centred.
constexpr float kLineHeight = 1.2f;
constexpr float kBaseline = 0.95f;
constexpr float kInkHeight = 1.f;

constexpr float kShrinkStep = 0.95f;
// 45 steps of 0.95 end at about a tenth of the size: 48 goes no lower than about 4.8.
constexpr int kMaxShrinkSteps = 45;
constexpr float kSlack = 1.001f;  // A text always fits the size that it was measured at.
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

struct Letter {
  char32_t code;
  Glyph glyph;
  float kerning;  // Against the letter before.
};

// Covers letters from `begin` up to but not including `end`. Blanks at the end and the newline are
// inside that span but not in `width`, which is in ems.
struct Line {
  size_t begin, end;
  float width;
  bool splitsWord;
};

bool IsBlank(char32_t code) { return code == ' ' || code == '\n' || code == U'\u3000'; }

bool IsIdeographic(char32_t code) {
  return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xFF00 && code <= 0xFFEF);
}

bool MayBreakBetween(char32_t before, char32_t after) {
  constexpr std::u32string_view kNeverFirst = U"、。，．！？：；）」』】》ー…ゃゅょっャュョッ,.!?:;)";
  constexpr std::u32string_view kNeverLast = U"（「『【《(";
  // Blanks are settled first: they stay with the line before, so a wrapped line does not start
  // with one.
  if (IsBlank(after)) return false;
  if (IsBlank(before)) return true;
  if (kNeverFirst.find(after) != kNeverFirst.npos) return false;
  if (kNeverLast.find(before) != kNeverLast.npos) return false;
  // A hyphen allows a break before letters but not before digits: "well-known" may split, "3-4"
  // may not.
  return IsIdeographic(before) || IsIdeographic(after) || (before == '-' && after > '9');
}

std::vector<Letter> Shape(std::string_view text, Weight weight) {
  Fonts& fonts = Use<Fonts>();
  std::vector<Letter> letters;
  for (char32_t code : DecodeUtf8(text)) {
    if (code == '\t') code = ' ';
    if (code < ' ' && code != '\n') continue;
    // A newline stays in the list as a letter, with the glyph of a space, so that NextLine can
    // find it.
    const Glyph glyph = fonts.Find(code == '\n' ? ' ' : code, weight);
    const float kerning = letters.empty() ? 0 : fonts.Kerning(letters.back().glyph, glyph);
    letters.push_back({code, glyph, kerning});
  }
  return letters;
}

/// The longest line from `begin` that is at most `maxWidth` wide, not counting blanks at its end.
Line NextLine(const std::vector<Letter>& letters, size_t begin, float maxWidth) {
  Line line{begin, begin, 0, false};
  Line lastBreak = line;
  float pen = 0;
  // The step moves line.end past blanks as well, while line.width stays at the last visible
  // letter.
  for (size_t i = begin; i < letters.size(); line.end = ++i) {
    const Letter& letter = letters[i];
    // The newline is consumed here, so one at the very end of a text adds no empty line.
    if (letter.code == '\n') return {begin, i + 1, line.width, false};
    if (i > begin) {
      // Taken before the current letter is added, so the saved line ends just before it.
      if (MayBreakBetween(letters[i - 1].code, letter.code)) lastBreak = line;
      pen += letter.kerning;
    }
    pen += letter.glyph.advance;
    if (IsBlank(letter.code)) continue;
    // The first letter is accepted even if too wide; otherwise BreakLines would never advance.
    if (pen > maxWidth && i > begin) {
      line.splitsWord = true;
      // If "Play now" overflows at the "w", the break saved after the blank gives "Play". With no
      // break saved, the word is cut and marked as split.
      return lastBreak.end > begin ? lastBreak : line;
    }
    line.width = pen;
  }
  return line;
}

struct Paragraph {
  std::vector<Line> lines;
  float width = 0;
  float leading = 0;  // From the first baseline to the last.
  bool splitsWord = false;
};

Paragraph BreakLines(const std::vector<Letter>& letters, const TextStyle& style, float maxWidth) {
  Paragraph paragraph;
  for (size_t at = 0; at < letters.size(); at = paragraph.lines.back().end) {
    const Line line = NextLine(letters, at, style.wrap ? maxWidth : kUnbounded);
    // Counts the gaps between lines, so three lines at normal spacing give 2.4. An empty text has
    // no lines at all, yet Place still gives it the height of one.
    if (at > 0) paragraph.leading += kLineHeight * style.lineSpacing;
    paragraph.width = std::max(paragraph.width, line.width);
    paragraph.splitsWord |= line.splitsWord;
    paragraph.lines.push_back(line);
  }
  return paragraph;
}

TextBlock Place(const std::vector<Letter>& letters, const Paragraph& paragraph, const TextStyle& style,
                float fontSize) {
  const float height = paragraph.leading + kLineHeight;
  TextBlock block{.glyphs = {},
                  .fontSize = fontSize,
                  .size = Vec2(paragraph.width, height) * fontSize,
                  .lineCount = static_cast<int>(paragraph.lines.size())};
  // One centred line starts at 1.2 * 0.5 - 0.95 = -0.35 em, which is 16.8 below the alignment
  // point at size 48.
  Vec2 pen(0, height * (1 - style.align.y) - kBaseline);
  for (const Line& line : paragraph.lines) {
    pen.x = -line.width * style.align.x;
    for (size_t i = line.begin; i < line.end; ++i) {
      const Letter& letter = letters[i];
      // Kerning against a letter on the previous line does not apply.
      if (i > line.begin) pen.x += letter.kerning;
      if (!IsBlank(letter.code)) block.glyphs.push_back({letter.glyph, pen * fontSize});
      pen.x += letter.glyph.advance;
    }
    pen.y -= kLineHeight * style.lineSpacing;
  }
  return block;
}

}  // namespace

TextBlock Typeset(std::string_view text, const TextStyle& style, Vec2 room) {
  const std::vector<Letter> letters = Shape(text, style.weight);
  const Vec2 limit(room.x > 0 ? room.x * kSlack : kUnbounded, room.y > 0 ? room.y * kSlack : kUnbounded);
  float fontSize = style.size;
  for (int step = 0;; ++step, fontSize *= kShrinkStep) {
    const Vec2 ems = limit / fontSize;
    const Paragraph paragraph = BreakLines(letters, style, ems.x);
    // A split word counts as not fitting, so the text shrinks before it cuts a word. The last line
    // needs its ink height, not a full line height: one line at size 50 fits a room 50 high.
    const bool fits =
        !paragraph.splitsWord && paragraph.width <= ems.x && paragraph.leading + kInkHeight <= ems.y;
    if (fits || !style.shrinkToFit || step == kMaxShrinkSteps) {
      return Place(letters, paragraph, style, fontSize);
    }
  }
}

}  // namespace kk::ui
