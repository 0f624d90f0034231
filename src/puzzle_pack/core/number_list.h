#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kk::puzzle_pack {

/// The games keep their boards and launchers as decimal numbers joined by ",".
inline std::string JoinNumbers(const int* values, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    if (i) text += ',';
    text += std::to_string(values[i]);
  }
  return text;
}

/// Splits at ","; none when a field is not a whole decimal number. An empty text is an empty list.
inline std::optional<std::vector<int>> ParseNumbers(const std::string& text) {
  std::vector<int> values;
  if (text.empty()) return values;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(text.find(',', start), text.size());
    int value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + end;
    const auto [stop, error] = std::from_chars(first, last, value);
    if (first == last || error != std::errc() || stop != last) return std::nullopt;
    values.push_back(value);
    if (end == text.size()) break;
    start = end + 1;
  }
  return values;
}

/// A score as the games show it: plain below 1000, then with thousands grouped: 1,234.
inline std::string GroupedScore(int score) {
  std::string digits = std::to_string(score);
  if (score >= 1000)
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
      digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

}  // namespace kk::puzzle_pack
