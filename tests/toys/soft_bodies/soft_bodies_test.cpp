#include <cmath>

#include "engine/input/input.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d.h"
#include "engine/ui/slider.h"
#include "shell/gates.h"
#include "support/play_test.h"
#include "toys/soft_bodies/models.h"
#include "toys/soft_bodies/soft_bodies.h"

namespace kk::soft_bodies {
namespace {

// Largest angle, in degrees, between two unit vectors.
float AngleBetween(Vec3 a, Vec3 b) { return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.f, 1.f))); }

struct Posed {
  const char* name;
  MeshData mesh;
  std::vector<float> weights;
  /// Degrees that the blended normals may stray from the surface's.
  float shading = 8;
};

MeshData PoseOf(const MeshData& mesh, const std::vector<float>& weights) {
  MeshRenderer renderer(mesh);
  for (std::size_t i = 0; i < weights.size(); ++i) renderer.SetBlendShapeWeight(int(i), weights[i]);
  return renderer.PosedMesh();
}

// Every soft shape, at the weights that the toys show: it keeps its volume, its shading matches its surface,
// and no edge of it folds into a crease.
TEST(SoftShapesTest, KeepTheirVolumeAndStaySmoothWhereverTheyAreShown) {
  const std::vector<Posed> cases{
      {"pressed ball", SoftBall(1), {kPressedWeight}},
      {"pipe bent up", BendyPipe(8, 0.75f), {100, 0}},
      {"pipe bent down", BendyPipe(8, 0.75f), {0, 100}},
      {"pipe half up", BendyPipe(8, 0.75f), {50, 0}},
      // The two bends cancel out exactly, and their normals nearly so.
      {"pipe pulled both ways", BendyPipe(8, 0.75f), {100, 100}, 15},
  };
  for (const Posed& c : cases) {
    const MeshData posed = PoseOf(c.mesh, c.weights);
    EXPECT_NEAR(posed.Volume() / c.mesh.Volume(), 1, 0.1f) << c.name;
    MeshData surface = posed;
    surface.RecalculateNormals();
    float worstShading = 0, worstFold = 0;
    for (std::size_t i = 0; i < posed.vertices.size(); ++i) {
      worstShading = std::max(worstShading, AngleBetween(posed.normals[i], surface.normals[i]));
    }
    const auto triangles = posed.Triangles();
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
      for (int e = 0; e < 3; ++e) {
        worstFold = std::max(worstFold, AngleBetween(surface.normals[triangles[t + e]],
                                                     surface.normals[triangles[t + (e + 1) % 3]]));
      }
    }
    EXPECT_LT(worstShading, c.shading) << c.name;
    EXPECT_LT(worstFold, 25) << c.name;
  }
  // The pressed ball is flattened, and spreads to make up for it.
  const Bounds rest = SoftBall(1).bounds(), pressed = PoseOf(SoftBall(1), {kPressedWeight}).bounds();
  EXPECT_NEAR(pressed.size().y, 0.55f * rest.size().y, 0.02f);
  EXPECT_GT(pressed.size().x, 1.25f * rest.size().x);
  EXPECT_NEAR(pressed.min.y, rest.min.y, 0.01f) << "it is squashed onto its bottom";
}

class SoftBallsTest : public PlayTest {
 protected:
  std::vector<Ref<Node>> Balls() const { return FindAll("Ball"); }
  static bool Flat(const Node& ball) {
    return ball.Get<MeshRenderer>()->bounds().size().y < 1.3f &&
           ball.Get<SphereCollider3D>()->enabled() == false;
  }
  static bool Round(const Node& ball) {
    return ball.Get<MeshRenderer>()->bounds().size().y > 1.9f && ball.Get<SphereCollider3D>()->enabled();
  }
  int FlatCount() const {
    int flat = 0;
    for (const Ref<Node>& ball : Balls()) flat += Flat(*ball);
    return flat;
  }
  Vec2 On(const Ref<Node>& ball) const { return ScreenPointOf(ball->position()); }
};

