/*
 * Finds a key by its lower-case name, computing letters directly and searching a small table for
 * the rest.
 */
#include "engine/input/key.h"

#include <utility>

namespace kk {

std::optional<Key> KeyNamed(std::string_view name) {
  // Relies on A to Z opening the enum in order: 'c' gives 2, which is Key::C.
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return static_cast<Key>(name[0] - 'a');
  constexpr std::pair<std::string_view, Key> kNames[] = {
      {"back", Key::Back}, {"backspace", Key::Backspace}, {"enter", Key::Enter}, {"space", Key::Space},
      {"left", Key::Left}, {"right", Key::Right},         {"up", Key::Up},       {"down", Key::Down},
  };
  for (const auto& [text, key] : kNames) {
    if (text == name) return key;
  }
  return std::nullopt;
}

}  // namespace kk
