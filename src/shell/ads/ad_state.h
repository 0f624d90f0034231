#pragma once

#include <cstdint>

namespace kk::shell {

/// How often a screen may show an interstitial. The remote configuration can send any other number too.
enum class AdState : std::int32_t { NoAdd = 0, Direct = 1, TwoTap = 2, ThreeTap = 3 };

using SelectionAdState = AdState;
using WaterSortAdState = AdState;
using ConnectAdState = AdState;

}  // namespace kk::shell
