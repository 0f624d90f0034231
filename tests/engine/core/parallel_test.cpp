/*
 * Checks that ParallelFor covers a range exactly once and survives errors and nesting.
 */
#include "engine/core/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace kk {
namespace {

TEST(ParallelFor, VisitsEveryIndexOnceBeforeReturning) {
  // Covers an empty range, one below a batch, an exact batch, 15 batches plus 41 left over, and a
  // batch size of zero.
  for (auto [count, batch] : {std::pair{0, 64}, {1, 64}, {64, 64}, {1001, 64}, {500, 0}}) {
    std::vector<int> visits(count);
    for (int pass = 0; pass < 50; ++pass) ParallelFor(count, batch, [&](int i) { ++visits[i]; });
    EXPECT_EQ(visits, std::vector<int>(count, 50)) << count << " in batches of " << batch;
  }
}

TEST(ParallelFor, PassesAnErrorOnAndStillWorksAfterwardsEvenNested) {
  const auto failing = [](int i) {
    if (i % 100 == 99) throw std::runtime_error("bad vertex");
  };
  EXPECT_THROW(ParallelFor(1000, 8, failing), std::runtime_error);

  // Inner bodies may run on several threads, hence the atomic; 20 times 30 gives 600.
  std::atomic<int> calls = 0;
  ParallelFor(20, 1, [&](int) { ParallelFor(30, 4, [&](int) { ++calls; }); });
  EXPECT_EQ(calls, 600);
}

}  // namespace
}  // namespace kk
