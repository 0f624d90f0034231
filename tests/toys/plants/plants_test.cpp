#include "engine/physics2d/body.h"
#include "engine/tween/animator.h"
#include "shell/ads/scene_ad_manager.h"
#include "shell/gates.h"
#include "shell/shared_state.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::plants {
namespace {

class PlantsTest : public PlayTest {
 protected:
  static std::vector<Ref<Node>> PetalsOn(const Node& flower) {
    std::vector<Ref<Node>> petals;
    for (Node& petal : flower.Find("Petals")->children()) petals.emplace_back(petal);
    return petals;
  }

  /// Drags a petal outwards from the middle of its length.
  void Pluck(const Node& petal, float pull = 1.5f) {
    Drag(ScreenPointOf(petal.TransformPoint({0, 1.8f, 0})),
         ScreenPointOf(petal.TransformPoint({0, 1.8f + pull, 0})), 0.2s);
  }

  /// Plucks the flower bare, and how many drags it took.
  int PluckAll(const Node& flower) {
    int drags = 0;
    for (; drags < 40; ++drags) {
      std::vector<Ref<Node>> left;
      for (const Ref<Node>& petal : PetalsOn(flower)) {
        if (petal->Get<Body2D>()->kinematic) left.push_back(petal);
      }
      if (left.empty()) break;
      Pluck(*left.front());
    }
    return drags;
  }
};

TEST_F(PlantsTest, ADraggedPetalFliesOffAndABareFlowerMakesWayForTheNext) {
  Open("31 FlowerPlucking");
  const Ref<Node> flower = Find("Flower(Clone)");
  ASSERT_EQ(PetalsOn(*flower).size(), 18u);

  // A tap, even a long one, leaves the petal on.
  const Ref<Node> first = PetalsOn(*flower).front();
  ClearLog();
  Tap(ScreenPointOf(first->TransformPoint({0, 1.8f, 0})));
  Hold(ScreenPointOf(first->TransformPoint({0, 1.8f, 0})), 0.5s);
  EXPECT_EQ(Count("sound", "plants/woosh"), 0);
  EXPECT_TRUE(first->Get<Body2D>()->kinematic);

  Pluck(*first);
  EXPECT_EQ(Count("sound", "plants/woosh"), 1);
  EXPECT_EQ(Logged("haptic").size(), 1u);
  EXPECT_EQ(shell::GameManager::Instance.Leaf, 1);
  const Vec3 from = first->position();
  Wait(0.5s);
  EXPECT_GT(glm::distance(first->position(), from), 1) << "the petal stayed";
  Wait(2.6s);
  EXPECT_FALSE(first);

  ClearLog();
  EXPECT_EQ(PluckAll(*flower), 17);
  EXPECT_EQ(Count("sound", "plants/woosh"), 17);
  EXPECT_EQ(shell::GameManager::Instance.Leaf, 0);
  Wait(0.9s);
  EXPECT_EQ(FindAll("Flower(Clone)").size(), 1u) << "the next one came early";
  Wait(0.2s);
  ASSERT_EQ(FindAll("Flower(Clone)").size(), 2u);
  EXPECT_LT(flower->position().x, -0.5f);
  Wait(1s);
  EXPECT_FALSE(flower);
  const Ref<Node> next = Find("Flower(Clone)");
  EXPECT_EQ(next->position(), Vec3(0));
  EXPECT_EQ(PetalsOn(*next).size(), 18u);
  Pluck(*PetalsOn(*next).front());
  EXPECT_EQ(shell::GameManager::Instance.Leaf, 1);
}

// Each new flower counts on the ad counter that all toys share, which asks at every third.
TEST_F(PlantsTest, TheThirdNewFlowerOfTheSharedCountAsksForAnAd) {
  SetAdsAvailable(true);
  Open("31 FlowerPlucking");
  WaitForAds(*this);
  shell::SceneAdManager::instance->adCounter = 1;
  PluckAll(Find("Flower(Clone)"));
  Wait(1.2s);
  EXPECT_TRUE(shell::StaticScript::canTouchItem);
  Wait(1s);
  PluckAll(Find("Flower(Clone)"));
  Wait(1.2s);
  EXPECT_FALSE(shell::StaticScript::canTouchItem);
  EXPECT_EQ(shell::SceneAdManager::instance->adCounter, 3);
  // A petal is not plucked while the countdown holds the toy.
  Step(10);
  ClearLog();
  Pluck(*PetalsOn(Find("Flower(Clone)")).back());
  EXPECT_EQ(Count("sound", "plants/woosh"), 0);
  CloseAd(*this);
}

// Leaving in the second before the next flower counts no round and asks for no ad over the menu.
TEST_F(PlantsTest, LeavingBeforeTheNextFlowerLeavesNothingBehind) {
  SetAdsAvailable(true);
  Open("31 FlowerPlucking");
  WaitForAds(*this);
  shell::SceneAdManager::instance->adCounter = 2;
  PluckAll(Find("Flower(Clone)"));
  Tap("Home");
  WaitForScene("NewSelectionMenu");
  Wait(3s);
  EXPECT_TRUE(shell::StaticScript::canTouchItem);
  EXPECT_EQ(shell::SceneAdManager::instance->adCounter, 2);
}

TEST_F(PlantsTest, TappedLeavesSpinDownAsTheTreeShakesAndABareTreeStartsOver) {
  Open("23 TreeLeaves");
  const Ref<Node> leaves = Find("Tree");
  const int count = leaves->childCount();
  ASSERT_GE(count, 30);
  auto& shake = *Find("Oak").Get<Animator>();

  // The lowest, which falls clear of the others.
  Ref<Node> leaf;
  for (Node& each : leaves->children()) {
    if (!leaf || each.position().y < leaf->position().y) leaf = each;
  }
  ClearLog();
  Tap(leaf);
  EXPECT_EQ(Count("sound", "plants/rustle"), 1);
  EXPECT_EQ(Logged("haptic").size(), 1u);
  EXPECT_TRUE(shake.IsIn("Shake"));
  EXPECT_EQ(leaf->parent()->name(), "Fallen Leaves");
  EXPECT_EQ(leaves->childCount(), count - 1);
  const float turned = leaf->eulerAngles().z;
  Wait(1s);
  // Caught on its way down, it falls afresh.
  Tap(leaf);
  EXPECT_EQ(Count("sound", "plants/rustle"), 2);
  EXPECT_EQ(leaves->childCount(), count - 1);
  Wait(6.1s);
  EXPECT_NEAR(leaf->position().y, -10, 1e-3);
  EXPECT_NE(leaf->eulerAngles().z, turned);
  EXPECT_FALSE(shake.IsIn("Shake"));

  ClearLog();
  while (leaves && leaves->childCount() > 1) Tap(leaves->child(0));
  EXPECT_EQ(Count("sound", "plants/rustle"), count - 2);
  EXPECT_TRUE(Logged("scene").empty());
  // The tree starts over in the frame of the last tap.
  Tap(leaves->child(0));
  EXPECT_EQ(Logged("scene").size(), 1u);
  EXPECT_EQ(Find("Tree").childCount(), count);
}

TEST_F(PlantsTest, ATappedBlossomDropsAndGrowsBackBeforeItCanBeTappedAgain) {
  Open("Flower Tree");
  Node& blossom = Find("Blossom 1");
  const Vec3 place = blossom.localPosition();
  const float size = blossom.localScale().x;
  ClearLog();
  Tap(blossom);
  const auto notes = SoundsBesideMusic();
  EXPECT_EQ(Count("sound", "plants/blossom_rustle"), 1);
  EXPECT_EQ(notes.size(), 2u);
  EXPECT_EQ(Logged("haptic").size(), 1u);
  EXPECT_TRUE(Find("Blossom Tree").Get<Animator>()->IsIn("TreeShakeAnimation"));

  Wait(1s);
  const Ref<Node> dropping(blossom);
  EXPECT_LT(dropping->localPosition().y, place.y - 500);
  Wait(1.05s);
  EXPECT_EQ(dropping->localPosition(), place);
  EXPECT_LT(dropping->localScale().x, 0.05f);
  // While it grows back a tap does nothing.
  ClearLog();
  Tap(dropping);
  EXPECT_TRUE(SoundsBesideMusic().empty());
  EXPECT_TRUE(Logged("haptic").empty());
  Wait(5s);
  EXPECT_NEAR(dropping->localScale().x, size, 1e-3);
  Tap(dropping);
  EXPECT_EQ(Logged("haptic").size(), 1u);
}

}  // namespace
}  // namespace kk::plants
