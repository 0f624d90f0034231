/*
 * Fits a text and its box to each other. A change of text, style or box size leads to
 * OnTextChanged, which suggests a size to a box that lacks one, and Paint hands the same Room to
 * the lettering, so that measuring and drawing share one cached layout.
 */
#include "engine/ui/text.h"

#include "engine/ui/text/detail/fonts.h"
#include "engine/ui/text/typesetter.h"

namespace kk::ui {
namespace {

constexpr float kWidestLine = 1000;  // Where a text without a width wraps, to stay on the screen.

}  // namespace

Text::Text(std::string text, float fontSize) {
  lettering_.text = std::move(text);
  lettering_.style.size = fontSize;
}

Vec2 Text::Room() const {
  const Vec2 given = box().givenSize();
  if (given.x > 0 || !lettering_.style.shrinkToFit) return given;
  return {kWidestLine, given.y};
}

void Text::OnTextChanged() {
  const Vec2 given = box().givenSize();
  // One missing axis is enough: a box with a width but no height still gets its height from the
  // wrapped text.
  if (given.x <= 0 || given.y <= 0) box().SuggestSize(lettering_.Set(Room()).size);
}

Vec2 Text::preferredSize() const {
  TextStyle style = lettering_.style;
  style.shrinkToFit = false;
  return {Typeset(text(), style, Vec2(0)).size.x, Typeset(text(), style, {Room().x, 0}).size.y};
}

Rect Text::writtenRect() const {
  const Rect rect = box().rect();
  const Vec2 written = lettering_.Set(Room()).size;
  // Alignment shares out the spare space: a text 200 wide, centred in 600, starts 200 from the
  // left.
  return RectAt(rect.min + (rect.size() - written) * lettering_.style.align, written);
}

void Text::Paint(Painter& painter) {
  // A text that may overflow is not culled by its box, as its glyphs can be visible while the box
  // is not.
  if (lettering_.style.shrinkToFit && !painter.MayShow(box())) return;
  lettering_.Draw(painter.list, painter.ToWorld(box()), box().rect(), Room(), painter.tint);
}

Text& AddText(NodeArg parent, std::string name, std::string text, float fontSize) {
  return AddBox(parent, std::move(name)).With<Text>(std::move(text), fontSize);
}

std::span<const std::string_view> FontFiles() { return Fonts::kFiles; }

}  // namespace kk::ui
