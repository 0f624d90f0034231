/*
 * Builds meshes and checks them as solids: valid indices, closed edges, faces that agree with
 * their normals, and a volume near the calculated one. Two helpers prepare holes and areas for the
 * extrusions, and the shared mesh checks judge whole meshes and their lighter index lists alike.
 * The tests towards the end follow such a list into the buffer and cover recalculated normals and
 * appending.
 */
#include "engine/mesh/builders.h"

#include <gtest/gtest.h>

#include "engine/mesh/mesh_checks.h"
#include "engine/render/mesh_buffer.h"

namespace kk::mesh {
namespace {

std::vector<Outline> GridOfHoles(float radius = 0.3f) {
  std::vector<Outline> holes;
  // Centres lie one apart from -2 to 2, so i = 7 gives (0, -1), and the holes stay separate only
  // for a radius below 0.5.
  for (int i = 0; i < 25; ++i) holes.push_back(outline::Circle(radius, Vec2(i % 5 - 2, i / 5 - 2)));
  return holes;
}

// Takes absolute areas because outlines may wind either way. The result holds only for holes that
// lie inside the outline and do not overlap; it equals the volume of an extrusion of depth 1.
float AreaWithout(const Outline& outline, const std::vector<Outline>& holes) {
  float area = std::abs(outline::SignedArea(outline));
  for (const Outline& hole : holes) area -= std::abs(outline::SignedArea(hole));
  return area;
}

TEST(MeshBuilders, SolidsAreClosedFaceOutwardsAndHaveTheirVolume) {
  // Winds clockwise and repeats its first point at the end; its area of 3 times the depth of 2
  // gives the expected 6.
  const Outline clockwiseL = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}};
  const Outline star = outline::Rounded(outline::Star(5, 4, 2), 0.1f), heart = outline::Heart(6);
  // Shapes too tight for the bevel they ask for: it has to shrink there, or the flat faces fold over.
  const Outline square = outline::Rectangle({6, 6}, 0.5f);
  // The crowded holes leave 0.08 between them and the single one leaves 0.1 to the edge at y = 3,
  // far less than the bevel of 0.4 asked for below.
  const std::vector<Outline> crowded = GridOfHoles(0.46f), nearTheEdge = {outline::Circle(0.8f, {0, 2.1f})};
  const Outline waisted = {{-2, -1}, {-0.2f, -0.08f}, {0.2f, -0.08f}, {2, -1},
                           {2, 1},   {0.2f, 0.08f},   {-0.2f, 0.08f}, {-2, 1}};
  // The volumes are those of the ideal shapes. The cup is 12 pi less a bore of 2 pi. The tube is
  // about 10.2 long, which gives 8.0, plus 0.52 for its two round ends; its repeated point must
  // add nothing.
  const struct {
    const char* name;
    MeshData mesh;
    float volume;
  } cases[] = {
      {"box", Box({1, 2, 3}), 6},
      {"rounded box", RoundedBox({2, 3, 4}, 0.3f, {.cell = 0.4f}), 23.4f},
      {"mirrored box", Box({1, 2, 3}).Scale({-2, 1, 1}).Rotate({10, 20, 30}), 12},
      {"sphere", Sphere(1), 4 * kPi / 3},
      {"even sphere", EvenSphere(1), 4 * kPi / 3},
      {"capsule", Capsule(1, 4), 4 * kPi / 3 + 2 * kPi},
      {"cylinder", Cylinder(1, 2), 2 * kPi},
      {"rounded cylinder", Cylinder(1, 2, 0.1f), 2 * kPi},
      {"torus", Torus(2, 0.5f), kPi * kPi},
      {"cup", Lathe({{0, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {0, 1}}), 10 * kPi},
      {"tube", Tube({{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {10, 1, 1}}, 0.5f, 32), 8.53f},
      {"concave extrusion", Extrude(clockwiseL, {.depth = 2, .bevel = 0.05f}), 6},
      {"tips tighter than the bevel", Extrude(star, {.depth = 4, .bevel = 0.25f}),
       4 * outline::SignedArea(star)},
      {"heart", Extrude(heart, {.bevel = 0}), std::abs(outline::SignedArea(heart))},
      {"tray", Extrude(square, {.holes = GridOfHoles()}), 28.5f},
      {"holes closer than the bevel", Extrude(square, {.bevel = 0.4f, .holes = crowded}),
       AreaWithout(square, crowded)},
      {"a hole by the edge", Extrude(square, {.bevel = 0.4f, .holes = nearTheEdge}),
       AreaWithout(square, nearTheEdge)},
      {"a waist thinner than the bevel", Extrude(waisted, {.bevel = 0.45f}), AreaWithout(waisted, {})},
      {"faceted", Sphere(1).Facet(), 4 * kPi / 3},
  };
  for (const auto& [name, mesh, volume] : cases) {
    SCOPED_TRACE(name);
    // The checks below reach vertices through the indices, so a mesh with bad ones must not get
    // that far.
    ASSERT_TRUE(mesh.IsValid());
    EXPECT_TRUE(IsClosed(mesh));
    EXPECT_LT(BackwardArea(mesh), 1e-3f);
    EXPECT_NEAR(mesh.Volume(), volume, 0.035f * volume);
  }
}

TEST(MeshBuilders, ADimplePressesThroughWhileItsLipStays) {
  MeshData dimple = Dimple(1, 0.5f);
  EXPECT_NEAR(dimple.bounds().min.z, -0.5f, 1e-4f);
  const BlendShape& pressed = dimple.blendShapes.at(0);
  for (size_t i = 0; i < dimple.vertices.size(); ++i) {
    // Dropping z leaves the distance from the axis. Beyond 0.89 of the radius the shape may not
    // move a vertex at all.
    if (glm::length(Vec2(dimple.vertices[i])) > 0.89f) {
      EXPECT_EQ(pressed.offsets[i], Vec3(0));
    }
    dimple.vertices[i] += pressed.offsets[i];
    // Without the normal offsets the pressed dome would keep its old normals, and faces that now
    // disagree with them would count as backward area.
    dimple.normals[i] += pressed.normalOffsets[i];
  }
  EXPECT_GT(dimple.bounds().max.z, 0.4f);
  EXPECT_EQ(BackwardArea(dimple), 0);
}

TEST(MeshBuilders, TheLighterSurfaceIsTheSameSolidWithAQuarterOfTheTriangles) {
  MeshData twoBalls = Sphere(1, 48);
  twoBalls.Append(EvenSphere(1, 12).Move({3, 0, 0}));
  const struct {
    const char* name;
    MeshData mesh;
    float share;  // Of the triangles, at most.
  } cases[] = {
      {"sphere", Sphere(1, 40), 0.26f},
      {"even sphere", EvenSphere(1, 16), 0.26f},
      {"mirrored capsule", Capsule(1, 4, 48).Scale({-1, 1, 1}), 0.51f},
      // Its hard edges stay hard: a band of the lighter grid never reaches across one.
      {"cup", Lathe({{0, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {0, 1}}, 40), 0.51f},
      // The sides' odd counts of cells keep their lines; the edges, rounded in small steps, lose half.
      {"rounded box", RoundedBox({2, 3, 4}, 0.3f, {.edgeSegments = 6, .cell = 0.2f}), 0.7f},
      {"two balls", twoBalls, 0.26f},
  };
  for (const auto& [name, mesh, share] : cases) {
    SCOPED_TRACE(name);
    MeshData lighter = mesh;
    // The lighter surface is another index list over the same vertices, so putting it in place of
    // the submeshes lets the same checks run on it.
    lighter.submeshes = {
        std::vector<uint32_t>(mesh.LighterTriangles().begin(), mesh.LighterTriangles().end())};
    ASSERT_TRUE(lighter.IsValid());
    EXPECT_LE(lighter.TriangleCount(), share * mesh.TriangleCount());
    EXPECT_TRUE(IsClosed(lighter));
    EXPECT_LT(BackwardArea(lighter), 1e-3f);
    EXPECT_NEAR(lighter.Volume(), mesh.Volume(), 0.04f * mesh.Volume());
  }

  // It no longer counts once the triangles are changed by other means.
  MeshData extra = Sphere(1);
  // Writes to the field directly, so no method is told of the change and LighterTriangles has to
  // notice it when asked.
  extra.submeshes[0].insert(extra.submeshes[0].end(), {0, 1, 2});
  MeshData split = Sphere(1);
  split.Append(Sphere(1), 1);
  for (const MeshData& changed : {extra, split, Sphere(1).Facet()})
    EXPECT_TRUE(changed.LighterTriangles().empty());
}

TEST(MeshBuilders, ASphereSmallOnScreenDrawsItsLighterSurface) {
  const MeshData ball = Sphere(1, 40);
  MeshBuffer buffer;
  std::vector<MeshVertex> vertices(ball.vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) vertices[i].position = ball.vertices[i];
  buffer.SetVertices(std::move(vertices));
  buffer.SetIndices(ball.Triangles(), ball.LighterTriangles());
  const std::size_t whole = ball.TriangleCount() * 3;
  // At distance 4 the view is about 2.1 high, so the ball of diameter 2 nearly fills the 960
  // pixels. At 60 it covers some 60 of them and gets the second range, which lies behind the whole
  // one in the index buffer.
  const Mat4 projection = glm::perspective(Radians(30.f), 540.f / 960, 0.1f, 100.f);
  for (const auto& [distance, drawn] :
       {std::pair{4.f, MeshBuffer::Range{0, whole}}, {60.f, {whole, ball.LighterTriangles().size()}}}) {
    const MeshBuffer::Range range =
        buffer.DetailFor(projection * glm::translate(Mat4(1), {0, 0, distance}), {540, 960});
    EXPECT_EQ(range.first, drawn.first) << distance;
    EXPECT_EQ(range.count, drawn.count) << distance;
  }
}

TEST(MeshData, RecalculatedNormalsHideSeamsAndKeepHardEdges) {
  const MeshData box = Box({1, 1, 1});
  EXPECT_EQ(MeshData(box).RecalculateNormals().normals, box.normals);

  const MeshData egg = EvenSphere(1, 4).Deform([](Vec3 at) { return at * Vec3(1, 2, 1); });
  const std::vector<uint32_t> first = FirstInSamePlace(egg.vertices);
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(egg.normals[i], egg.normals[first[i]]);
}

TEST(MeshData, AppendingFillsInWhatEitherMeshLacks) {
  const Color red{1, 0, 0, 1};
  MeshData mesh = Box({1, 1, 1});
  // The second call appends the mesh to itself, so the box's 36 indices become 72. The box had no
  // colors or blend shapes: it gets white and zero offsets.
  mesh.Append(Dimple(1, 1).Paint(red), 1).Append(mesh);
  ASSERT_TRUE(mesh.IsValid());
  EXPECT_EQ(mesh.submeshes.at(0).size(), 72u);
  EXPECT_EQ(mesh.colors[mesh.submeshes[0].back()], (Color{1, 1, 1, 1}));
  EXPECT_EQ(mesh.colors[mesh.submeshes.at(1).back()], red);
  EXPECT_EQ(mesh.blendShapes.at(0).offsets[0], Vec3(0));
}

}  // namespace
}  // namespace kk::mesh
