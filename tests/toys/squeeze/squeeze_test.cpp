#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/render/camera.h"
#include "shell/scene_names.h"
#include "shell/shell.h"
#include "support/engine_test.h"
#include "support/play_test.h"
#include "toys/squeeze/decals.h"
#include "toys/squeeze/first_squeezer.h"
#include "toys/squeeze/squeezer.h"
#include "toys/squeeze/vertex_cache.h"

namespace kk::Squeezer {
namespace {

class SqueezeTest : public PlayTest {
 protected:
  void Begin() {
    Open("Squeeze");
    Wait(0.3s);
  }

  static SqueezerOpt& Body() { return *Find("Stress Ball").Get<SqueezerOpt>(); }

  /// A world point on the ball's front, `x` and `y` across it from -1 to 1.
  static WorldPoint OnBall(float x, float y) {
    const Node& ball = Body().node();
    return WorldPoint(ball.TransformPoint(Vec3(x, y, -std::sqrt(std::max(0.0f, 1 - x * x - y * y)))));
  }

  /// How far the vertex that has moved most is from rest, in the mesh's units.
  static float DeepestDent() {
    float deepest = 0;
    for (int i = 0; i < Body().VertexCount(); ++i) {
      deepest = std::max(deepest, glm::length(Body().CurrentPosition(i) - Body().RestPosition(i)));
    }
    return deepest;
  }

  /// How far the vertices near a rest point have been pushed in, along the view, at most.
  static float DentNear(Vec3 local) {
    const Vec3 along = Body().job().pressureDirection;
    float deepest = 0;
    for (int i = 0; i < Body().VertexCount(); ++i) {
      if (glm::length(Body().RestPosition(i) - local) > 0.2f) continue;
      deepest = std::max(deepest, glm::dot(Body().CurrentPosition(i) - Body().RestPosition(i), along));
    }
    return deepest;
  }

  int SquishSounds() const { return Count("sound", "squeeze/squelch") + Count("sound", "squeeze/squeak"); }
};

// The skin is smoothed over the neighbours that share a triangle, seams welded, so they come first in each
// entry; the rest are a step further on.
TEST(SqueezeCache, ListsTheVerticesThatShareATriangleFirst) {
  // A strip of four triangles: 0 2 4 along the bottom, 1 3 5 along the top, and 6 a second copy of 2.
  const MeshData strip{
      .vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0}, {1, 0, 0}},
      .submeshes = {{0, 1, 2, 1, 3, 2, 6, 3, 4, 3, 5, 4}}};
  const std::vector<VertexCache> cache = BuildVertexCache(strip, 2);
  ASSERT_EQ(cache.size(), 6u);
  EXPECT_EQ(cache[2].duplicatedMeshIndexes, std::vector<int>{6});
  const std::vector<std::pair<std::vector<int>, std::vector<int>>> expected = {
      {{1, 2}, {3, 4}},    {{0, 2, 3}, {4, 5}}, {{0, 1, 3, 4}, {5}},
      {{1, 2, 4, 5}, {0}}, {{2, 3, 5}, {0, 1}}, {{3, 4}, {1, 2}}};
  for (size_t i = 0; i < cache.size(); ++i) {
    const std::vector<int>& all = cache[i].neighboursCacheIndexes;
    ASSERT_LE(cache[i].adjacentCount, std::ssize(all)) << i;
    std::vector<int> adjacent(all.begin(), all.begin() + cache[i].adjacentCount);
    std::vector<int> further(all.begin() + cache[i].adjacentCount, all.end());
    std::ranges::sort(adjacent);
    std::ranges::sort(further);
    EXPECT_EQ(adjacent, expected[i].first) << i;
    EXPECT_EQ(further, expected[i].second) << i;
  }
}

// The toy's own ball fits in one batch of work; a finer one is spread over the cores, and must dent and
// rise as the whole.
class FineBall : public EngineTest {};

