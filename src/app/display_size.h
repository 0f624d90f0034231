#pragma once

#include <string_view>

#include "engine/math/vector.h"

namespace kk {

/// Reads a size such as "540x960". Throws std::invalid_argument unless both sides are sensible.
IVec2 ParseDisplaySize(std::string_view text);

}  // namespace kk