TEST_F(SoftBallsTest, PressedBallsStayFlatUntilAllAreDownAndAFingerLifts) {
  Open("Soft Balls");
  Wait(1s);
  const auto balls = Balls();
  ASSERT_EQ(balls.size(), 7u);
  for (const Ref<Node>& ball : balls) EXPECT_TRUE(Round(*ball));
  ClearLog();

  // Two fingers at once, and lifted: both stay flat, and the press sound played once, not twice over itself.
  Down(0, On(balls[0]));
  Down(1, On(balls[1]));
  Wait(0.1s);
  EXPECT_TRUE(Flat(*balls[0]));
  EXPECT_TRUE(Flat(*balls[1]));
  EXPECT_EQ(Count("sound", "soft_bodies/squash"), 1);
  EXPECT_EQ(Count("haptic", "medium"), 2);
  Up(0);
  Up(1);
  Wait(0.5s);
  EXPECT_EQ(FlatCount(), 2);

  // A flat ball cannot be pressed again, and a finger on the tray between balls presses nothing.
  ClearLog();
  Tap(On(balls[0]));
  Tap(ScreenPointOf(Vec3(0, 0, 4.4f)));
  Wait(0.5s);
  EXPECT_EQ(Count("haptic", "medium"), 0);
  EXPECT_EQ(FlatCount(), 2);

  // Four more fingers, each on its own ball; one lifts with six down, and nothing comes back.
  for (int finger = 0; finger < 4; ++finger) Down(finger, On(balls[2 + finger]));
  Wait(0.2s);
  EXPECT_EQ(FlatCount(), 6);
  Up(3);
  Wait(0.2s);
  EXPECT_EQ(FlatCount(), 6);
  // The last ball, under a fifth finger; the moment a finger lifts, all seven come back.
  ClearLog();
  Down(3, On(balls[6]));
  Wait(0.2s);
  EXPECT_EQ(FlatCount(), 7);
  Up(0);
  Wait(0.6s);
  for (const Ref<Node>& ball : balls) EXPECT_TRUE(Round(*ball));
  EXPECT_EQ(Count("sound", "soft_bodies/spring_back"), 1);
  // Fingers still down keep nothing pressed, and press again only when they land anew.
  Up(1);
  Up(2);
  Up(3);
  Wait(0.2s);
  EXPECT_EQ(FlatCount(), 0);
  Tap(On(balls[4]));
  Wait(0.2s);
  EXPECT_TRUE(Flat(*balls[4]));
}

// Home or the back key with balls pressed under held fingers: nothing of the toy goes on in the menu.
TEST_F(SoftBallsTest, LeavingInMidPressLeavesNothingChanged) {
  const Vec2 gravity2 = physics2d::gravity();
  const Vec3 gravity3 = physics3d::gravity();
  for (const bool home : {true, false}) {
    Open("Soft Balls");
    Wait(0.5s);
    const auto balls = Balls();
    Down(0, On(balls[0]));
    Down(1, On(balls[1]));
    Wait(0.2s);
    Up(1);
    LeaveHolding(home);
    Wait(1s);
    EXPECT_TRUE(shell::GatesOpen());
    EXPECT_TRUE(input::MultiTouch());
    EXPECT_EQ(physics2d::gravity(), gravity2);
    EXPECT_EQ(physics3d::gravity(), gravity3);
    EXPECT_THAT(SoundsBesideMusic(), testing::IsEmpty());
  }
}

using SquishBallTest = PlayTest;

// What the player sees of the lobes: how much bigger than at rest they stand, on the whole.
float Puff() {
  float sum = 0;
  const auto lobes = FindAll("Lobe");
  for (const Ref<Node>& lobe : lobes) sum += lobe->localScale().x;
  return sum / float(lobes.size());
}

TEST_F(SquishBallTest, HoldingPuffsTheLobesAndADragTurnsTheBall) {
  Open("Squish Ball");
  Wait(1s);
  Node& ball = Find("Squish Ball");
  ASSERT_EQ(FindAll("Lobe").size(), 32u);
  const Vec2 middle = ScreenPointOf(ball.position());
  ClearLog();

  Down(0, middle);
  Wait(0.4s);
  EXPECT_NEAR(Puff(), 1.35f, 0.001f);
  EXPECT_EQ(Count("sound", "soft_bodies/squish"), 1);
  EXPECT_EQ(Count("haptic", "medium"), 1);
  // A second finger beside the first changes nothing; the first one's drag sideways turns the ball.
  Down(1, middle + Vec2(200, -300));
  const Quat before = ball.rotation();
  Slide(0, middle + Vec2(300, 0), 0.5s);
  const Quat after = ball.rotation();
  const float turned = glm::degrees(glm::angle(glm::inverse(before) * after));
  // 300 pixels make 30 on the axis, which at 200 degrees a second for every frame's share is 100 degrees.
  EXPECT_NEAR(turned, 100, 5);
  const Vec3 axis = glm::axis(after * glm::inverse(before));
  EXPECT_NEAR(std::abs(axis.x), 1, 0.01f) << "a sideways drag turns it about the world's x axis";
  Up(1);
  Up(0);
  Wait(0.4s);
  EXPECT_NEAR(Puff(), 1, 0.001f);
  // Still, the ball stays as it was left; another press sounds again.
  const Quat left = ball.rotation();
  Tap(middle);
  Wait(0.4s);
  EXPECT_EQ(Count("sound", "soft_bodies/squish"), 2);
  EXPECT_LT(glm::angle(glm::inverse(left) * ball.rotation()), 0.001f);
}