TEST_F(FineBall, SpreadOverTheCoresItDentsUnderAFingerAndRisesAgain) {
  scene().Add("Camera").At(0, 0, -10).With<Camera>();
  const MeshData shape = mesh::EvenSphere(1, 48);
  Node& ball = scene().Add("Ball");
  auto& skin = ball.With<MeshRenderer>(shape);
  auto& body = ball.With<SqueezerOpt>();
  body.camera = Camera::Main();
  body.meshFilter = skin;
  body.pressureRadius = 0.26f;
  body.pressureDeep = 0.3f;
  body.returnSpeed = 2;
  body.verticesCache = BuildVertexCache(shape, 3);
  Step();
  ASSERT_GT(body.VertexCount(), 8192) << "more than one batch";

  const Vec3 front(0, 0, -1);
  body.StartTouch(0, front, front);
  Step(30);
  float deepest = 0;
  int moved = 0;
  for (int i = 0; i < body.VertexCount(); ++i) {
    const float dent = glm::length(body.CurrentPosition(i) - body.RestPosition(i));
    deepest = std::max(deepest, dent);
    moved += dent > 1e-4f;
    if (glm::length(body.RestPosition(i) - front) > 0.8f) {
      EXPECT_LT(dent, 0.05f) << i;
    }
  }
  EXPECT_GT(deepest, 0.1f);
  EXPECT_LT(moved, body.VertexCount() / 4);

  body.StopTouch(0);
  Step(180);
  float left = 0;
  for (int i = 0; i < body.VertexCount(); ++i) {
    left = std::max(left, glm::length(body.CurrentPosition(i) - body.RestPosition(i)));
  }
  EXPECT_LT(left, deepest / 20);
}

// A flat sheet seen from above, with the body's defaults: the passes' numbers can be worked out by hand.
class SqueezeSheet : public EngineTest {
 protected:
  SqueezeSheet() {
    scene().Add("Camera").At(0, 10, 0).Turned({90, 0, 0}).With<Camera>();
    const MeshData shape = mesh::Sheet(Vec2(2), 20, 20);
    Node& sheet = scene().Add("Sheet");
    auto& skin = sheet.With<MeshRenderer>(shape);
    body = sheet.With<SqueezerOpt>();
    body->camera = Camera::Main();
    body->meshFilter = skin;
    body->verticesCache = BuildVertexCache(shape, 1);
    Step();
  }

  /// The welded vertex at rest at `at`.
  int At(Vec3 at) const {
    for (int i = 0; i < body->VertexCount(); ++i) {
      if (glm::length(body->RestPosition(i) - at) < 1e-4f) return i;
    }
    ADD_FAILURE() << "no vertex at rest there";
    return 0;
  }
  Vec3 Offset(int vertex) const { return body->CurrentPosition(vertex) - body->RestPosition(vertex); }

  Ref<SqueezerOpt> body;
  /// The speeds of the passes, as the frame time at start makes them.
  const float press = 5.f / 60, back = 1.f / 60;
};

