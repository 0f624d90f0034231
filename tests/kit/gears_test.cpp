#include "kit/gears.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace kk {
namespace {

constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

/// How far `degrees` is from the nearest whole number of `period`s, as a share of it: 0 on the mark, 0.5
/// midway.
float OffPeriod(float degrees, float period) {
  const float share = degrees / period;
  return std::abs(share - std::round(share));
}

// Two gears of one module set apart by the sum of their pitch radii: the driver's tooth nearest the line
// between the centres must come to the middle of one of the follower's gaps, however either is turned.
TEST(Gears, TheMeshingPhaseSetsTheDriversToothInAGapOfTheFollower) {
  struct Case {
    float driverTurn;
    int driverTeeth, followerTeeth;
    float towards;
  };
  for (const Case c : {Case{0, 16, 8, 0},
                       {0, 8, 24, 180},
                       {352.5f, 24, 8, 180},
                       {0, 30, 15, -60},
                       {17, 15, 10, -150},
                       {-40, 10, 15, 120},
                       {3, 12, 40, 33}}) {
    SCOPED_TRACE(testing::Message() << c.driverTeeth << " teeth driving " << c.followerTeeth << " towards "
                                    << c.towards);
    const kit::GearShape driver{.teeth = c.driverTeeth, .module = 0.2f};
    const kit::GearShape follower{.teeth = c.followerTeeth, .module = 0.2f};
    const float toothStep = 360.f / static_cast<float>(c.driverTeeth);
    const float gapStep = 360.f / static_cast<float>(c.followerTeeth);
    const float heading = c.towards / kDegrees;
    const Vec2 centre =
        (kit::PitchRadius(driver) + kit::PitchRadius(follower)) * Vec2(std::cos(heading), std::sin(heading));
    // The driver's tooth nearest the line, where it crosses the pitch circle, as the follower sees it.
    const float nearest = c.driverTurn + toothStep * std::round((c.towards - c.driverTurn) / toothStep);
    const Vec2 tooth =
        kit::PitchRadius(driver) * Vec2(std::cos(nearest / kDegrees), std::sin(nearest / kDegrees));
    const Vec2 seen = tooth - centre;
    const float phase = kit::MeshPhase(c.driverTurn, c.driverTeeth, c.followerTeeth, c.towards);
    EXPECT_NEAR(OffPeriod(std::atan2(seen.y, seen.x) * kDegrees - phase, gapStep), 0.5f, 0.05f);
  }
}

// The phase counts from a tooth on the x axis, and the teeth reach out to the tip circle and no further.
TEST(Gears, ItsTeethStandOnTheXAxisAndEndAtTheTipCircle) {
  const kit::GearShape shape{.teeth = 12, .module = 0.2f, .bore = 0.18f, .windows = 5};
  const MeshData mesh = kit::GearMesh(shape);
  ASSERT_TRUE(mesh.IsValid());
  float farthest = 0, at = 0;
  for (const Vec3 vertex : mesh.vertices) {
    const float radius = std::hypot(vertex.x, vertex.y);
    if (radius > farthest) farthest = radius, at = std::atan2(vertex.y, vertex.x) * kDegrees;
  }
  EXPECT_LE(farthest, kit::TipRadius(shape) + 1e-4f);
  EXPECT_GT(farthest, kit::TipRadius(shape) - shape.module * shape.rounding);
  // The outermost points are on a tip, which spans a share of a tooth's step either side of its middle.
  EXPECT_LE(OffPeriod(at, 30), shape.tipFlank + 0.01f);
}

}  // namespace
}  // namespace kk
