/*
 * Checks 3D physics against results worked out by hand: rays, overlap queries, mesh colliders,
 * bodies at rest, a full world and repeatability. The tests lay out nodes, give them colliders and
 * sometimes a body, then query at once or let RunFor advance the simulation before positions are
 * read. Nodes with a collider but no body serve as fixed ground. The pile fixture rebuilds its
 * scene on each call, so that whole runs can be compared.
 */
#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics/dimensions.h"

namespace kk {
namespace {

using Physics3dTest = PhysicsTest<Deep>;

/// A funnel, 4 wide and 2 deep, with its tip at the origin.
MeshData Funnel() {
  // Four sloping sides share the tip and nothing closes the rim, so as a shell it can be entered
  // from above. Each side climbs at 45 degrees.
  return {.vertices = {{0, 0, 0}, {-2, 2, -2}, {2, 2, -2}, {2, 2, 2}, {-2, 2, 2}},
          .submeshes = {{0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 1, 4}}};
}

TEST_F(Physics3dTest, RaysMeetEveryShapeExactlyAndFromAfar) {
  using Along = CapsuleCollider3D::Along;
  // With no depth left after scaling, the box is a flat plate: hit at z = 0, and reaching to x =
  // 1.
  Add("Box").Scaled(2, 1, 0).With<BoxCollider3D>(Vec3(1));
  // A cube of side 2 turned by 45 degrees shows an edge at z = -sqrt(2); half a unit to the side
  // its face lies 0.5 further back.
  Add("Diamond", 10, 0).Turned({0, 45, 0}).With<BoxCollider3D>(Vec3(2));
  // The largest scale counts, without its sign: 0.5 * 2 gives radius 1, so at height 0.6 the
  // surface is at z = -0.8.
  Add("Ball", 20, 0).Scaled(-2, 1, 0).With<SphereCollider3D>(0.5f);
  // The 6 includes both caps, so their centres lie at x = 28 and 32. A ray at 32.6 meets the cap
  // 0.6 from its centre, hence z = -0.8.
  Add("Pill", 30, 0).With<CapsuleCollider3D>(1.f, 6.f, Along::X);
  const float half = std::sqrt(0.5f);
  const struct {
    Vec2 at;
    float z;
    Vec3 normal;
  } cases[] = {
      {{0.9f, 0.4f}, 0, {0, 0, -1}},         {{10.5f, 0}, 0.5f - 2 * half, {half, 0, -half}},
      {{20, 0.6f}, -0.8f, {0, 0.6f, -0.8f}}, {{31.5f, 0.6f}, -0.8f, {0, 0.6f, -0.8f}},
      {{32.6f, 0}, -0.8f, {0.6f, 0, -0.8f}},
  };
  for (const auto& test : cases) {
    const Hit hit = physics3d::Raycast({Vec3(test.at, -1000), kForward});
    EXPECT_THAT(hit.point, IsNear(Vec3(test.at, test.z)));
    EXPECT_THAT(hit.normal, IsNear(test.normal));
  }
  // The first three pass just outside; the ones by the ball and the pill would still hit a
  // bounding box, being 1.13 and 1.27 from the nearest centre. The last two start inside a solid
  // shape, which counts as no hit.
  for (const Vec3& origin :
       {Vec3(1.1f, 0, -5), {20.8f, 0.8f, -5}, {32.9f, 0.9f, -5}, {10, 0, 0}, {31, 0, 0}}) {
    EXPECT_FALSE(physics3d::Raycast({origin, kForward})) << fmt::format("{}", origin);
  }
  // The ball's surface begins 4 away, just beyond the given reach.
  EXPECT_FALSE(physics3d::Raycast({{20, 0, -5}, kForward}, 3.9f));
}

TEST_F(Physics3dTest, AMeshHitTellsItsTriangleAndTextureCoordinate) {
  // The negative width reverses the winding of the triangles, yet the normal must still face the
  // ray.
  Node& card = Add("Card", 5, 0).Scaled(-4, 2, 0);
  card.With<MeshRenderer>(MeshData{.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}},
                                   .uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
                                   .submeshes = {{0, 1, 2}, {0, 2, 3}}});
  auto& collider = card.With<MeshCollider3D>();
  // In the card's own space the ray lands at x = (2 - 5) / -4 = 0.75 and y = 0.5 / 2 = 0.25. That
  // is below the diagonal, so in the second triangle, and the texture coordinate is the same pair.
  const Hit hit = physics3d::Raycast({{2, 0.5f, -10}, kForward});
  EXPECT_EQ(hit.triangle, 1);
  EXPECT_THAT(hit.uv, IsNear(Vec2(0.75f, 0.25f)));
  EXPECT_THAT(hit.normal, IsNear(-kForward));
  EXPECT_NEAR(hit.distance, 10, 1e-3f);

