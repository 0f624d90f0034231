#pragma once

#include <algorithm>

namespace kk {

/// Counts failed loads and says how long to wait before the next try: 2, 4, 8, ... seconds.
class Backoff {
 public:
  /// Counts a failure. The result is in seconds, at most 2 to the power of `maxExponent`.
  int Fail(int maxExponent) { return 1 << std::min(++attempts_, maxExponent); }
  void Reset() { attempts_ = 0; }
  int attempts() const { return attempts_; }

 private:
  int attempts_ = 0;
};

}  // namespace kk
