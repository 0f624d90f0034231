#include "shell/toy_holders.h"
#include "engine/device/device.h"
#include "engine/gesture/selectable.h"
#include "engine/physics3d/body.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "kit/widgets.h"
#include "shell/shared_state.h"
#include "shell/toy_frame.h"
#include "support/play_test.h"

namespace kk::shell {
namespace {

using ToyHolders = PlayTest;

/// A scene with two holders of each kind that registers.
void TwoOfEach(Scene& scene) {
  for (const char* name : {"First", "Second"}) {
    Node& node = scene.Add(name);
    node.With<GameManagerFreeBall>();
    node.With<GameManagerToothGear>();
    node.With<GameManagerTreeLeaves>();
  }
}

/// The name of the node whose holder is registered, or "none".
std::string Registered() {
  const std::vector<Ref<Component>> holders{GameManagerFreeBall::instance, GameManagerToothGear::instance,
                                            GameManagerTreeLeaves::Instance};
  std::string names;
  for (const Ref<Component>& holder : holders) names += (holder ? holder->node().name() : "none") + " ";
  return names;
}

// The first holder of a scene keeps the place, and the holder of a scene opened again takes it from the one
// whose scene has gone; a scene without one leaves none behind.
TEST_F(ToyHolders, TheFirstOfEachSceneRegistersAndAGoneSceneLeavesNone) {
  Open("Holders", TwoOfEach);
  EXPECT_EQ(Registered(), "First First First ");
  const auto first = GameManagerTreeLeaves::Instance->id();

  Open("Holders", TwoOfEach);
  EXPECT_EQ(Registered(), "First First First ");
  EXPECT_NE(GameManagerTreeLeaves::Instance->id(), first);

  Open("Bare", [](Scene&) {});
  EXPECT_EQ(Registered(), "none none none ");

  // A second holder made later in the scene does not displace the first.
  Open("Holders", TwoOfEach);
  scene().Add("Late").With<GameManagerToothGear>();
  Step();
  EXPECT_EQ(GameManagerToothGear::instance->node().name(), "First");
}

/// A ball that fingers may pick up, and a stone that they may not.
void Balls(Scene& scene) {
  scene.Add("Camera").At(0, 0, -10).With<Camera>();
  scene.Add("Holder").With<GameManagerFreeBall>();
  for (const auto& [name, x, tag] : {std::tuple{"Ball", -1.5f, "Player"}, {"Stone", 1.5f, "Untagged"}}) {
    Node& ball = scene.Add(name).At(x, 0, 0).Tagged(tag);
    ball.With<SphereCollider3D>(0.5f);
    ball.With<Body3D>();
    ball.With<Selectable>();
  }
}

// Only the way the phone tips counts, never how far; a phone lying flat leaves the balls floating. The
// next scene gets gravity and the gyroscope back as they were.
TEST_F(ToyHolders, TheFreeBallsFallTheWayThePhoneTips) {
  const Vec3 before = physics3d::gravity();
  Open("Free Balls", Balls);
  EXPECT_TRUE(device::GyroscopeOn());
  struct Case {
    Vec3 tilt, gravity;
  };
  for (const auto& [tilt, gravity] : {Case{{0, 0, -1}, {0, 0, 0}}, Case{{0.01f, 0, -1}, {9.8f, 0, 0}},
                                      Case{{0.6f, -0.8f, 0.2f}, {5.88f, -7.84f, 0}}}) {
    Tilt(tilt);
    Step();
    EXPECT_LT(glm::distance(physics3d::gravity(), gravity), 0.001f) << tilt.x << " " << tilt.y;
  }
  Open("Bare", [](Scene&) {});
  EXPECT_EQ(physics3d::gravity(), before);
  EXPECT_FALSE(device::GyroscopeOn());
}

// A finger on the ball holds it still for the scene's drag; lifting any finger lets every ball go.
TEST_F(ToyHolders, AFreeBallIsHeldUntilAnyFingerLifts) {
  Open("Free Balls", Balls);
  const Ref<Body3D> ball = Find("Ball").Get<Body3D>();
  const Ref<Body3D> stone = Find("Stone").Get<Body3D>();
  const auto held = [](const Ref<Body3D>& body) {
    return body->kinematic && body->gravityScale == 0 && body->node().Get<Selectable>()->selected();
  };

  Down(0, "Stone");
  EXPECT_FALSE(held(stone));
  Up(0);

  Down(0, "Ball");
  EXPECT_TRUE(held(ball));
  const float y = ball->node().position().y;
  Wait(0.3s);
  EXPECT_FLOAT_EQ(ball->node().position().y, y);

  Down(1, WorldPoint(0, 3));
  Up(1);
  EXPECT_FALSE(ball->kinematic);
  EXPECT_EQ(ball->gravityScale, 1);
  EXPECT_FALSE(ball->node().Get<Selectable>()->selected());
  EXPECT_TRUE(GameManagerFreeBall::instance->Selectedballs.empty());
  Wait(0.3s);
  EXPECT_LT(ball->node().position().y, y - 0.1f);
  Up(0);
}

// A second finger takes the ball under itself, though the first finger lies on the stone, and the ball is
// the second finger's to carry.
TEST_F(ToyHolders, ASecondFingerTakesTheBallUnderItselfNotTheOneUnderTheFirst) {
  Open("Free Balls", Balls);
  Down(0, "Stone");
  Down(1, "Ball");
  const Node& ball = Find("Ball");
  EXPECT_TRUE(ball.Get<Body3D>()->kinematic);
  EXPECT_EQ(ball.Get<Selectable>()->finger(), 1);
  EXPECT_FALSE(Find("Stone").Get<Body3D>()->kinematic);
  Up(1);
  Up(0);
}

// Pick the fruit; then a finger that lands on a seed and slides over the rest sends each out once, with a
// pulse and a sound each, and counts it. Restart brings the panel back.
TEST_F(ToyHolders, EachSeedTouchedJumpsOutOnce) {
  GameManager::Instance.Bean = 0;
  Open("Seeds", [](Scene& scene) {
    scene.Add("Camera").At(0, 0, -10).With<Camera>();
    const Frame frame = AddToyFrame(scene);
    auto& seeds = scene.Add("Seeds").With<GameManagerSeeds>();
    seeds.SeedJumpOut = scene.Add("Pop").With<AudioSource>("kit/chime");
    Node& fruit = scene.Add("Apple").Hidden();
    seeds.Fruits = {fruit};
    seeds.Seeds = {scene.Add("Apple Seeds").Hidden()};
    for (int i = 0; i < 3; ++i) {
      Node& seed = seeds.Seeds[0]->Add(fmt::format("Seed {}", i)).At(i * 1.5f - 1.5f, 0, 0).Tagged("Seed");
      seed.With<SphereCollider3D>(0.4f);
    }
    seeds.Seeds[0]->Add("Core").At(0, -2, 0).With<SphereCollider3D>(0.4f);
    seeds.ButtonsPanel = ui::AddRow(frame.hud, "Fruit Choice", 10).node();
    kit::AddRoundButton(*seeds.ButtonsPanel, "Apple Button", "kit/icon_undo")
        .OnClick(seeds, [&seeds, &fruit] {
          seeds.OnButtonSelect(fruit);
          seeds.FruitsActivation(0);
        });
    kit::AddRoundButton(frame.hud, "Restart", "kit/icon_undo")
        .Anchor(ui::Top, {0, -200})
        .OnClick(seeds, &GameManagerSeeds::RestartActivity);
  });
  Tap("Apple Button");
  EXPECT_FALSE(IsShowing("Fruit Choice"));
  EXPECT_TRUE(IsShowing("Seed 1"));
  ClearLog();

  Down(0, "Seed 0");
  Move(0, "Seed 1");
  Move(0, "Seed 2");
  Move(0, "Seed 1");
  Move(0, "Core");
  Up(0);
  EXPECT_EQ(GameManager::Instance.Bean, 3);
  EXPECT_EQ(Count("sound", "kit/chime"), 3);
  EXPECT_EQ(Logged("haptic").size(), 3);
  Wait(1.1s);
  for (const char* seed : {"Seed 0", "Seed 1", "Seed 2"}) EXPECT_EQ(Find(seed).position(), Vec3(0, -10, 0));
  EXPECT_EQ(Find("Core").position(), Vec3(0, -2, 0));

  Tap("Restart");
  Step(2);
  EXPECT_TRUE(IsShowing("Fruit Choice"));
  EXPECT_FALSE(IsShowing("Seed 1"));
  EXPECT_EQ(GameManager::Instance.Bean, 3) << "the count is the app's, not the scene's";
}

}  // namespace
}  // namespace kk::shell
