#include <gtest/gtest.h>

#include "arcade/dalgona/shapes.h"

namespace kk::dalgona {
namespace {

float DistanceToSegment(Vec2 point, Vec2 a, Vec2 b) {
  const Vec2 along = b - a;
  const float t = std::clamp(glm::dot(point - a, along) / glm::dot(along, along), 0.f, 1.f);
  return glm::distance(point, a + along * t);
}

// A weak spot close by a stamped line cracks under a hand that keeps to the line: the candy would be carved
// by luck. Every spot leaves the needle's point room to pass, and lies in the sugar.
TEST(CandyShapesTest, WeakSpotsStandClearOfEveryStampedLine) {
  constexpr float kRoomToPass = 0.35f;
  for (const CandyShape& shape : CandyShapes()) {
    for (const Zone& zone : shape.crackZones) {
      EXPECT_LT(glm::length(zone.at) + zone.radius, kCandyRadius) << shape.name;
      float nearest = kCandyRadius;
      for (const std::vector<Vec2>& side : shape.sides) {
        for (size_t i = 1; i < side.size(); ++i)
          nearest = std::min(nearest, DistanceToSegment(zone.at, side[i - 1], side[i]));
      }
      EXPECT_GE(nearest - zone.radius - kTipRadius, kRoomToPass)
          << shape.name << " at (" << zone.at.x << ", " << zone.at.y << ")";
    }
  }
}

}  // namespace
}  // namespace kk::dalgona
