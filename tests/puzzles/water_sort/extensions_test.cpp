/*
 * Checks the helper functions for random draws, lists, dictionaries, numbers and vectors by
 * calling them directly, without a scene. Random results are made certain by the input, as with a
 * list of one, or drawn twenty times and held to the allowed values.
 */
#include <gmock/gmock.h>

#include "puzzles/water_sort/extensions.h"

namespace kk::water_sort {
namespace {

using testing::UnorderedElementsAre;

TEST(WaterSortExtensions, RandomDrawsKeepToTheirSequence) {
  // The draw reports the chosen position through index; a list of one makes it certain to be 0.
  int index = -1;
  EXPECT_EQ(LinqExtensions::GetRandom(std::vector{9}, index), 9);
  EXPECT_EQ(index, 0);
  EXPECT_THROW(LinqExtensions::GetRandom(std::vector<int>{}), std::out_of_range);
  // A draw of several takes distinct elements, so three out of two must throw; three out of three
  // gives them all in some order.
  EXPECT_THROW(LinqExtensions::GetRandom(std::vector{1, 2}, 3), std::logic_error);
  EXPECT_THAT(LinqExtensions::GetRandom(std::vector{1, 2, 3}, 3), UnorderedElementsAre(1, 2, 3));
  EXPECT_EQ(LinqExtensions::GetRandomOrDefault(std::vector<int>{}), 0);
  // With a factor of 0 the elements after the first have no chance of being drawn.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(LinqExtensions::GetRandomWithReduceFactor(std::vector{4, 5, 6}, 0), 4);
}

TEST(WaterSortExtensions, ListsAndDictionaries) {
  std::vector list{1, 2, 3};
  // An index out of range, or an item not found, gives 0 and leaves the list alone.
  EXPECT_EQ(LinqExtensions::GetAndRemove(list, 5), 0);
  EXPECT_EQ(LinqExtensions::GetAndRemove(list, 1), 2);
  EXPECT_EQ(LinqExtensions::GetAndRemoveItem(list, 3), 3);
  EXPECT_EQ(LinqExtensions::GetAndRemoveItem(list, 7), 0);
  EXPECT_EQ(list, std::vector{1});
  std::map<std::string, int> dict;
  LinqExtensions::AddOrUpdate(dict, std::string("a"), 1);
  LinqExtensions::AddOrUpdate(dict, std::string("a"), 2);
  EXPECT_EQ(LinqExtensions::GetOrDefault(dict, std::string("a")), 2);
  EXPECT_EQ(LinqExtensions::GetOrDefault(dict, std::string("b")), 0);
}

TEST(WaterSortExtensions, NumbersAndVectors) {
  EXPECT_EQ(PrimitiveExtensions::FloorTo(1234, 2), 1200);
  // Digits are cut towards zero: -1234 becomes -1200, not -1300.
  EXPECT_EQ(PrimitiveExtensions::FloorTo(-1234, 2), -1200);
  EXPECT_EQ(VectorExtensions::Clamp({2, 5}, 7), 5);
  EXPECT_EQ(VectorExtensions::Clamp({2, 5}, 1), 2);
  EXPECT_EQ(VectorExtensions::Lerb({2, 6}, 2), 6);
  EXPECT_EQ(VectorExtensions::ToXZtoXYZ({1, 2}), Vec3(1, 0, 2));
  for (int i = 0; i < 20; ++i) {
    // The bounds may come in either order; the lower is included and the upper is not, so 5 and 3
    // give 3 or 4.
    const int drawn = VectorExtensions::RandomWithIn(IVec2(5, 3));
    EXPECT_TRUE(drawn == 3 || drawn == 4) << drawn;
  }
  struct Case {
    Vec3 point, nearest;
    float distance;
    bool end;
  };
  const std::vector<Case> cases{
      {{1, 1, 0}, {1, 0, 0}, 1, false},               // above the middle
      {{-1, 1, 0}, {0, 0, 0}, std::sqrt(2.f), true},  // behind the origin
      {{3, 1, 0}, {2, 0, 0}, std::sqrt(2.f), true},   // past the end
  };
  for (const Case& c : cases) {
    float distance = 0;
    bool end = false;
    // Nearest point on the segment from the origin to (2, 0, 0). Outside the segment the answer is
    // an end point, and end is set: (3, 1, 0) gives (2, 0, 0) at the root of 2.
    const Vec3 nearest = VectorExtensions::GetNearestPointToVector({2, 0, 0}, c.point, &distance, &end);
    EXPECT_NEAR(glm::length(nearest - c.nearest), 0, 1e-5f);
    EXPECT_NEAR(distance, c.distance, 1e-5f);
    EXPECT_EQ(end, c.end);
  }
}

}  // namespace
}  // namespace kk::water_sort
