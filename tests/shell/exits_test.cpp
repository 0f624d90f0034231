/*
 * Checks the ways out of a toy: the scene where each one ends, and what it logs or leaves in
 * shared state. A test opens a toy, taps an exit or calls its component, and lets frames pass with
 * Step or WaitForScene before it reads the scene name, because the change of scene is not expected
 * at once.
 */
#include "engine/physics3d/collider.h"
#include "shell/ads/ad_pacing.h"
#include "shell/ads/show_ad.h"
#include "shell/home.h"
#include "shell/older_exits.h"
#include "shell/scene_names.h"
#include "shell/shared_state.h"
#include "shell/shell_test.h"

namespace kk::shell {
namespace {

using testing::Contains;
using testing::ElementsAre;

using ExitsTest = ShellTest;

TEST_F(ExitsTest, HomeInMidCountdownLeavesTheMenuPlayableAndIsReported) {
  OpenToy();
  // A clip with a known name lets the sound log show that the button played its own source.
  Find("Home").With<AudioSource>("kit/coin");
  OpenAdCountdown();
  Step();
  // The countdown must really have paused the game, or finding GamePlay after the tap would prove
  // nothing.
  ASSERT_EQ(ShowAd::Instance->gameState, GameState::Paused);

  Tap("Home");
  EXPECT_EQ(ShowAd::Instance->gameState, GameState::GamePlay);
  EXPECT_THAT(Logged("analytics"), Contains("Toy_Home_Clicked"));
  EXPECT_THAT(Logged("sound"), Contains("kit/coin")) << "the Home button's own source";
  WaitForScene(kMenuScene);
  EXPECT_TRUE(IsShowing("Loading"));
  CloseAd(*this);  // the bar's own, half-way
  Wait(1.6s);
  EXPECT_FALSE(IsShowing("Loading")) << "a return hides the bar rather than launching anything";
  EXPECT_EQ(SceneName(), kMenuScene);
}

TEST_F(ExitsTest, ReplayStartsTheSceneAfreshButKeepsTheSharedCounters) {
  // The counter lives outside the scene and is captured by reference, so a node named "Build 2"
  // can only come from a second run of the builder.
  int built = 0;
  OpenToy([&](const Frame&) { scenes::Active().Add(fmt::format("Build {}", ++built)); });
  GameManager::Instance.Score = 7;
  Tap("Replay");
  Step(2);
  EXPECT_EQ(SceneName(), "Toy");
  EXPECT_TRUE(IsShowing("Build 2"));
  EXPECT_EQ(GameManager::Instance.Score, 7);
}

TEST_F(ExitsTest, TheOlderExitsGoWhereTheirScenesExpect) {
  struct Case {
    const char* name;
    std::function<void(Node&)> press;
    const char* scene;
    int logged;  // times "btn" is logged
  };
  const Case cases[] = {
      {"HomeScene", [](Node& n) { n.With<HomeScene>().goBacktoHome(); }, kMenuScene, 1},
      {"reloadScene", [](Node& n) { n.With<reloadScene>().ReloadScene(); }, kMenuScene, 0},
      {"SetofParticles.Back", [](Node& n) { n.With<SetofParticles>().Back(); }, kBootScene, 0},
      {"SetofParticles.Replay", [](Node& n) { n.With<SetofParticles>().Replay(); }, "Toy", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenToy();
    c.press(scene().Add("Exit"));
    Step(2);
    EXPECT_EQ(SceneName(), c.scene);
    EXPECT_EQ(Count("log", "btn"), c.logged);
  }
}

TEST_F(ExitsTest, AWorldHomeButtonSoundsAndGoesToTheBoot) {
  OpenToy([](const Frame&) {
    Node& button = scenes::Active().Add("World Home").At(0, 0, 0);
    // This button stands in the world and not in the toy's HUD, so the collider is what gives the
    // tap something to hit.
    button.With<BoxCollider3D>(Vec3(2));
    button.With<AudioSource>("kit/coin");
    button.With<Home1>();
  });
  Tap("World Home");
  // Read before the frames that change the scene, so the sound has to start with the tap itself.
  EXPECT_THAT(Logged("sound"), Contains("kit/coin"));
  Step(2);
  EXPECT_EQ(SceneName(), kBootScene);
}

}  // namespace
}  // namespace kk::shell
