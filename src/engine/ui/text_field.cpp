/*
 * Turns the bytes typed each frame into edits of one line of text. OnFrame edits a copy and hands
 * it to SetText, which trims it to the limit, stores it, shows it and raises onChanged. SetEditing
 * starts and ends a session together with the keyboard: a click starts one, and enter or losing
 * the selection ends it.
 */
#include "engine/ui/text_field.h"

#include <cmath>

#include "engine/core/timing.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text/utf8.h"

namespace kk::ui {
namespace {

constexpr Vec2 kDefaultSize{720, 130};
constexpr Insets kTextMargin{36, 12};
constexpr Color kInk{0.2f, 0.2f, 0.27f, 1};
constexpr float kPlaceholderAlpha = 0.55f;
constexpr float kCaretWidth = 4;

}  // namespace

void TextField::SetText(std::string_view text) {
  text = Utf8Prefix(text, limit_);
  if (text == text_) return;
  // Limit passes text_ itself, so text may be a view of the string being replaced; the copy is
  // made before the assignment.
  text_ = std::string(text);
  Show();
  onChanged(text_);
}

TextField& TextField::Placeholder(std::string text) {
  placeholder_ = std::move(text);
  Show();
  return *this;
}

TextField& TextField::Limit(size_t characters) {
  limit_ = characters;
  SetText(text_);
  return *this;
}

void TextField::Show() {
  Color color = label().color();
  // Goes by the text alone, so an empty field being edited shows no placeholder but has a faint
  // caret, which takes this colour.
  color.a = text_.empty() ? kPlaceholderAlpha : 1;
  label().Tint(color).SetText(text_.empty() && !editing_ ? placeholder_ : text_);
}

void TextField::SetEditing(bool editing) {
  if (editing == editing_) return;
  editing_ = editing;
  device::ShowKeyboard(editing);
  Show();
  if (!editing) onEndEdit(text_);
}

void TextField::OnPointerClick(const PointerEvent&) { SetEditing(usable()); }

void TextField::OnFrame() {
  if (Selected() != &node()) SetEditing(false);
  if (!editing_) return;
  std::string text = text_;
  for (const char byte : input::TypedText()) {
    if (byte == '\n') {
      SetText(text);
      return SetEditing(false);
    }
    if (byte != '\b') {
      text += byte;
    } else if (!text.empty()) {
      // Cuts a character, not a byte: "aé" is three bytes but two characters, and a prefix of one
      // leaves "a". The check for empty text keeps the count from wrapping below zero.
      text.resize(Utf8Prefix(text, DecodeUtf8(text).size() - 1).size());
    }
  }
  SetText(text);
}

void TextField::OnDisable() {
  Control::OnDisable();
  // Raises no onEndEdit, unlike SetEditing.
  if (std::exchange(editing_, false)) device::ShowKeyboard(false);
}

void TextField::Paint(Painter& painter) {
  if (!editing_ || std::fmod(timing::Now(Clock::Real), 1.0) > 0.5) return;
  const Text& line = label();
  const Rect written = line.writtenRect();
  // The centre lies 4 past the text and the width is 4, so the caret spans from 2 to 6 beyond its
  // end.
  const Rect caret =
      Rect::FromCenter({written.max.x + kCaretWidth, written.center().y}, {kCaretWidth, line.fontSize()});
  painter.list.AddSprite(Sprite::Square(), painter.ToWorld(line.box()), caret, line.color() * painter.tint);
}

TextField& AddTextField(NodeArg parent, std::string name, Sprite background) {
  Image& image = AddImage(parent, std::move(name), std::move(background)).Size(kDefaultSize);
  AddText(image, "Text", "").Stretch(kTextMargin).Align(Left).SingleLine().Medium().Tint(kInk);
  return image.With<TextField>();
}

}  // namespace kk::ui