TEST_F(SqueezeSheet, AFreshPressSinksTowardsItsDepthAndTheSheetRisesByTheSameShareEachFrame) {
  ASSERT_NEAR(body->job().pressureSpeed, press, 1e-6f);
  EXPECT_NEAR(glm::length(body->job().pressureDirection - Vec3(0, -1, 0)), 0, 1e-5f);
  const int centre = At(Vec3(0)), near = At(Vec3(0.1f, 0, 0)), far = At(Vec3(0.9f, 0, 0.9f));
  body->StartTouch(0, Vec3(0), kUp);
  Step();
  // Half the radius out, a quarter of it squared, the target is 0.4 less a quarter of 0.5; each pressed
  // vertex then eases back by its share in the next pass.
  EXPECT_NEAR(Offset(centre).y, -0.4f * press * (1 - back), 1e-5f);
  EXPECT_NEAR(Offset(near).y, -(0.4f - 0.25f * 0.5f) * press * (1 - back), 1e-5f);
  EXPECT_LT(glm::length(Offset(far)), 1e-6f) << "the rings reach it, but hardly move it";
  const float first = -Offset(centre).y;
  Step();
  EXPECT_NEAR(-Offset(centre).y, (first + (0.4f - first) * press) * (1 - back), 1e-5f);

  Step(30);
  body->StopTouch(0);
  // No finger: every vertex, the dent and the ring round it, keeps the same share of its way home each frame.
  std::vector<Vec3> before(body->VertexCount());
  for (int i = 0; i < body->VertexCount(); ++i) before[i] = Offset(i);
  for (int frame = 0; frame < 5; ++frame) {
    Step();
    for (int i = 0; i < body->VertexCount(); ++i) {
      ASSERT_NEAR(glm::length(Offset(i) - before[i] * (1 - back)), 0, 1e-6f) << i;
      before[i] = Offset(i);
    }
  }
  EXPECT_LT(Offset(centre).y, 0) << "it never overshoots";
}

TEST_F(SqueezeSheet, ASlidingFingerDragsTheSkinUntilItsStrengthIsSpent) {
  const int centre = At(Vec3(0)), outside = At(Vec3(0.4f, 0, 0));
  body->StartTouch(0, Vec3(0), kUp);
  Touch moving = body->GetTouchFromJob(0);
  moving.pressureDelta = Vec3(0.01f, 0, 0);
  body->SetTouchToJob(0, moving);
  Step();
  // Half of the finger's movement, across the view, under the finger; nothing beyond the drag radius.
  const Vec3 across = Vec3(glm::transpose(body->job().toPressureSpace) * Vec4(0.01f, 0, 0, 0));
  EXPECT_NEAR(glm::dot(Offset(centre), across) / glm::dot(across, across), 0.5f * (1 - back), 1e-4f);
  EXPECT_NEAR(glm::dot(Offset(outside), across), 0, 1e-6f);

  // Held still, the last movement keeps dragging, but never past the farthest a vertex may go.
  Step(120);
  for (int i = 0; i < body->VertexCount(); ++i) ASSERT_LE(glm::length(Offset(i)), 0.4f + 1e-5f) << i;
  EXPECT_GT(glm::dot(Offset(centre), across) / glm::length(across), 10 * 0.005f);

  // Spent: it neither drags nor presses, and as no ring is reached nothing eases back either.
  Touch spent = body->GetTouchFromJob(0);
  spent.pressureMult = 0;
  body->SetTouchToJob(0, spent);
  std::vector<Vec3> held(body->VertexCount());
  for (int i = 0; i < body->VertexCount(); ++i) held[i] = body->CurrentPosition(i);
  Step(3);
  for (int i = 0; i < body->VertexCount(); ++i) ASSERT_EQ(body->CurrentPosition(i), held[i]) << i;
  EXPECT_EQ(body->lastPassCount(), 1);
}

// The drawers on a scene of their own: a mesh, a drawer of each kind and nothing that asks them to draw.
class Drawers : public EngineTest {
 protected:
  Drawers() {
    scene().Add("Camera").At(0, 0, -10).With<Camera>();
    Node& ball = scene().Add("Ball");
    skin = ball.With<MeshRenderer>(mesh::EvenSphere(1, 4));
    decals = scene().Add("Decals").With<DecalDrawer>();
    decals->decalShader = Shader("squeeze/decal.glsl");
    decals->mesh = skin;
    points = scene().Add("Points").With<VertexDrawer>();
    points->initMaterial = Material(Shader("squeeze/decal.glsl"));
    points->mat = Material(Shader("squeeze/decal.glsl"));
    points->mesh = skin;
  }

  Ref<MeshRenderer> skin;
  Ref<DecalDrawer> decals;
  Ref<VertexDrawer> points;
};