TEST_F(SquishBallTest, APressOnAButtonOnlyPressesTheButton) {
  Open("Squish Ball");
  Wait(1s);
  ClearLog();
  Down(0, "Sound");
  Wait(0.4s);
  EXPECT_NEAR(Puff(), 1, 0.001f);
  Up(0);
  Wait(0.2s);
  Tap("Sound");
  EXPECT_EQ(Count("sound", "soft_bodies/squish"), 0);

  // A hold that began on the ball and slid onto a button before lifting lets the lobes go down.
  Down(0, ScreenPointOf(Find("Squish Ball").position()));
  Wait(0.4s);
  EXPECT_NEAR(Puff(), 1.35f, 0.001f);
  Move(0, "Home");
  Up(0);
  Wait(0.4s);
  EXPECT_NEAR(Puff(), 1, 0.001f);
  EXPECT_EQ(SceneName(), "Squish Ball") << "a finger that did not land on Home does not press it";
}

TEST_F(SquishBallTest, LeavingInMidPressLeavesNothingChanged) {
  for (const bool home : {true, false}) {
    Open("Squish Ball");
    Wait(0.5s);
    Down(0, ScreenPointOf(Find("Squish Ball").position()));
    Wait(0.1s);
    LeaveHolding(home);
    Wait(1s);
    EXPECT_TRUE(shell::GatesOpen());
    EXPECT_TRUE(input::MultiTouch());
    EXPECT_THAT(SoundsBesideMusic(), testing::IsEmpty());
  }
}

class PipeTest : public PlayTest {
 protected:
  // Where the slider's track shows a value from 0 to 100.
  static Vec2 At(std::string_view slider, float value) {
    const Rect track = ScreenRectOf(Find(slider));
    return {track.min.x + track.size().x * value / 100, track.center().y};
  }
  // How far the pipe's ends stand above its middle, as it is drawn: the heights of the rings of its skin near
  // one end against those at its middle, on the whole.
  static float Bend() {
    const MeshData posed = Find("Pipe").Get<MeshRenderer>()->PosedMesh();
    float end = 0, middle = 0;
    int ends = 0, middles = 0;
    for (const Vec3 v : posed.vertices) {
      if (v.x > 3 && v.x < 3.3f) end += v.y, ++ends;
      if (std::abs(v.x) < 0.3f) middle += v.y, ++middles;
    }
    return end / float(ends) - middle / float(middles);
  }
};

TEST_F(PipeTest, EachSliderBendsThePipeItsWay) {
  Open("Pipe");
  Wait(1s);
  const float straight = Bend();
  EXPECT_NEAR(straight, 0, 0.1f);
  // One finger takes the upper slider all the way, another the lower one half way, at the same time.
  Down(0, At("Up", 0));
  Down(1, At("Down", 0));
  for (int step = 1; step <= 20; ++step) {
    Move(0, At("Up", 5.f * step));
    Move(1, At("Down", 2.5f * step));
    Step();
  }
  Up(0);
  Up(1);
  Wait(0.2s);
  EXPECT_NEAR(Find("Up").Get<ui::Slider>()->value(), 100, 1);
  EXPECT_NEAR(Find("Down").Get<ui::Slider>()->value(), 50, 1);
  const float both = Bend();
  EXPECT_GT(both, 0.3f) << "up at 100 outweighs down at 50";

  // Up back to 0: down alone at 50 bends it the other way, by a half of up's whole bend.
  Drag(At("Up", 100), At("Up", 0), 0.4s);
  Wait(0.2s);
  const float down = Bend();
  EXPECT_LT(down, -0.3f);
  EXPECT_NEAR(both, -down, 0.1f) << "the bends add up evenly";
  Drag(At("Down", 50), At("Down", 0), 0.4s);
  EXPECT_NEAR(Bend(), straight, 0.02f);
  EXPECT_GE(Count("sound", "soft_bodies/creak"), 1);
}

TEST_F(PipeTest, LeavingInMidSlideLeavesNothingChanged) {
  for (const bool home : {true, false}) {
    Open("Pipe");
    Wait(0.5s);
    Down(0, At("Up", 10));
    Move(0, At("Up", 60));
    LeaveHolding(home);
    Wait(1s);
    EXPECT_TRUE(shell::GatesOpen());
    EXPECT_TRUE(input::MultiTouch());
    EXPECT_THAT(SoundsBesideMusic(), testing::IsEmpty());
  }
}

}  // namespace
}  // namespace kk::soft_bodies
