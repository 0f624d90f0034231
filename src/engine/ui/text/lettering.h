#pragma once

#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/shapes.h"
#include "engine/ui/text/text_style.h"

namespace kk {
class DrawList;
}

namespace kk::ui {

struct TextBlock;

/// A text with its looks, typeset when first needed.
class Lettering {
 public:
  std::string text;
  TextStyle style;
  Color color{1, 1, 1, 1};
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;
  Color shadowColor{0, 0, 0, 0};
  Vec2 shadowOffset{0};

  /// Takes `text` if it differs from the one held, and says whether it did. Out of line, so that the
  /// comparison of a string just built is not inlined into every caller, where GCC 12 misreads it.
  bool Replace(std::string text);
  /// The text as set in `room`, of which an axis of zero is unbounded.
  const TextBlock& Set(Vec2 room) const;
  /// Draws the text as set in `room`, aligned within `rect`.
  void Draw(DrawList& list, const Mat4& toWorld, const Rect& rect, Vec2 room, Color tint) const;

 private:
  struct Cache;
  mutable std::shared_ptr<const Cache> cache_;
};

/// What interface texts and world texts share. `Self` hears of changes through `OnTextChanged`.
template <class Self>
class TextOptions {
 public:
  const std::string& text() const { return lettering_.text; }
  /// UTF-8; '\n' starts a line.
  void SetText(std::string text) {
    if (lettering_.Replace(std::move(text))) static_cast<Self&>(*this).OnTextChanged();
  }
  void SetText(int number) { SetText(std::to_string(number)); }
  Color color() const { return lettering_.color; }
  /// The alpha also fades the outline and the shadow.
  void SetColor(Color color) { lettering_.color = color; }
  float fontSize() const { return lettering_.style.size; }
  float lineSpacing() const { return lettering_.style.lineSpacing; }

  /// White at first.
  Self& Tint(Color color) {
    SetColor(color);
    return static_cast<Self&>(*this);
  }
  /// In pixels; 48 at first.
  Self& FontSize(float size) { return Change(lettering_.style.size, size); }
  /// The lighter weight, for running text. Texts are bold at first.
  Self& Medium() { return Change(lettering_.style.weight, Weight::Medium); }
  /// `Center` at first; `Left`, `TopLeft` and so on.
  Self& Align(Vec2 point) { return Change(lettering_.style.align, point); }
  /// As a multiple of the usual distance.
  Self& LineSpacing(float spacing) { return Change(lettering_.style.lineSpacing, spacing); }
  /// Breaks lines only at '\n'.
  Self& SingleLine() { return Change(lettering_.style.wrap, false); }
  /// Keeps the font size even if the text then spills out of its room.
  Self& Overflow() { return Change(lettering_.style.shrinkToFit, false); }
  Self& Outline(Color color, float width = 4) {
    lettering_.outlineColor = color;
    return Change(lettering_.outlineWidth, width);
  }
  Self& Shadow(Color color, Vec2 offset = {0, -4}) {
    lettering_.shadowColor = color;
    return Change(lettering_.shadowOffset, offset);
  }

 protected:
  template <class T>
  Self& Change(T& setting, T value) {
    setting = std::move(value);
    Self& self = static_cast<Self&>(*this);
    self.OnTextChanged();
    return self;
  }

  Lettering lettering_;
};

}  // namespace kk::ui