  // The renderer keeps its mesh, so an empty collider mesh must not fall back to the drawn one.
  collider.SetMesh({});
  EXPECT_FALSE(physics3d::Raycast({{2, 0.5f, -10}, kForward}));
}

TEST_F(Physics3dTest, AMeshIsAShellUnlessItIsConvex) {
  auto& funnel = Add("Funnel").With<MeshCollider3D>(Funnel());
  // The first point lies in the hollow, the second on a wall.
  EXPECT_EQ(Deep::CountAt({0, 1.5f}), 0u);
  EXPECT_EQ(Deep::CountAt({1, 1}), 1u);
  Node& ball = Add("Ball", 0.5f, 4);
  Deep::Ball(ball);
  // Drag takes the swing out of the ball, so that it has settled between the slopes when it is
  // checked.
  ball.With<Body3D>(BodySettings{.drag = 1});
  RunFor(5s);
  // A ball of radius 0.5 touching two 45 degree walls has its centre 0.5 * sqrt(2) = 0.71 above
  // the tip.
  EXPECT_THAT(ball.position(), IsNear(Vec3(0, 0.71f, 0), 0.06f));

  ball.At(0, 4);
  // The hull closes the rim with a flat top at y = 2, so the hollow is now solid and the ball
  // rests at 2 + 0.5.
  funnel.SetConvex(true);
  EXPECT_EQ(Deep::CountAt({0, 1.5f}), 1u);
  RunFor(3s);
  EXPECT_NEAR(ball.position().y, 2.5f, 0.03f);
}

TEST_F(Physics3dTest, AnOffCentreSliceFallsAndRestsOnItsHull) {
  Floor();
  Node& slice = Add("Slice", 0, 2);
  // The shape sits 3 to the side of its node, so the body must fall and balance about the hull and
  // not about the node's origin.
  slice.With<MeshRenderer>(mesh::Box({1, 0.4f, 1}).Move({3, 1, 0}));
  slice.With<MeshCollider3D>();
  slice.With<Body3D>();
  RunFor(3s);
  // Follows the middle of the shape, which ends half its height of 0.4 above the floor.
  EXPECT_THAT(slice.TransformPoint({3, 1, 0}), IsNear(Vec3(3, 0.2f, 0), 0.1f));
}

TEST_F(Physics3dTest, ABladeFindsTheCellsItOverlaps) {
  for (int i = 0; i < 5; ++i) Add("Cell", 0.2f * i, 0).With<BoxCollider3D>(Vec3(0.2f));
  // The extents are full sizes. Upright, the blade stays within the middle cell; turned, it spans
  // x from 0.15 to 0.65 and meets the cells at 0.2, 0.4 and 0.6.
  EXPECT_EQ(physics3d::OverlapBox({0.4f, 0, 0}, {0.02f, 0.5f, 1}).size(), 1u);
  EXPECT_EQ(physics3d::OverlapBox({0.4f, 0, 0}, {0.02f, 0.5f, 1}, Euler(0, 0, 90)).size(), 3u);
  // The last cell's nearest edge is 0.1 away in both x and y, so 0.141 in all: between the two
  // radii.
  EXPECT_EQ(physics3d::OverlapSphere({1, 0.2f, 0}, 0.13f).size(), 0u);
  EXPECT_EQ(physics3d::OverlapSphere({1, 0.2f, 0}, 0.15f).size(), 1u);
}

TEST_F(Physics3dTest, AWallOfBricksStandsAndFallsAsleep) {
  Floor();
  std::vector<std::pair<Ref<Body3D>, Vec3>> bricks;
  for (int row = 0; row < 5; ++row) {
    for (int i = 0; i < 3; ++i) {
      // Bricks start 0.02 apart sideways and 0.01 apart in height. The top row therefore sinks by
      // about 0.04 as the gaps close, which the tolerance of 0.06 below allows for.
      Node& brick = Add("Brick", 0.72f * (i + 0.3f * (row % 2)), 0.15f + 0.31f * row);
      brick.With<BoxCollider3D>(Vec3(0.7f, 0.3f, 0.35f));
      bricks.emplace_back(brick.With<Body3D>(), brick.position());
    }
  }
  RunFor(5s);
  for (const auto& [brick, laid] : bricks) {
    EXPECT_TRUE(brick->asleep());
    EXPECT_THAT(brick->node().position(), IsNear(laid, 0.06f));
  }
}

