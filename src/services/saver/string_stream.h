#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kk {

/// The bytes of an [MS-NRBF] object stream whose only object is `text`.
std::string WriteStringStream(std::string_view text);

/// The root string of such a stream, as a view into `bytes`; none when it is damaged or holds anything else.
std::optional<std::string_view> ReadStringStream(std::string_view bytes);

}  // namespace kk
