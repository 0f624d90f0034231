#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/text.h"

namespace kk::shell {

/// Types lines of dialogue into a label, one character at a time.
class TypeWriter final : public Component {
 public:
  Ref<ui::Text> txt;
  std::vector<std::string> dialogues;  ///< Lines added while it types are typed too.
  Seconds typeWriterSpeed = 0.125s;    ///< Between characters.
  Seconds delayAfterTextComplete = 1s;
  /// The line being typed.
  std::string story;

  /// Raised after the last character of the last line.
  Event<> TextCompletedEvent;

  /// The caller starts it.
  Routine PlayText();
  void OnTextCompletedEvent() { TextCompletedEvent(); }

 private:
  void OnCreate() override { txt->SetText(""); }
};

}  // namespace kk::shell
