#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/timing.h"
#include "engine/input/feed.h"
#include "engine/input/input.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/collider.h"
#include "engine/storage/store.h"
#include "shell/gates.h"
#include "support/engine_test.h"
#include "support/play_test.h"
#include "toys/squishy/mesh_deformer.h"
#include "toys/squishy/procedural_shapes.h"
#include "toys/squishy/squishy_components.h"

namespace kk::squishy {
namespace {

// Every grid point of the surface once, in three groups of quads that all face outwards, so the same sizes
// come out for any box.
TEST(SquishyShapes, CountsGroupsAndWindingFitTheGrid) {
  struct Case {
    GridShape shape;
    glm::ivec3 size;
    Vec3 centre;
  };
  const Case cases[] = {{BuildCubeSphere(2, 1), {2, 2, 2}, Vec3(0)},
                        {BuildCubeSphere(9, 3), {9, 9, 9}, Vec3(0)},
                        {BuildRoundedCube(3, 4, 5, 1), {3, 4, 5}, Vec3(1.5f, 2, 2.5f)},
                        {BuildRoundedCube(20, 20, 20, 6), {20, 20, 20}, Vec3(10)}};
  for (const Case& c : cases) {
    const auto [x, y, z] = std::array{c.size.x, c.size.y, c.size.z};
    SCOPED_TRACE(fmt::format("{} x {} x {}", x, y, z));
    const MeshData& mesh = c.shape.mesh;
    const size_t count = static_cast<size_t>(4 * (x + y + z) - 4 +
                                             2 * ((y - 1) * (z - 1) + (x - 1) * (y - 1) + (x - 1) * (z - 1)));
    ASSERT_EQ(mesh.vertices.size(), count);
    ASSERT_EQ(c.shape.cubeUV.size(), count);
    ASSERT_TRUE(mesh.IsValid());
    ASSERT_EQ(mesh.submeshes.size(), 3u);
    EXPECT_EQ(mesh.submeshes[0].size(), static_cast<size_t>(x * y * 12));
    EXPECT_EQ(mesh.submeshes[1].size(), static_cast<size_t>(y * z * 12));
    EXPECT_EQ(mesh.submeshes[2].size(), static_cast<size_t>(x * z * 12));
    std::vector<int> uses(count, 0);
    const std::vector<uint32_t> triangles = mesh.Triangles();
    for (size_t t = 0; t < triangles.size(); t += 3) {
      const Vec3 a = mesh.vertices[triangles[t]], b = mesh.vertices[triangles[t + 1]],
                 c3 = mesh.vertices[triangles[t + 2]];
      const Vec3 facing = glm::cross(b - a, c3 - a);
      ASSERT_GT(glm::dot(facing, (a + b + c3) / 3.0f - c.centre), 0) << "triangle " << t / 3;
      for (size_t k = 0; k < 3; ++k) ++uses[triangles[t + k]];
    }
    EXPECT_EQ(std::ranges::count(uses, 0), 0);
    EXPECT_GT(mesh.Volume(), 0);
  }
}

// The order that the grid places are stored in: rings from the bottom up, then the top's and the bottom's
// insides.
TEST(SquishyShapes, StoresGridPlacesRingByRing) {
  const GridShape ball = BuildCubeSphere(2, 1);
  const std::vector<std::pair<size_t, Color32>> expected = {
      {0, {0, 0, 0, 0}}, {2, {2, 0, 0, 0}},  {3, {2, 0, 1, 0}},  {5, {1, 0, 2, 0}}, {7, {0, 0, 1, 0}},
      {8, {0, 1, 0, 0}}, {16, {0, 2, 0, 0}}, {24, {1, 2, 1, 0}}, {25, {1, 0, 1, 0}}};
  for (const auto& [index, place] : expected) EXPECT_EQ(ball.cubeUV[index], place) << index;
  for (const Vec3 v : ball.mesh.vertices) EXPECT_NEAR(glm::length(v), 1, 1e-5f);
  // A corner of the ball sits on the diagonal; the middle of a face straight out from it.
  EXPECT_THAT(ball.mesh.vertices[0], IsNear(Vec3(-1) / std::sqrt(3.0f)));
  EXPECT_THAT(ball.mesh.vertices[24], IsNear(Vec3(0, 1, 0)));

  const GridShape box = BuildRoundedCube(4, 4, 4, 1);
  for (size_t i = 0; i < box.mesh.vertices.size(); ++i) {
    const Color32 g = box.cubeUV[i];
    const Vec3 inner = glm::clamp(Vec3(g[0], g[1], g[2]), Vec3(1), Vec3(3));
    EXPECT_NEAR(glm::distance(box.mesh.vertices[i], inner), 1, 1e-5f) << i;
    EXPECT_NEAR(glm::length(box.mesh.normals[i]), 1, 1e-5f) << i;
  }
}

class SquishyBodyTest : public EngineTest {
 protected:
  /// How often exactly this was logged.
  int Count(std::string_view channel, std::string_view text) const {
    return static_cast<int>(std::ranges::count(Logged(channel), text));
  }
  /// A body with a two-vertex mesh, started.
  MeshDeformerSquishy& Body(float scale) {
    Node& node = scene().Add("Body");
    node.SetLocalScale(scale);
    node.With<MeshRenderer>(
        MeshData{.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, .submeshes = {{0, 1, 2}}});
    auto& body = node.With<MeshDeformerSquishy>();
    Step();
    return body;
  }
};

// The spring grows with the scale and the step shrinks with it; half the velocity goes each frame, less the
// damping.
TEST_F(SquishyBodyTest, SpringsBackByTheScaleAndDamping) {
  for (const float scale : {1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    MeshDeformerSquishy& body = Body(scale);
    const float dt = timing::Delta();
    body.displacedVertices[1] = {1.1f, 0, 0};
    body.vertexVelocities[2] = {0, 1, 0};
    Step();
    const float keep = 0.5f - 5 * dt;
    EXPECT_NEAR(keep, 0.4167f, 1e-3f);
    const float v1 = -0.1f * scale * 20 * dt * keep;
    EXPECT_NEAR(body.vertexVelocities[1].x, v1, 1e-6f);
    EXPECT_NEAR(body.displacedVertices[1].x, 1.1f + v1 * dt / scale, 1e-6f);
    EXPECT_NEAR(body.vertexVelocities[2].y, keep, 1e-6f);
    EXPECT_THAT(body.node().Get<MeshRenderer>()->mesh().vertices[2],
                IsNear(Vec3(0, 1 + keep * dt / scale, 0), 1e-6f));
    body.node().Destroy();
    Step();
  }
}

// A push moves each vertex away from the point, less with distance, and leaves one exactly at it still.
TEST_F(SquishyBodyTest, PushesAwayFromThePoint) {
  MeshDeformerSquishy& body = Body(1);
  body.AddDeformingForce(Vec3(0), 10);
  const float dt = timing::Delta();
  EXPECT_THAT(body.vertexVelocities[0], IsNear(Vec3(0)));
  EXPECT_THAT(body.vertexVelocities[1], IsNear(Vec3(10.0f / 2 * dt, 0, 0), 1e-6f));
  body.AddDeformingForce(Vec3(0, -1, 0), 10);
  EXPECT_THAT(body.vertexVelocities[0], IsNear(Vec3(0, 10.0f / 2 * dt, 0), 1e-6f));
  // The first push sent the top vertex up already; this one adds a little from twice as far.
  EXPECT_THAT(body.vertexVelocities[2], IsNear(Vec3(0, (10.0f / 2 + 10.0f / 5) * dt, 0), 1e-6f));

  store::SetInt("Total", 4);
  body.CoinsIncement();
  EXPECT_EQ(store::GetInt("Total"), 5);
}

// The rounded cube stands inside three boxes and twelve capsules along its edges.
TEST_F(SquishyBodyTest, RoundedCubeMakesItsColliders) {
  // Made while its node is off, as a builder would, so its sizes are in before it is created.
  Node& node = scene().Add("Cube");
  node.SetActive(false);
  auto& cube = node.With<RoundedCubeSquishy>();
  cube.xSize = 6;
  cube.ySize = 4;
  cube.zSize = 8;
  cube.roundness = 1;
  node.SetActive(true);
  Step();
  std::vector<std::pair<Vec3, Vec3>> boxes;
  for (const Ref<BoxCollider3D>& box : node.GetAll<BoxCollider3D>())
    boxes.emplace_back(box->size(), box->offset);
  const std::vector<std::pair<Vec3, Vec3>> expectedBoxes = {
      {{6, 2, 6}, {3, 2, 4}}, {{4, 4, 6}, {3, 2, 4}}, {{4, 2, 8}, {3, 2, 4}}};
  EXPECT_EQ(boxes, expectedBoxes);
  const auto capsules = node.GetAll<CapsuleCollider3D>();
  ASSERT_EQ(capsules.size(), 12u);
  EXPECT_EQ(capsules[0]->height(), 6);
  EXPECT_THAT(capsules[1]->offset, IsNear(Vec3(3, 1, 7)));
  EXPECT_EQ(capsules[4]->height(), 4);
  EXPECT_THAT(capsules[7]->offset, IsNear(Vec3(5, 2, 7)));
  EXPECT_EQ(capsules[11]->height(), 8);
  EXPECT_THAT(capsules[11]->offset, IsNear(Vec3(5, 3, 4)));
  for (const auto& capsule : capsules) EXPECT_EQ(capsule->radius(), 1);
  EXPECT_EQ(node.Get<MeshRenderer>()->mesh().vertices.size(), cube.vertices.size());
}

class SquishyTest : public PlayTest {
 protected:
  void Begin() {
    Open("28 Squishy");
    Wait(0.3s);
  }
  static MeshDeformerSquishy& Body(std::string_view name) { return *Find(name).Get<MeshDeformerSquishy>(); }
  /// How far the vertex that has moved most is from rest, in world units.
  static float Dent(std::string_view name) {
    const MeshDeformerSquishy& body = Body(name);
    float deepest = 0;
    for (size_t i = 0; i < body.originalVertices.size(); ++i) {
      deepest = std::max(deepest, glm::distance(body.displacedVertices[i], body.originalVertices[i]));
    }
    return deepest * body.uniformScale;
  }
  /// Whether the cube stands turned so many degrees about its up axis.
  static bool CubeTurnedBy(float degrees) {
    return std::abs(glm::dot(Find("Cube").localRotation(), Euler({0, degrees, 0}))) > 0.99999f;
  }
};

// Held on the ball, a finger dents it while a squish plays once; lifted, the ball rises back to its round
// shape.
TEST_F(SquishyTest, APressDentsTheBallAndItSpringsBack) {
  Begin();
  EXPECT_EQ(Dent("Squishy Ball"), 0);
  Down(0, "Squishy Ball");
  Step(20);
  const float held = Dent("Squishy Ball");
  EXPECT_GT(held, 0.3f);
  EXPECT_LT(held, 1.5f);
  EXPECT_EQ(Count("sound", "squishy/squish"), 1);
  // A second finger beside it leaves the pointer's dent as it is and plays nothing new.
  Down(1, WorldPoint(2, 1.5f));
  Step(10);
  Up(1);
  Up(0);
  Wait(1.5s);
  EXPECT_LT(Dent("Squishy Ball"), 0.01f);
  // A quick second press while the squish still plays does not start it again.
  ClearLog();
  Tap("Squishy Ball");
  Tap("Squishy Ball");
  EXPECT_EQ(Count("sound", "squishy/squish"), 1);
  EXPECT_TRUE(TakeFaults().empty());
}

// The cube dents too, and one finger swiping across the low band turns it; two fingers or a swipe high up do
// not.
TEST_F(SquishyTest, ASwipeLowDownTurnsTheCube) {
  Begin();
  ASSERT_TRUE(CubeTurnedBy(35));
  Down(0, Vec2(300, 300));
  Slide(0, Vec2(700, 300), 0.3s);
  Up(0);
  EXPECT_TRUE(CubeTurnedBy(35 - 400));
  Down(0, Vec2(300, 900));
  Slide(0, Vec2(700, 900), 0.3s);
  Up(0);
  Down(0, Vec2(300, 300));
  Down(1, Vec2(600, 500));
  Slide(0, Vec2(700, 300), 0.3s);
  Up(0);
  Up(1);
  EXPECT_TRUE(CubeTurnedBy(35 - 400));

  Down(0, "Squishy Cube");
  Step(20);
  EXPECT_GT(Dent("Squishy Cube"), 0.3f);
  Up(0);
  Wait(1.5s);
  EXPECT_LT(Dent("Squishy Cube"), 0.01f);
}

// Each colour button paints the ball.
TEST_F(SquishyTest, ColourButtonsPaintTheBall) {
  Begin();
  const Ref<MeshRenderer> ball = Find("Squishy Ball").Get<MeshRenderer>();
  const Color first = ball->material().color();
  Tap("Colour 3");
  const Color third = ball->material().color();
  EXPECT_NE(third, first);
  Tap("Colour 1");
  EXPECT_EQ(ball->material().color(), first);
}

// Leaving in mid-press, by Home or the back key, leaves the gates and multi-touch as they were.
TEST_F(SquishyTest, LeavingMidPressChangesNothing) {
  for (const bool home : {true, false}) {
    SCOPED_TRACE(home ? "Home" : "back key");
    Begin();
    Down(0, "Squishy Ball");
    Step(10);
    LeaveHolding(home);
    EXPECT_TRUE(shell::GatesOpen());
    EXPECT_TRUE(input::MultiTouch());
    Wait(0.5s);
    EXPECT_TRUE(SoundsBesideMusic().empty());
  }
  EXPECT_TRUE(TakeFaults().empty());
}

// Inside the trigger, "Tag1" sinks 0.08 and "Tag2" rises 0.05 each physics step, both pinned to the tube's
// plane; any other piece stays where it is, and each piece is logged by its tag.
TEST_F(SquishyBodyTest, TheTriggerNudgesTaggedPieces) {
  const Vec2 gravity = physics2d::gravity();
  physics2d::SetGravity({0, 0});
  scene().Add("Zone").With<BoxCollider2D>(Vec2(10, 10)).trigger = true;
  scene().Find("Zone")->With<CollisionCheck>();
  const auto piece = [this](const char* tag, float x) -> Node& {
    Node& node = scene().Add(std::string(tag) + " piece").At(x, 1, 0.3f).Tagged(tag);
    node.With<CircleCollider2D>(0.3f);
    node.With<Body2D>();
    return node;
  };
  Node& sinker = piece("Tag1", -2);
  Node& floater = piece("Tag2", 0);
  Node& other = piece("Other", 2);
  RunFor(0.1s);
  const int steps = Count("log", "TaggggTag1");
  ASSERT_GE(steps, 4);
  EXPECT_EQ(Count("log", "TaggggTag2"), steps);
  EXPECT_EQ(Count("log", "TaggggOther"), steps);
  EXPECT_EQ(Count("log", "ColiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiTag1 piece"), steps);
  EXPECT_EQ(Count("log", "ColiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiOther piece"), 0);
  EXPECT_THAT(sinker.position(), IsNear(Vec3(-2, 1 - 0.08f * steps, 0), 1e-4f));
  EXPECT_THAT(floater.position(), IsNear(Vec3(0, 1 + 0.05f * steps, 0), 1e-4f));
  EXPECT_THAT(other.position(), IsNear(Vec3(2, 1, 0.3f), 1e-4f));
  physics2d::SetGravity(gravity);
}

// The drag panel keeps between its two heights, and when they cross the lower one wins.
TEST_F(SquishyBodyTest, TheDragPanelKeepsBetweenItsHeights) {
  Node& panel = scene().Add("Panel").At(0, -1, 0);
  auto& drag = panel.With<DragCamera>();
  drag.XtendPannelLength = -3;
  Step();
  ASSERT_TRUE(DragCamera::Instancne);
  EXPECT_EQ(&*DragCamera::Instancne, &drag);
  const auto slide = [this](float fromY, float toY) {
    input::feed::FingerDown(0, {540, fromY});
    Step();
    for (int i = 1; i <= 10; ++i) {
      input::feed::FingerMove(0, {540, fromY + (toY - fromY) * static_cast<float>(i) / 10});
      Step();
    }
    input::feed::FingerUp(0);
    Step();
  };
  // A finger moving down a tenth of the screen lifts the panel four units: past its top.
  slide(1200, 1200 - screen::Height() / 10);
  EXPECT_NEAR(panel.position().y, DragCamera::kTop, 1e-6f);
  slide(200, 200 + screen::Height() / 2);
  EXPECT_NEAR(panel.position().y, -3, 1e-6f);
  drag.XtendPannelLength = 1;
  slide(1200, 1000);
  EXPECT_NEAR(panel.position().y, 1, 1e-6f);
}

// A swipe up counts down and one down counts up, and each is logged again every frame until another
// swipe replaces it.
TEST_F(SquishyBodyTest, TheSwipeLoggerRepeatsTheLastSwipe) {
  auto& swipes = scene().Add("Swipes").With<SwipingSystemSquishy>();
  input::feed::FingerDown(0, {540, 600});
  Step();
  input::feed::FingerMove(0, {560, 1100});
  Step();
  input::feed::FingerUp(0);
  Step(3);
  EXPECT_EQ(swipes.A, -3);
  EXPECT_EQ(Count("log", "UP"), 3);
  EXPECT_EQ(Count("log", "Swipping Done 23 "), 3);
  EXPECT_FALSE(swipes.upValue);
  input::feed::FingerDown(0, {540, 1100});
  Step();
  input::feed::FingerMove(0, {540, 500});
  Step();
  input::feed::FingerUp(0);
  Step(2);
  // The swipe up goes on counting while the finger is down, until the release replaces it.
  EXPECT_EQ(swipes.A, -3 - 2 + 2);
  EXPECT_EQ(Count("log", "UP"), 5);
  EXPECT_EQ(Count("log", "Down"), 2);
}

class SquishyTubeTest : public PlayTest {
 protected:
  void Begin() {
    Open("Squishy Tube");
    Wait(0.5s);
  }
  /// The friends in the tube, heavy and light.
  std::vector<Ref<Node>> Friends() {
    std::vector<Ref<Node>> all = scene().FindAllTagged("Tag1");
    for (const Ref<Node>& light : scene().FindAllTagged("Tag2")) all.push_back(light);
    return all;
  }
  /// A point on the glass with no friend in front of it, high up the tube.
  static Vec2 OnTheGlass() { return ScreenPointOf({-1.5f, 5, 0}); }
};

// A tap on the glass clicks and drops one friend, and taps within the next 1.2 s do nothing; the friend
// falls down the tube and lands on the pile.
TEST_F(SquishyTubeTest, ATapDropsOneFriendAtATime) {
  Begin();
  const size_t before = Friends().size();
  ASSERT_GE(before, 3u);
  Tap(OnTheGlass());
  EXPECT_EQ(Count("sound", "squishy/tube_tap"), 1);
  const std::vector<Ref<Node>> friends = Friends();
  ASSERT_EQ(friends.size(), before + 1);
  // The new one, high in the tube where it was let go.
  const Ref<Node> dropped = std::ranges::max(friends, {}, [](const Ref<Node>& f) { return f->position().y; });
  EXPECT_THAT(Vec2(dropped->position()), IsNear(Vec2(0.52f, 8.36f), 0.2f));
  Wait(0.6s);
  Tap(OnTheGlass());
  EXPECT_EQ(Count("sound", "squishy/tube_tap"), 1);
  EXPECT_EQ(Friends().size(), before + 1);
  Wait(0.7s);
  Tap(OnTheGlass());
  EXPECT_EQ(Count("sound", "squishy/tube_tap"), 2);
  EXPECT_EQ(Friends().size(), before + 2);
  // The heavy ones drop straight through the bubbles; the light ones drift down through them more slowly.
  EXPECT_TRUE(WaitUntil([this] {
    return std::ranges::all_of(Friends(), [](const Ref<Node>& f) { return f->position().y < -3; });
  }));
  EXPECT_GE(Count("sound", "squishy/plop"), 1);
  EXPECT_TRUE(TakeFaults().empty());
}

// Tapped on and on, the tube keeps fifteen friends: each that comes in past them sends the oldest away, so
// the pile never climbs to the mouth.
TEST_F(SquishyTubeTest, ATubeTappedOnAndOnKeepsItsPileLow) {
  Begin();
  for (int i = 0; i < 20; ++i) {
    Tap(OnTheGlass());
    Wait(1.3s);
  }
  Wait(2s);
  EXPECT_GE(Count("sound", "squishy/tube_tap"), 15);
  EXPECT_EQ(Friends().size(), 15u);
  EXPECT_EQ(scene().FindAll<MeshDeformerSquishy>().size(), 15u) << "those sent away have gone";
  for (const Ref<Node>& f : Friends()) EXPECT_LT(f->position().y, 2) << f->name();
}

// A finger on a friend dents it and squishes once while a second finger rests on the glass; lifted, the
// friend rounds out again. A drag scrolls down the tube no further than its floor, and back.
TEST_F(SquishyTubeTest, PressedFriendsSpringBackAndTheViewScrolls) {
  Begin();
  const Ref<Node> pressed = Friends().front();
  const auto dent = [&pressed] {
    const MeshDeformerSquishy& body = *pressed->Get<MeshDeformerSquishy>();
    float deepest = 0;
    for (size_t i = 0; i < body.originalVertices.size(); ++i)
      deepest = std::max(deepest, glm::distance(body.displacedVertices[i], body.originalVertices[i]));
    return deepest;
  };
  Wait(1s);
  ASSERT_LT(dent(), 0.01f);
  ClearLog();
  Down(0, ScreenPointOf(pressed->position()));
  Down(1, OnTheGlass());
  Step(15);
  EXPECT_GT(dent(), 0.2f);
  EXPECT_EQ(Count("sound", "squishy/squish"), 1);
  EXPECT_EQ(Count("sound", "squishy/tube_tap"), 0);
  Up(1);
  Up(0);
  Wait(1.5s);
  EXPECT_LT(dent(), 0.01f);

  Node& view = Find("Main Camera");
  EXPECT_NEAR(view.position().y, DragCamera::kTop, 1e-5f);
  for (int i = 0; i < 3; ++i) Drag(Vec2(540, 300), Vec2(540, 1700), 0.4s);
  const float lowest = view.position().y;
  EXPECT_LT(lowest, DragCamera::kTop - 1);
  EXPECT_TRUE(IsShowing("Tube/Stand"));
  for (int i = 0; i < 3; ++i) Drag(Vec2(540, 1700), Vec2(540, 300), 0.4s);
  EXPECT_NEAR(view.position().y, DragCamera::kTop, 1e-5f);
}

// Leaving in mid-press puts the world's own gravity back and leaves the gates and multi-touch alone.
TEST_F(SquishyTubeTest, LeavingMidPressPutsGravityBack) {
  for (const bool home : {true, false}) {
    SCOPED_TRACE(home ? "Home" : "back key");
    const Vec2 gravity = physics2d::gravity();
    Begin();
    EXPECT_EQ(physics2d::gravity(), Vec2(0, -15.81f));
    Down(0, OnTheGlass());
    Step(5);
    LeaveHolding(home);
    EXPECT_EQ(physics2d::gravity(), gravity);
    EXPECT_TRUE(shell::GatesOpen());
    EXPECT_TRUE(input::MultiTouch());
  }
  EXPECT_TRUE(TakeFaults().empty());
}

}  // namespace
}  // namespace kk::squishy
