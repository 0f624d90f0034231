#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "shell/ads/ad_pacing.h"
#include "shell/behaviours/toy_pieces.h"
#include "shell/gates.h"
#include "shell/shared_state.h"
#include "support/play_test.h"
#include "toys/aquarium/aquarium.h"

namespace kk::aquarium {
namespace {

using testing::Each;

class AquariumTest : public PlayTest {
 protected:
  /// The tank's fish that have settled on the screen, and are not leaving.
  static std::vector<Ref<Node>> Settled() {
    std::vector<Ref<Node>> fish;
    for (const Ref<Node>& one : FindAll("Fish(Clone)")) {
      if (!one->Get<shell::DestroyFish>() && playtest::IsOnScreen(ScreenRectOf(*one).center()))
        fish.push_back(one);
    }
    return fish;
  }

  static Vec2 BodyOf(Node& fish) { return ScreenRectOf(fish.child(1)).center(); }
};

TEST_F(AquariumTest, ATouchedFishDartsBackOutAndAnotherTakesItsLane) {
  Open("11 Aquarium");
  EXPECT_TRUE(IsShowing("Touch Hint"));
  Wait(4s);
  ASSERT_EQ(Settled().size(), 6u);
  EXPECT_EQ(FindAll("Fish(Clone)").size(), 6u);

  // The fish that came in from the right faces left; touched, it turns about and heads back out to the right.
  const Ref<Node> fish = Settled().front();
  const float height = fish->position().y;
  const bool fromTheRight = fish->position().x > 0;
  const Vec2 touched = BodyOf(*fish);
  Tap(touched);
  EXPECT_EQ(Count("sound", "aquarium/splash"), 1);
  EXPECT_EQ(Count("sound", "aquarium/tap"), 1);
  EXPECT_FALSE(Logged("haptic").empty());
  EXPECT_FALSE(IsShowing("Touch Hint"));
  EXPECT_EQ(fish->localEulerAngles().y, fromTheRight ? 0 : 180);
  Wait(0.5s);
  EXPECT_GT(std::abs(fish->position().x), 3.5f);
  EXPECT_EQ(fish->position().x > 0, fromTheRight);

  // Gone three seconds after; by then one new fish has settled at that very height.
  Wait(3s);
  EXPECT_FALSE(fish);
  const auto settled = Settled();
  ASSERT_EQ(settled.size(), 6u);
  EXPECT_EQ(std::ranges::count_if(settled, [&](const Ref<Node>& one) { return one->position().y == height; }),
            1);
}

TEST_F(AquariumTest, AFingerDraggedAcrossTheTankStartlesEveryFishOnItsWay) {
  Open("11 Aquarium");
  Wait(4s);
  // A line down the middle, where the fish hover at both sides.
  Stroke({{540, 1750}, {540, 500}}, 1s);
  Stroke({{700, 1750}, {700, 500}}, 1s);
  Stroke({{380, 1750}, {380, 500}}, 1s);
  const int startled = Count("sound", "aquarium/splash");
  EXPECT_GE(startled, 4);
  Wait(4.5s);
  EXPECT_EQ(Settled().size(), 6u) << "one new fish for each that left";
  EXPECT_EQ(FindAll("Fish(Clone)").size(), 6u);
}

TEST_F(AquariumTest, TheShakerSprinklesWhileItIsDraggedAndStopsWhenLetGo) {
  Open("11 Aquarium");
  Wait(4s);
  Node& food = Find("Food");
  const Vec2 from = ScreenRectOf(food).center();
  const Vec2 to{300, 800};
  Down(0, from);
  Slide(0, to, 0.6s);
  Wait(0.5s);
  EXPECT_EQ(Count("sound", "aquarium/shaker"), 1);
  EXPECT_TRUE(Find("Food/Flakes").Get<ParticleSystem>()->emitting());
  EXPECT_LT(glm::distance(ScreenRectOf(food).center(), to), 40.f);
  EXPECT_EQ(Count("sound", "aquarium/splash"), 0) << "the fish behind the tub are not startled by it";
  Up(0);
  Step(2);
  EXPECT_FALSE(Find("Food/Flakes").Get<ParticleSystem>()->emitting());
  EXPECT_FALSE(food.Get<AudioSource>()->playing());
}

TEST_F(AquariumTest, TheCountdownBeforeAnAdHoldsTheTankStill) {
  Open("11 Aquarium");
  Wait(4s);
  shell::OpenAdCountdown();
  Wait(0.2s);
  ASSERT_TRUE(shell::PausedForAd());
  const Vec2 food = ScreenRectOf(Find("Food")).center();
  Stroke({{540, 1750}, {540, 500}}, 0.5s);
  Drag(food, {300, 800}, 0.4s);
  EXPECT_EQ(Count("sound", "aquarium/splash"), 0);
  EXPECT_EQ(Count("sound", "aquarium/shaker"), 0);
  EXPECT_EQ(Settled().size(), 6u);
}

// A fish caught half turned, neither way it swims, still hurries on and goes, but keeps its course.
TEST_F(AquariumTest, AFishCaughtInAnotherPoseHurriesOnWithoutTurning) {
  Open("11 Aquarium");
  Wait(4s);
  const Ref<Node> fish = Settled().front();
  fish->SetLocalEulerAngles({0, 90, 0});
  const auto move = fish->Get<shell::FishMove>();
  const Vec3 course = move->endValue;
  Tap(ScreenPointOf(fish->position()));
  EXPECT_EQ(move->endTime, 8);
  EXPECT_EQ(move->endValue, course);
  EXPECT_EQ(fish->localEulerAngles().y, 90);
  Wait(3.1s);
  EXPECT_FALSE(fish);
}

TEST_F(AquariumTest, TheFishSwimRatherThanSlide) {
  Open("11 Aquarium");
  Wait(1s);
  const Ref<Node> fish = FindAll("Fish(Clone)").front();
  Node& tail = fish->child(0).child(0);
  float least = 1e9f, most = -1e9f;
  for (int i = 0; i < 40; ++i) {
    Step();
    const float z = tail.localEulerAngles().z;
    const float swing = z > 180 ? z - 360 : z;
    least = std::min(least, swing);
    most = std::max(most, swing);
  }
  EXPECT_GT(most - least, 15.f) << "the tail beats";
}

using FishTapTest = PlayTest;

TEST_F(FishTapTest, EachTapOnAFishScoresAndSendsItOffToComeBack) {
  Open("Fish Tap");
  EXPECT_EQ(TextOf("Score"), "Score: 0");
  // All have come in after at most four seconds and two of gliding.
  Wait(6.5s);
  Node& fish = Find("Fish 1");
  const float berth = fish.position().x;
  ASSERT_TRUE(playtest::IsOnScreen(ScreenRectOf(fish).center()));
  EXPECT_EQ(fish.localScale().x, 1);

  Tap(fish);
  EXPECT_EQ(TextOf("Score"), "Score: 1");
  EXPECT_EQ(Count("sound", "aquarium/swish"), 1);
  EXPECT_EQ(fish.localScale().x, -1) << "it turns to swim away";
  Wait(1.1s);
  EXPECT_FALSE(playtest::IsOnScreen(ScreenRectOf(fish).center()));

  // It comes in again, to be scored again; so do the others.
  Wait(6.1s);
  EXPECT_NEAR(fish.position().x, berth, 0.01f);
  Tap(fish);
  Tap("Fish 2");
  Tap("Fish 3");
  EXPECT_EQ(TextOf("Score"), "Score: 4");
}

TEST_F(FishTapTest, AFishTappedAsItGlidesInTurnsStraightBackOut) {
  Open("Fish Tap");
  Node& fish = Find("Fish 1");
  // Caught early in its glide, while the glide in still has a while to run.
  for (int i = 0; i < 600 && !playtest::IsOnScreen(ScreenRectOf(fish).center()); ++i) Step();
  ASSERT_TRUE(playtest::IsOnScreen(ScreenRectOf(fish).center()));
  Tap(fish);
  Wait(1.05s);
  EXPECT_FALSE(playtest::IsOnScreen(ScreenRectOf(fish).center())) << "the glide in no longer pulls it back";
  EXPECT_EQ(fish.localScale().x, 1) << "it waits out of sight to come in again";
}

}  // namespace
}  // namespace kk::aquarium