TEST_F(Drawers, ARequestIsDrawnOnceInTheNextFrameAndTheBaseMeshEveryFrame) {
  Step();
  EXPECT_EQ(points->drawnCount(), 2) << "the start's draw and the first frame's";
  EXPECT_EQ(decals->drawnCount(), 0);

  // Asked for between two steps, as the decal routines do after the drawer's own: drawn once, power 0 too.
  decals->DrawDecal(Vec3(0, 0, -1), Mat4(1), 0.5f);
  decals->DrawDecal(Vec3(0, 1, 0), Mat4(1), 0);
  points->AddPressure(Vec3(0, 0, -1), Vec3(0, 0, -1));
  points->AddPressure(Vec3(1, 0, 0), Vec3(1, 0, 0));
  Step();
  EXPECT_EQ(decals->drawnCount(), 2);
  EXPECT_EQ(points->drawnCount(), 3);
  ASSERT_TRUE(decals->decalsData.empty());
  Step();
  EXPECT_EQ(decals->drawnCount(), 0);
  EXPECT_EQ(points->drawnCount(), 1);
}

TEST_F(Drawers, EveryPressurePointHasAMaterialOfItsOwn) {
  Step();
  points->SetSize(0.3f);
  points->AddPressure(Vec3(0, 0, -1), Vec3(0, 0, -1));
  points->AddPressure(Vec3(1, 0, 0), Vec3(1, 0, 0));
  const Material first = points->vertexData[0].material, second = points->vertexData[1].material;
  EXPECT_FLOAT_EQ(first.GetFloat("_DecalSize"), 0.3f) << "copied from the template";
  Step();
  EXPECT_EQ(first.GetVector("_Position"), Vec4(0, 0, -1, 0));
  EXPECT_EQ(first.GetVector("_Normal"), Vec4(0, 0, -1, 0));
  EXPECT_EQ(second.GetVector("_Position"), Vec4(1, 0, 0, 0));
  EXPECT_EQ(points->mat.GetVector("_Position"), Vec4(0)) << "the template keeps its own values";

  // The decal drawer gives each request the size of the moment it was made.
  decals->SetSize(0.1f);
  decals->DrawDecal(Vec3(0), Mat4(1), 1);
  decals->SetSize(0.4f);
  decals->DrawDecal(Vec3(0), Mat4(1), 1);
  EXPECT_FLOAT_EQ(decals->decalsData[0].material.GetFloat("_DecalSize"), 0.1f);
  EXPECT_FLOAT_EQ(decals->decalsData[1].material.GetFloat("_DecalSize"), 0.4f);
}

// The body's first form: nothing feeds it, so it only holds its mesh at rest, whatever is done to it.
TEST_F(Drawers, TheFirstFormOfTheBodyReadsItsPressureAndHoldsItsMeshAtRest) {
  Bitmap pressure(2, 1);
  pressure.At(0, 0) = {255, 0, 0, 255};
  pressure.At(1, 0) = {0, 0, 0, 255};
  auto& body = skin->node().With<Squeezer>();
  body.pressureTexture = Texture(pressure);
  body.pressureDeep = 0.4f;
  body.pressureRadius = 0.25f;
  body.decalSizeMult = 2;
  body.decalDrawer = decals;
  Step();
  ASSERT_EQ(body.pressureWidth(), 2);
  EXPECT_NEAR(body.pressure(0, 0), 0.2f, 1e-6f);
  EXPECT_NEAR(body.pressure(1, 0), -0.2f, 1e-6f);
  EXPECT_FLOAT_EQ(decals->size, 0.5f);

  // Each vertex knows the others of its triangles once, with the rest offset to each.
  const MeshData& mesh = skin->mesh();
  ASSERT_EQ(body.vertices().size(), mesh.vertices.size());
  const std::vector<uint32_t> triangles = mesh.Triangles();
  const auto& first = body.vertices()[triangles[0]].connections;
  for (const int other : {1, 2}) {
    EXPECT_EQ(std::ranges::count_if(first, [&](const auto& c) { return c.vertex == int(triangles[other]); }),
              1);
  }
  for (const auto& c : first) {
    EXPECT_EQ(c.initDistance, mesh.vertices[c.vertex] - mesh.vertices[triangles[0]]);
  }

  const std::vector<Vec3> rest = mesh.vertices;
  Step(10);
  EXPECT_EQ(skin->mesh().vertices, rest);
}

