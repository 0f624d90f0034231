#pragma once

#include <string>
#include <string_view>

namespace kk {

/// The MD5 digest as 32 lower-case hexadecimal digits. It notices accidents, not attackers.
std::string Md5Hex(std::string_view bytes);

}  // namespace kk
