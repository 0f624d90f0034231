/*
 * Pins how a comma-separated text of indices is parsed, searched and shortened by one entry.
 */
#include "shell/menu/index_list.h"

#include <gtest/gtest.h>

namespace kk::shell::index_list {
namespace {

TEST(IndexList, OnlyWholeNumbersInRangeAreIndices) {
  // A bad entry keeps its place as an empty optional. 13 equals the limit and is already out, and
  // the last empty one is the nothing after the final comma.
  const std::vector<std::optional<int>> expected = {3, 12, {}, {}, {}, {}, {}, 0, {}};
  EXPECT_EQ(Parse("3,12,13,-1,2x,1.5,99999999999999,0,", 13), expected);
}

TEST(IndexList, ComparesWholeEntries) {
  EXPECT_FALSE(Contains("12,21,", 1));
  EXPECT_TRUE(Contains("12,1", 1));
  EXPECT_EQ(Without("12,1,21,", 1), "12,21,");
  EXPECT_EQ(Without("5,12", 5), "12,");
  EXPECT_EQ(Without("1,", 1), "");
}

}  // namespace
}  // namespace kk::shell::index_list
