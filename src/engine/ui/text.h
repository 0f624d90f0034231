#pragma once

#include <span>
#include <string_view>

#include "engine/ui/text/lettering.h"
#include "engine/ui/widget.h"

namespace kk::ui {

/// Words in a box, in Latin, Cyrillic, Chinese or Japanese. A box without a size hugs its text.
/// Given a width, the text wraps; given a height too, it shrinks until it fits, so it never clips.
/// The calls for its looks are those of `TextOptions`.
///
///   ui::AddText(bar, "Score", "0", 72).Anchor(ui::Top, {0, -40}).Outline(ink).Shadow(shade);
class Text final : public WidgetOf<Text>, public TextOptions<Text> {
 public:
  explicit Text(std::string text = {}, float fontSize = TextStyle().size);

  /// What the text needs at its full font size: its width on unbroken lines, and its height when
  /// wrapped to the box.
  Vec2 preferredSize() const;
  /// What the lines cover, in the node's own space.
  Rect writtenRect() const;

  void Paint(Painter& painter) override;
  void OnResized() override { OnTextChanged(); }

 private:
  friend TextOptions;

  void OnAttach() override { OnTextChanged(); }
  void OnTextChanged();
  Vec2 Room() const;
};

Text& AddText(NodeArg parent, std::string name, std::string text, float fontSize = TextStyle().size);

/// The typefaces that any text may need, as asset paths.
std::span<const std::string_view> FontFiles();

}  // namespace kk::ui
