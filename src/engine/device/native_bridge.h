#pragma once

#include <string_view>

namespace kk::device {

/// Whether another app is installed, as far as the bridge can tell.
bool IsAppInstalled(std::string_view appId);

}  // namespace kk::device
