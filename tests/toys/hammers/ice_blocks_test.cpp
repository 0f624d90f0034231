#include "engine/input/input.h"
#include "engine/mesh/shatterable.h"
#include "engine/physics/body_settings.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "shell/behaviours/shatter.h"
#include "shell/gates.h"
#include "shell/shared_state.h"
#include "support/play_test.h"

namespace kk::hammers {
namespace {

using IceBlocksTest = PlayTest;

TEST_F(IceBlocksTest, EverySwingBreaksTheBlockOnTheStumpUntilAllAreBrokenAndReplayBringsThemBack) {
  Open("IceCub");
  Wait(1s);
  EXPECT_EQ(FindAll("Ice Block").size(), 6u);
  for (int broken = 1; broken <= 6; ++broken) {
    Tap("Smash");
    Wait(0.5s);
    EXPECT_EQ(Count("sound", "hammers/ice_burst"), broken);
    EXPECT_EQ(FindAll("Ice Block").size(), 6u - broken);
    EXPECT_FALSE(Find("Main").childCount() == 0);  // Its shards fly.
    EXPECT_EQ(TextOf("Broken"), std::to_string(broken));
    Wait(1.6s);
    EXPECT_TRUE(Find("Main").childCount() == 0);  // And are gone.
  }
  EXPECT_EQ(Count("sound", "hammers/swing"), 6);
  EXPECT_EQ(Count("sound", "hammers/land"), 5);
  WaitFor("All Broken");
  EXPECT_EQ(Count("sound", "kit/win"), 1);

  Tap("Replay Blocks");
  WaitForScene("IceCub");
  Wait(0.5s);
  EXPECT_EQ(FindAll("Ice Block").size(), 6u);
  EXPECT_EQ(TextOf("Broken"), "0");
  EXPECT_FALSE(IsShowing("All Broken"));
}

TEST_F(IceBlocksTest, ASwingWhileTheNextBlockIsOnItsWayBreaksNothing) {
  Open("IceCub");
  Wait(1s);
  Tap("Smash");
  Wait(0.7s);  // The next one is still in the stack, or hopping.
  ClearLog();
  Tap("Smash");
  Wait(0.5s);
  EXPECT_EQ(Count("sound", "hammers/ice_burst"), 0);
  EXPECT_EQ(Count("sound", "hammers/wood"), 1);
  EXPECT_EQ(FindAll("Ice Block").size(), 5u);
}

// In mid-swing, with shards in the air, Home and the back key leave the menu its own gravity and touches.
TEST_F(IceBlocksTest, LeavingInMidSwingLeavesNothingBehind) {
  for (const bool byHome : {true, false}) {
    const Vec2 before = physics2d::gravity();
    Open("IceCub");
    Wait(1s);
    Tap("Smash");
    Wait(0.3s);
    Down(0, {540, 1400});
    LeaveHolding(byHome);
    EXPECT_EQ(physics2d::gravity(), before) << byHome;
    EXPECT_TRUE(input::MultiTouch());
    EXPECT_TRUE(shell::GatesOpen());
  }
}

/// Two pictures that break when anything comes in, and a bar that sweeps through both, one after the other.
void TwoPanes(Scene& scene) {
  Node& shards = scene.Add("Main");
  // Too weak to throw a shard of one across to the other.
  scene.Add("Blast").With<ExplosionForce>().speed = 1;
  for (const float x : {-3.f, 3.f}) {
    Node& pane = scene.Add("Pane").At(x, 0);
    pane.With<SpriteRenderer>("hammers/block_mint");
    pane.With<BoxCollider2D>(Vec2(1.8f)).trigger = true;
    pane.With<Shatterable>(8);
    pane.With<shell::ExplodeOnClick>().Main = shards;
  }
  Node& bar = scene.Add("Bar").At(-6, 0);
  bar.With<BoxCollider2D>(Vec2(0.4f, 3));
  bar.With<Body2D>(BodySettings{.kinematic = true});
}

TEST_F(IceBlocksTest, EachPaneBreaksOnceAndTheLastBlastClearsTheShardsOfBoth) {
  shell::GameManager::Instance.Score = 0;
  Open("Panes", TwoPanes);
  Node& bar = Find("Bar");
  bar.SetPosition(Vec2(-3, 0));
  Wait(1s);
  EXPECT_EQ(FindAll("Pane").size(), 1u);
  const std::size_t first = std::size_t(Find("Main").childCount());
  EXPECT_GT(first, 0u);
  bar.SetPosition(Vec2(3, 0));
  Wait(0.3s);
  EXPECT_TRUE(FindAll("Pane").empty());
  EXPECT_EQ(shell::GameManager::Instance.Score, 2);
  EXPECT_GT(std::size_t(Find("Main").childCount()), first);  // The shards of both.
  Wait(1.3s);
  EXPECT_TRUE(Find("Main").childCount() == 0);
}

// A picture that may not cut shards of its own and has none made stays whole, and counts each touch.
TEST_F(IceBlocksTest, APaneWithNothingToBreakIntoCountsEveryTouch) {
  shell::GameManager::Instance.Score = 0;
  Open("Pane", [](Scene& scene) {
    Node& pane = scene.Add("Pane");
    pane.With<SpriteRenderer>("hammers/block_mint");
    pane.With<BoxCollider2D>(Vec2(1.8f)).trigger = true;
    pane.With<Shatterable>().allowRuntimeFragmentation = false;
    pane.With<shell::ExplodeOnClick>().Main = scene.Add("Main");
    Node& bar = scene.Add("Bar").At(-6, 0);
    bar.With<BoxCollider2D>(Vec2(0.4f, 3));
    bar.With<Body2D>(BodySettings{.kinematic = true});
  });
  for (const float x : {0.f, -6.f, 0.f}) {
    Find("Bar").SetPosition(Vec2(x, 0));
    Wait(0.2s);
  }
  EXPECT_EQ(FindAll("Pane").size(), 1u);
  EXPECT_EQ(shell::GameManager::Instance.Score, 2);
}

}  // namespace
}  // namespace kk::hammers
