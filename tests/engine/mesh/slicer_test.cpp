/*
 * Cuts meshes with planes and checks that the pieces are sound solids that add up to the original.
 * SliceAll applies one cut to a list of pieces and is called again on its own result, so a fault
 * of one cut is carried into the next, and ExpectSoundPieces judges the final list. The last tests
 * use Fracture and Shatter, which return their pieces from a single call.
 */
#include "engine/mesh/slicer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/mesh/builders.h"
#include "engine/mesh/fracture.h"
#include "engine/mesh/mesh_checks.h"
#include "support/engine_test.h"

namespace kk::mesh {
namespace {

std::vector<MeshData> SliceAll(const std::vector<MeshData>& pieces, Vec3 point, Vec3 normal) {
  std::vector<MeshData> result;
  for (const MeshData& piece : pieces) {
    auto halves = Slice(piece, point, normal, {.submesh = 1});
    // A piece that the plane misses yields no halves and is carried over whole.
    result.push_back(halves ? halves->upper : piece);
    if (halves) result.push_back(halves->lower);
  }
  return result;
}

// Returns void because the fatal checks need it. A failed one ends this function but not the test
// that called it.
void ExpectSoundPieces(const std::vector<MeshData>& pieces, const MeshData& whole) {
  float volume = 0;
  for (const MeshData& piece : pieces) {
    ASSERT_TRUE(piece.IsValid());
    ASSERT_TRUE(IsClosed(piece));
    ASSERT_LT(BackwardArea(piece), 1e-3f);
    volume += piece.Volume();
  }
  EXPECT_NEAR(volume, whole.Volume(), 1e-4f * whole.Volume());
}

const Outline kL = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

TEST(Slicer, HalvesAreClosedAndHoldTheirShare) {
  const MeshData ring = Torus(2, 0.5f), step = Extrude(kL, {.bevel = 0});
  // The shares follow from the plane: above y = 0.5 a box from -1 to 1 has 0.5 of its height of 2,
  // a quarter, and above y = 1 the L has one of its three squares. The normal need not have length
  // 1.
  const struct {
    const char* name;
    MeshData mesh;
    Vec3 point, normal;
    float upperShare;
  } cases[] = {
      {"plain", Box({2, 2, 2}), {0, 0.5f, 0}, {0, 7, 0}, 0.25f},
      {"through edges", Box({2, 2, 2}), {0, 0, 0}, {1, 1, 0}, 0.5f},
      {"along a ring of vertices", Sphere(1), {0, 0, 0}, {0, 1, 0}, 0.5f},
      {"section with a hole", ring, {0, 0, 0}, {0, 1, 0}, 0.5f},
      {"two islands", ring, {0, 0, 0}, {1, 0, 0.1f}, 0.5f},
      {"concave section", step, {0, 0, 0.25f}, {0, 0, -1}, 0.75f},
      {"along a face", step, {0, 1, 0}, {0, 1, 0}, 1 / 3.f},
  };
  for (const auto& [name, mesh, point, normal, upperShare] : cases) {
    SCOPED_TRACE(name);
    const auto halves = Slice(mesh, point, normal, {.submesh = 1});
    ASSERT_TRUE(halves);
    ExpectSoundPieces({halves->upper, halves->lower}, mesh);
    EXPECT_NEAR(halves->upper.Volume() / mesh.Volume(), upperShare, 1e-3f);
    // The cut face lies in submesh 1 and looks out of its half, which for the upper one is against
    // the plane's normal.
    EXPECT_EQ(halves->upper.normals[halves->upper.submeshes.at(1).at(0)], -glm::normalize(normal));
  }
}

TEST(Slicer, DicesABarIntoHundredsOfLightCells) {
  const MeshData bar = RoundedBox({4, 1.5f, 6}, 0.25f);
  const glm::ivec3 cells(10, 3, 12);
  std::vector<MeshData> pieces{bar};
  for (int axis : {1, 0, 2}) {
    Vec3 normal(0);
    normal[axis] = 1;
    for (int i = 1; i < cells[axis]; ++i) {
      // The point shifts along all three axes, but only the one along the normal counts: for y, i
      // = 1 lies a third up the height of 1.5. With 2, 9 and 11 cuts this makes 3 * 10 * 12 = 360
      // cells.
      pieces = SliceAll(pieces, bar.bounds().min + bar.bounds().size() * (1.f * i / cells[axis]), normal);
    }
  }
  EXPECT_EQ(pieces.size(), 360u);
  ExpectSoundPieces(pieces, bar);
  size_t triangles = 0;
  for (const MeshData& piece : pieces) triangles += piece.TriangleCount();
  EXPECT_LT(triangles / pieces.size(), 25u);
}

TEST(Slicer, SurvivesRepeatedCutsAtAnyAngle) {
  std::mt19937 random(7);
  // Gives steps of 0.001 from -1 to 1: a remainder of 0 becomes -1 and 2000 becomes 1.
  const auto any = [&] { return Vec3{random() % 2001, random() % 2001, random() % 2001} / 1000.f - 1.f; };
  const MeshData washer = Extrude(outline::Star(5, 2, 1.2f), {.holes = {outline::Circle(0.5f)}});
  for (const MeshData& whole : {Torus(1, 0.4f), washer, RoundedBox({2, 2, 2}, 0.4f)}) {
    std::vector<MeshData> pieces{whole};
    for (int cut = 0; cut < 10; ++cut) {
      // Drawn before the call because C++ does not fix the order in which arguments are evaluated,
      // and the same seed could then give other cuts.
      const Vec3 point = any();
      pieces = SliceAll(pieces, point, any());
    }
    EXPECT_GT(pieces.size(), 20u);
    ExpectSoundPieces(pieces, whole);
  }
}

TEST(Slicer, GivesNothingForMissesAndNonsense) {
  const MeshData box = Box({2, 2, 2});
  MeshData badIndex = box, badVertex = box;
  badIndex.submeshes[0][0] = 999;
  badVertex.vertices[0].y = NAN;
  const Vec3 origin(0), up(0, 1, 0);
  EXPECT_FALSE(Slice(box, {0, 5, 0}, up));
  // Touching the top face, or on the next line a single corner, divides nothing and counts as a
  // miss.
  EXPECT_FALSE(Slice(box, {0, 1, 0}, up));
  EXPECT_FALSE(Slice(box, {1, 1, 1}, {1, 1, 1}));
  EXPECT_FALSE(Slice(box, origin, origin));
  EXPECT_FALSE(Slice(box, origin, {NAN, 1, 0}));
  EXPECT_FALSE(Slice(box, {0, INFINITY, 0}, up));
  for (const MeshData& mesh : {MeshData{}, badIndex, badVertex, Sheet({1, 1})}) {
    EXPECT_FALSE(Slice(mesh, origin, up));
  }
}

TEST(Slicer, CutsOpenAndFlattenedMeshesWithoutInventingSolid) {
  for (const MeshData& mesh : {Sheet({2, 2}, 3, 3), Sphere(1).Scale({1, 0, 1})}) {
    const auto halves = Slice(mesh, {0.1f, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(halves);
    EXPECT_TRUE(halves->upper.IsValid());
    EXPECT_EQ(halves->upper.Volume(), 0);
  }
}

using FractureTest = EngineTest;

TEST_F(FractureTest, FragmentsFillAHollowWholeExactly) {
  const MeshData cup = Lathe({{0, 0}, {1, 0}, {1, 2}, {0.8f, 2}, {0.8f, 0.2f}, {0, 0.2f}});
  std::vector<MeshData> pieces;
  MeshData together;
  for (Fragment& fragment : Fracture(cup, 24)) {
    pieces.push_back(fragment.mesh);
    // Fragment meshes lie around their own centres; moving each back by its centre puts the cup
    // together again for the comparison of bounds.
    together.Append(fragment.mesh.Move(fragment.center));
  }
  EXPECT_EQ(pieces.size(), 24u);
  ExpectSoundPieces(pieces, cup);
  EXPECT_LT(glm::distance(together.bounds().max, cup.bounds().max), 1e-4f);
}

TEST_F(FractureTest, ShardsCoverTheirOutline) {
  const std::vector<Outline> shards = Shatter(outline::Rectangle({3, 2}), 12);
  float area = 0;
  // Summed without an absolute value, so a shard wound the other way would lower the total.
  for (const Outline& shard : shards) area += outline::SignedArea(shard);
  EXPECT_EQ(shards.size(), 12u);
  EXPECT_NEAR(area, 6, 1e-4f);
}

}  // namespace
}  // namespace kk::mesh
