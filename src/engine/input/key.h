#pragma once

#include <optional>
#include <string_view>

namespace kk {

// clang-format off
enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Back, Backspace, Enter, Space, Left, Right, Up, Down,
};
// clang-format on
inline constexpr int kKeyCount = static_cast<int>(Key::Down) + 1;

/// The key with this name in lower case: "a", "back", "enter".
std::optional<Key> KeyNamed(std::string_view name);

}  // namespace kk
