#pragma once

#include <string>
#include <string_view>

namespace kk::ui {

/// Malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

/// The first `count` characters of `text`.
std::string_view Utf8Prefix(std::string_view text, size_t count);

}  // namespace kk::ui
