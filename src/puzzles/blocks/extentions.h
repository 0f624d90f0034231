#pragma once

#include <fmt/format.h>
#include <charconv>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kk::blocks {

/// Small helpers the block game shares.
struct Extentions {
  /// Mixes the list in place: each place from the end takes a random one of those before it, or itself.
  /// The game hands in its own seeded generator, so that a game can be played again the same way.
  template <class T, class Random>
  static void Shuffle(std::vector<T>& list, Random& random) {
    for (std::size_t n = list.size(); n > 1;) {
      const std::size_t k = std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
      --n;
      std::swap(list[k], list[n]);
    }
  }

  /// The decimal number the whole text spells, or `defaultResult`.
  static int TryParseInt(std::string_view text, int defaultResult) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return text.empty() || error != std::errc{} || end != text.data() + text.size() ? defaultResult : value;
  }
};

/// A place on a grid, as two small whole numbers.
struct Index {
  std::int16_t x = 0;
  std::int16_t y = 0;

  Index() = default;
  Index(std::int16_t x, std::int16_t y) : x(x), y(y) {}
  /// Each is cut to 16 bits.
  Index(int x, int y) : x(static_cast<std::int16_t>(x)), y(static_cast<std::int16_t>(y)) {}

  int X() const { return x; }
  int Y() const { return y; }
  static Index zero() { return {}; }

  bool operator==(const Index&) const = default;
  Index operator+(Index other) const { return Index(X() + other.X(), Y() + other.Y()); }
  Index operator-(Index other) const { return Index(X() - other.X(), Y() - other.Y()); }
  std::string ToString() const { return fmt::format("Index = ({0}, {1})", x, y); }
};

}  // namespace kk::blocks

template <>
struct std::hash<kk::blocks::Index> {
  std::size_t operator()(const kk::blocks::Index& index) const {
    return std::hash<std::int16_t>()(index.x) + std::hash<std::int16_t>()(index.y);
  }
};
