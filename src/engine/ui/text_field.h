#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/control.h"

namespace kk::ui {

/// One line that the player types into after tapping it. `label()` is the text that shows it.
class TextField final : public WidgetOf<TextField, Control> {
 public:
  /// Raised by every change, also from code.
  Event<const std::string&> onChanged;
  /// Raised by enter, or by a touch somewhere else.
  Event<const std::string&> onEndEdit;

  TextField() { pressedScale = 1; }

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);

  /// What shows, faintly, while the field is empty.
  TextField& Placeholder(std::string text);
  /// The most characters that it takes.
  TextField& Limit(size_t characters);

  void Paint(Painter& painter) override;

 private:
  void OnPointerClick(const PointerEvent& event) override;
  void OnFrame() override;
  void OnDisable() override;
  void SetEditing(bool editing);
  void Show();

  std::string text_;
  std::string placeholder_;
  size_t limit_ = std::string::npos;
  bool editing_ = false;
};

TextField& AddTextField(NodeArg parent, std::string name, Sprite background = {});

}  // namespace kk::ui
