#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace kk {

/// None unless all of the text is one finite number that fits a T.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace kk
