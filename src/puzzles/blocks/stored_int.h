#pragma once

#include <string_view>

namespace kk::blocks {

/// A stored int, or the fallback with a log line when what is stored is not one or is out of range.
int StoredInt(std::string_view key, int fallback, int low, int high);

}  // namespace kk::blocks
