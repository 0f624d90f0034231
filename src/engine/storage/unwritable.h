#pragma once

#include <string_view>

namespace kk::detail {

/// Warns that progress is not being saved, once a run.
void WarnUnwritable(std::string_view reason);

}  // namespace kk::detail
