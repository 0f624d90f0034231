/*
 * Checks angle conversion, rotations between directions and random whole numbers, above all at the
 * inputs where simple formulas break down.
 */
#include "support/engine_test.h"

namespace kk {
namespace {

TEST(Math, EulerAnglesReadBackWithinOneTurn) {
  const std::pair<Vec3, Vec3> cases[] = {
      {{0, 0, -90}, {0, 0, 270}},   {{0, 0, 360}, {0, 0, 0}},   {{-20, 400, 135}, {340, 40, 135}},
      {{180, 0, 0}, {0, 180, 180}}, {{90, 30, 0}, {90, 30, 0}},
  };
  for (const auto& [written, read] : cases) EXPECT_THAT(ToEuler(Euler(written)), IsNear(read, 0.02f));
}

TEST(Math, RotationsBetweenDirectionsSurviveDegenerateInput) {
  // Up and down are the hard cases: looking along the up axis leaves the roll open, and turning up
  // into down leaves the axis open.
  for (const Vec3 to : {kForward, -kForward, kUp, -kUp, Normalized(Vec3(1, 2, 3))}) {
    EXPECT_THAT(LookRotation(to) * kForward, IsNear(to));
    EXPECT_THAT(FromToRotation(kUp, to) * kUp, IsNear(to));
  }
  EXPECT_EQ(LookRotation(Vec3(0)), kNoRotation);
}

TEST(Math, RandomWholeNumbersExcludeTheFarBound) {
  Rng stream(7);
  const auto drawn = [&](int from, int to) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(stream.Range(from, to));
    return seen;
  };
  EXPECT_THAT(drawn(-1, 2), testing::ElementsAre(-1, 0, 1));
  EXPECT_THAT(drawn(3, 3), testing::ElementsAre(3));
  // With the bounds reversed the first is still included and the second is not, which leaves 2 and
  // 1.
  EXPECT_THAT(drawn(2, 0), testing::ElementsAre(1, 2));
}

}  // namespace
}  // namespace kk
