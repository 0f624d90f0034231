#pragma once

#include <algorithm>

namespace kk {

/// Counts a failed load in `retryAttempt` and gives the wait before the next try, in seconds: 2, 4, 8, ...,
/// at most 2 to the power of `maxExponent`.
inline int RetryDelay(int& retryAttempt, int maxExponent) {
  return 1 << std::min(++retryAttempt, maxExponent);
}

}  // namespace kk
