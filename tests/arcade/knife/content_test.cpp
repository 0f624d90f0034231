/*
 * Checks the generated stages and the boss stages for space on the target. The knives and apples
 * that a layout starts with are compared pair by pair around the circle, and its own knives plus
 * the player's must fit within 360 degrees.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "arcade/knife/content.h"

namespace kk::knife {
namespace {

// Takes the shorter way round, so the result lies between 0 and 180: for 350 and 10 the difference
// is 340, and min(340, 20) gives 20.
float Gap(float a, float b) {
  const float gap = std::fmod(std::fabs(a - b), 360.f);
  return std::min(gap, 360 - gap);
}

/// Every layout must leave room for the player's knives beside the ones it comes with, and keep its apples
/// clear.
void ExpectRoom(const TargetPlan& plan, const std::string& what) {
  for (const LevelVariation& layout : plan.layouts) {
    const auto& knives = layout.KnifeAngles;
    EXPECT_LE((std::ssize(knives) + plan.totalKnife) * kKnifeRoom, 360) << what;
    for (std::size_t i = 0; i < knives.size(); ++i) {
      for (std::size_t j = i + 1; j < knives.size(); ++j)
        EXPECT_GE(Gap(knives[i], knives[j]), kKnifeRoom) << what;
    }
    for (const float apple : layout.AppleAngles) {
      for (const float knife : knives) EXPECT_GE(Gap(apple, knife), kKnifeRoom) << what;
    }
  }
}

TEST(KnifeContent, EveryStageHasATargetWithRoomForItsKnives) {
  const std::vector<TargetPlan> targets = GenerateTargets(50);
  ASSERT_GE(targets.size(), 49u);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    ASSERT_FALSE(targets[i].layouts.empty());
    ExpectRoom(targets[i], "stage " + std::to_string(i + 1));
  }
  for (const BossPlan& boss : BossPlans()) ExpectRoom(boss.target, boss.name);
  EXPECT_GE(Knives().size(), 12u);
}

}  // namespace
}  // namespace kk::knife