// The world has room for 8192 things. One more must neither spoil the others nor pass in silence.
TEST_F(Physics3dTest, AFullWorldLeavesOutWhatHasNoRoomAndSaysSo) {
  // Posts 2 apart and 1 wide never touch; they only use up the room. Had the ball been simulated,
  // it would have come down on the first post.
  for (int i = 0; i < 8192; ++i) Add("Post", 2.f * i, 0).With<BoxCollider3D>(Vec3(1));
  Node& ball = Add("Ball", 0, 2);
  ball.With<SphereCollider3D>(0.5f);
  ball.With<Body3D>();
  RunFor(2s);
  const std::vector<std::string> faults = TakeFaults();
  ASSERT_FALSE(faults.empty());
  EXPECT_THAT(faults[0], testing::HasSubstr("8192 things already"));
  EXPECT_THAT(ball.position(), IsNear(Vec3(0, 2, 0)));  // It was the one left out: it never fell.
}

/// Where everything ends after a pile of boxes, some balls, a body of two boxes and a hull have
/// fallen for a while, in a new world each time.
class PileTest : public Physics3dTest {
 protected:
  std::vector<std::pair<Vec3, Quat>> SettleAPile();
};

// Poses come back in the order of creation, so two runs can be compared entry by entry. The floor
// is not among them.
std::vector<std::pair<Vec3, Quat>> PileTest::SettleAPile() {
  Restart();
  Node& floor = Add("Floor", 0, -0.5f);
  floor.With<BoxCollider3D>(Vec3(20, 1, 20));
  std::vector<Ref<Node>> nodes;
  // Keeps a reference to each node whose pose is wanted; nodes added without it are not compared.
  const auto add = [&](std::string name, Vec3 at) -> Node& {
    return *nodes.emplace_back(scene().Add(std::move(name)).At(at.x, at.y, at.z));
  };
  for (int i = 0; i < 150; ++i) {
    // Five layers of 6 by 5. Box 149, for example, starts at x = 2, y = 2.5, z = 1.6.
    Node& box = add("Box", Vec3(0.4f * (i % 6), 0.5f + 0.5f * (i / 30), 0.4f * (i / 6 % 5)));
    box.Turned(Vec3(17 * i % 90, 29 * i % 90, 41 * i % 90)).With<BoxCollider3D>(Vec3(0.3f));
    box.With<Body3D>();
  }
  for (int i = 0; i < 12; ++i) {
    Node& ball = add("Ball", Vec3(-1.5f + 0.05f * i, 0.3f + 0.35f * i, 0.1f * (i % 3)));
    ball.With<SphereCollider3D>(0.15f);
    ball.With<Body3D>();
  }
  Node& pair = add("Pair", Vec3(-1.5f, 0.5f, 1.5f));
  // The children carry the colliders and the parent the body, so both boxes move as one and the
  // parent's pose stands for them.
  pair.Add("Left").At(-0.2f, 0).With<BoxCollider3D>(Vec3(0.3f));
  pair.Add("Right").At(0.2f, 0.1f).With<BoxCollider3D>(Vec3(0.3f));
  pair.With<Body3D>();
  Node& hull = add("Hull", Vec3(-1.4f, 1.5f, 1.5f));
  hull.With<MeshRenderer>(mesh::Box({0.5f, 0.3f, 0.4f}));
  hull.With<MeshCollider3D>();
  hull.With<Body3D>();

  RunFor(2s);
  std::vector<std::pair<Vec3, Quat>> poses;
  for (const Ref<Node>& node : nodes) poses.emplace_back(node->position(), node->rotation());
  return poses;
}

// Tests that compare runs rely on this: nothing may hang on where memory lies or on what an earlier
// world left behind.
TEST_F(PileTest, ComesOutTheSameToTheBitRunAfterRun) {
  const auto first = SettleAPile();
  EXPECT_LT(first[0].first.y, 0.5f);  // It has fallen.
  // Exact equality on purpose: a tolerance would hide the small differences that this test is
  // meant to find.
  EXPECT_EQ(SettleAPile(), first);
  EXPECT_EQ(SettleAPile(), first);
}

}  // namespace
}  // namespace kk