// A finger slot turned about a point keeps its distances: its three places turn together, and the slide from
// where it landed turns with them.
TEST(SqueezeTouch, TurnsItsPlacesAboutAPointAndKeepsTheirDistances) {
  kk::Squeezer::Touch t;
  t.localInitPosition = {2, 0, 0};
  t.localCurrentPosition = {3, 0, 0};
  t.wasLocalCurrentPosition = {2.5f, 0, 0};
  t.localCurrentToInitDistance = {1, 0, 0};
  t.RotateInLocalSpace({1, 0, 0}, AngleAxis(90, {0, 0, 1}));
  EXPECT_NEAR(glm::distance(t.localInitPosition, Vec3(1, 1, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(t.localCurrentPosition, Vec3(1, 2, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(t.wasLocalCurrentPosition, Vec3(1, 1.5f, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(t.localCurrentToInitDistance, Vec3(0, 1, 0)), 0, 1e-5f);

  Vec3 p{0, 0, 5};
  kk::Squeezer::Touch::RotatePoint(p, {0, 0, 5}, AngleAxis(45, {1, 0, 0}));
  EXPECT_EQ(p, Vec3(0, 0, 5));
}

// A decal fades in over its appear time, holds, and fades out from the power it reached; the fade-out's
// steps are measured against the appear time.
TEST(SqueezeDecal, FadesInHoldsAndFadesOutFromWhereItGot) {
  struct Case {
    const char* what;
    float appear, disappear;
    int inSteps;  ///< Frames of 1/8 s before the finger lifts.
    std::vector<float> powers;
  };
  const std::vector<Case> cases = {
      {"held", 0.5f, 0.5f, 7, {0, 0.25f, 0.5f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.5f, 0.25f, 0}},
      {"lifted while fading in", 0.5f, 0.5f, 3, {0, 0.25f, 0.5f, 0.5f, 0.25f, 0}},
      {"a longer fade-out, stepped by the appear time", 0.5f, 1, 2, {0, 0.25f, 0.5f, 0.25f, 0}},
  };
  for (const Case& c : cases) {
    DecalCoroutine decal;
    decal.decalAppearTime = c.appear;
    decal.decalDisappearTime = c.disappear;
    std::vector<float> powers;
    for (int frame = 0; frame < 40; ++frame) {
      if (frame == c.inSteps) decal.needToHide = true;
      if (!decal.Step(0.125f)) break;
      powers.push_back(decal.decal.power);
    }
    ASSERT_EQ(powers.size(), c.powers.size()) << c.what;
    for (std::size_t i = 0; i < powers.size(); ++i) EXPECT_NEAR(powers[i], c.powers[i], 1e-4f) << c.what << i;
  }
}

// A squish comes from the side of the screen that was pressed; a finger that slides as far as the body lets
// it from where it landed presses no more.
TEST_F(SqueezeTest, ASquishIsHeardFromItsSideAndASlidFingerPressesNoMore) {
  Begin();
  for (const float x : {-0.5f, 0.5f}) {
    Down(0, OnBall(x, 0));
    const auto sounds = FindAll("Squish Sound");
    ASSERT_EQ(sounds.size(), 1u) << x;
    const Vec2 screen = ScreenPointOf(OnBall(x, 0).position);
    EXPECT_NEAR(sounds.front()->Get<AudioSource>()->pan, (screen.x / 1080 - 0.5f) * Body().soundStereoPower,
                1e-3f);
    EXPECT_EQ(x < 0, sounds.front()->Get<AudioSource>()->pan < 0) << x;
    Up(0);
    Wait(1s);
  }

  // Two fingers, so that the ball does not turn.
  Down(0, OnBall(-0.3f, 0));
  Down(1, OnBall(0.3f, 0.4f));
  Slide(0, OnBall(-0.3f, -0.1f), 0.1s);
  const float partly = Body().GetTouchFromJob(0).pressureMult;
  EXPECT_GT(partly, 0.5f);
  EXPECT_LT(partly, 1);
  Slide(0, OnBall(-0.3f, -0.6f), 0.2s);
  EXPECT_FLOAT_EQ(Body().GetTouchFromJob(0).pressureMult, 0);
  Up(0);
  Up(1);
}

const Vec2 kFingers[] = {{-0.45f, 0.35f}, {0.4f, 0.4f}, {-0.35f, -0.4f}, {0.45f, -0.3f}};

TEST_F(SqueezeTest, FourFingersDentTheBallWhereTheyPressAndItRisesAgainWhenTheyLift) {
  Begin();
  const MeshData& mesh = Body().meshFilter->mesh();
  EXPECT_GE(Body().VertexCount(), 5000);
  // Every vertex of the mesh moves with exactly one welded entry.
  std::vector<int> owners(mesh.vertices.size());
  for (const VertexCache& entry : Body().verticesCache) {
    ++owners[entry.index];
    for (const int copy : entry.duplicatedMeshIndexes) ++owners[copy];
  }
  EXPECT_TRUE(std::ranges::all_of(owners, [](int n) { return n == 1; }));
  EXPECT_LT(DeepestDent(), 1e-5f);

  ClearLog();
  for (int finger = 0; finger < 4; ++finger) Down(finger, OnBall(kFingers[finger].x, kFingers[finger].y));
  EXPECT_EQ(Body().GetTouchCount(), 4);
  EXPECT_EQ(SquishSounds(), 4);
  EXPECT_EQ(Logged("haptic").size(), 4u);
  Wait(0.8s);
  for (const Vec2 at : kFingers) {
    const Vec3 rest(at.x, at.y, -std::sqrt(1 - glm::dot(at, at)));
    EXPECT_GT(DentNear(rest), 0.12f) << at.x << ", " << at.y;
  }
  // Far from every finger the skin has hardly moved, and nothing went beyond its limit.
  EXPECT_LT(DentNear({0, 0, 1}), 0.05f);
  EXPECT_LE(DeepestDent(), Body().maxMoveDistance + 1e-4f);
  EXPECT_LT(Body().lastPassCount(), 57);
  EXPECT_EQ(Find("Decal Drawer").Get<DecalDrawer>()->drawnCount(), 4);
  // Held fingers do not turn the ball.
  EXPECT_EQ(Body().node().localRotation(), kNoRotation);

  const float dented = DeepestDent();
  for (int finger = 0; finger < 4; ++finger) Up(finger);
  EXPECT_EQ(Body().GetTouchCount(), 0);
  Wait(1s);
  EXPECT_LT(DeepestDent(), dented * 0.5f);
  Wait(5s);
  EXPECT_LT(DeepestDent(), 0.005f);
  Step(2);
  EXPECT_EQ(Find("Decal Drawer").Get<DecalDrawer>()->drawnCount(), 0);
  EXPECT_TRUE(TakeFaults().empty());
}

TEST_F(SqueezeTest, OneFingerTurnsTheBallWithinItsLimitsAndTwoDoNot) {
  Begin();
  Down(0, OnBall(-0.2f, 0));
  Slide(0, OnBall(0.5f, 0), 0.5s);
  const Vec3 turned = Body().node().localEulerAngles();
  EXPECT_GT(std::min(turned.y, 360 - turned.y), 10.0f);
  // Up and down is held to 60 degrees either way.
  Slide(0, OnBall(0.5f, 0.95f), 0.4s);
  Slide(0, OnBall(0.5f, -0.95f), 0.4s);
  Slide(0, OnBall(0.5f, 0.95f), 0.4s);
  Slide(0, OnBall(0.5f, -0.95f), 0.4s);
  const Vec3 angles = Body().node().localEulerAngles();
  for (int axis = 0; axis < 3; ++axis) {
    const float signedAngle = angles[axis] > 180 ? angles[axis] - 360 : angles[axis];
    EXPECT_LE(std::abs(signedAngle), Body().rotationAngleLimit[axis] + 0.5f) << axis;
  }
  Up(0);

  Step(2);
  const Quat before = Body().node().localRotation();
  Down(0, OnBall(-0.3f, 0));
  Down(1, OnBall(0.3f, 0.3f));
  Slide(0, OnBall(0.2f, 0), 0.4s);
  EXPECT_EQ(Body().node().localRotation(), before);
  Up(0);
  Up(1);
}

TEST_F(SqueezeTest, AFingerThatSlidesOffLetsGoAndAFifthFingerIsIgnored) {
  Begin();
  Down(0, OnBall(0, 0));
  Down(1, OnBall(0.4f, 0.4f));
  Slide(0, Vec2(40, 200), 0.4s);  // Off the ball, to the corner.
  EXPECT_FALSE(Body().GetTouchFromJob(0).isActive);
  EXPECT_TRUE(Body().GetTouchFromJob(1).isActive);

  Up(0);

  ClearLog();
  Down(2, OnBall(-0.4f, 0.4f));
  Down(3, OnBall(-0.4f, -0.4f));
  Down(4, OnBall(0.4f, -0.4f));
  EXPECT_EQ(Body().GetTouchCount(), 4);
  EXPECT_TRUE(Logged("warning").empty());
  Down(5, OnBall(0.1f, 0.1f));  // A fifth finger on the ball.
  EXPECT_EQ(Body().GetTouchCount(), 4);
  EXPECT_EQ(Count("warning", "Can't add touch with id more than 4"), 1);
  for (int finger = 1; finger <= 5; ++finger) Up(finger);
  EXPECT_EQ(Body().GetTouchCount(), 0);
  EXPECT_TRUE(input::MultiTouch());
}

TEST_F(SqueezeTest, WithSoundOffAPressIsFeltNotHeardAndClosedGatesFreezeTheBall) {
  Begin();
  Tap("Sound");
  ClearLog();
  Down(0, OnBall(0, 0));
  EXPECT_EQ(SquishSounds(), 0);
  EXPECT_EQ(Logged("haptic").size(), 1u);
  Wait(0.5s);
  Up(0);
  Step();

  shell::StaticScript::canTouchItem = false;
  const float frozen = DeepestDent();
  Wait(1s);
  EXPECT_FLOAT_EQ(DeepestDent(), frozen);
  Down(0, OnBall(0.3f, 0.3f));
  EXPECT_EQ(Body().GetTouchCount(), 0);
  Up(0);
  shell::StaticScript::canTouchItem = true;
  Wait(1s);
  EXPECT_LT(DeepestDent(), frozen);
}

TEST_F(SqueezeTest, LeavingByHomeOrBackWithFingersDownLeavesNothingBehind) {
  for (const bool byHome : {true, false}) {
    SCOPED_TRACE(byHome ? "Home" : "back");
    Begin();
    for (int finger = 0; finger < 3; ++finger) Down(finger, OnBall(kFingers[finger].x, kFingers[finger].y));
    Wait(0.2s);
    if (byHome) {
      Tap("Home");
    } else {
      Press(Key::Back);
    }
    for (int finger = 0; finger < 3; ++finger) Up(finger);
    WaitForScene(shell::kMenuScene);
    Wait(1s);
    EXPECT_TRUE(input::MultiTouch());
    EXPECT_TRUE(shell::GatesOpen());
    EXPECT_TRUE(FindAll("Squish Sound").empty());
    EXPECT_TRUE(TakeFaults().empty());
  }
}

}  // namespace
}  // namespace kk::Squeezer
