/*
 * Types each line by showing ever longer prefixes of it, waiting after each, and raises the
 * completion event after the last.
 */
#include "shell/behaviours/type_writer.h"

namespace kk::shell {
namespace {

bool ContinuesCharacter(char byte) { return (byte & 0xc0) == 0x80; }

}  // namespace

Routine TypeWriter::PlayText() {
  // The routine belongs to the caller and so may outlive this component.
  const Ref<TypeWriter> self = this;
  for (std::size_t line = 0; self && line < dialogues.size(); ++line) {
    story = dialogues[line];
    txt->SetText("");
    if (story.empty()) continue;

    for (std::size_t length = 1; length <= story.size(); ++length) {
      // Keeps UTF-8 characters whole: "é" has two bytes, so length 1 is skipped. At full length
      // the terminating zero is read, which lets the last character through.
      if (ContinuesCharacter(story[length])) continue;
      txt->SetText(story.substr(0, length));
      co_await Wait(typeWriterSpeed);
      if (!self) co_return;
    }
    if (line + 1 == dialogues.size()) {
      OnTextCompletedEvent();
      co_return;
    }
    co_await Wait(delayAfterTextComplete);
  }
}

}  // namespace kk::shell
