/*
 * Times one piece of work on a clock that never runs backwards, and picks percentiles from the
 * samples.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace kk::bench {

template <class Work>
double Milliseconds(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Zero if there are no samples.
inline double Percentile(std::vector<double> samples, std::size_t percent) {
  std::ranges::sort(samples);
  // Rounds the index down: of four samples, percent 50 gives 3 * 50 / 100 = 1, the second
  // smallest.
  return samples.empty() ? 0 : samples[(samples.size() - 1) * percent / 100];
}

}  // namespace kk::bench
