#pragma once

#include <charconv>
#include <random>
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

}  // namespace kk::blocks
