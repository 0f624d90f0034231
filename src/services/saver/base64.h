#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kk {

/// The standard alphabet, with padding and no line breaks.
std::string ToBase64(std::string_view bytes);
/// None when `text` is not of that form.
std::optional<std::string> FromBase64(std::string_view text);

}  // namespace kk
