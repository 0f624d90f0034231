/*
 * Checks that the disc consists of nearly equal triangles that face the camera and together have
 * the area of the unit circle.
 */
#include "engine/mesh/even_disc.h"

#include <gtest/gtest.h>

namespace kk {
namespace {

TEST(EvenDiscTest, NearlyEqualTrianglesFaceTheCameraAndCoverTheDiscOnce) {
  const MeshData disc = mesh::EvenDisc(8);
  ASSERT_TRUE(disc.IsValid());
  const std::vector<uint32_t> corners = disc.Triangles();
  const float share = kPi / disc.TriangleCount();
  float total = 0;
  for (size_t i = 0; i < corners.size(); i += 3) {
    const Vec3 a = disc.vertices[corners[i]];
    // The minus makes a triangle facing -z count as positive, so one facing away fails the check
    // below.
    const float area =
        -glm::cross(disc.vertices[corners[i + 1]] - a, disc.vertices[corners[i + 2]] - a).z / 2;
    EXPECT_NEAR(area, share, 0.25f * share);
    total += area;
  }
  EXPECT_NEAR(total, kPi, 0.02f);
}

}  // namespace
}  // namespace kk
