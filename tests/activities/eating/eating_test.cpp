#include "activities/eating/eating.h"
#include "engine/render/sprite_renderer.h"
#include "shell/gates.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::eating {
namespace {

using testing::Contains;

class EatingTest : public PlayTest {
 protected:
  void Pick(std::string_view food) {
    Tap("Eat " + std::string(food));
    Wait(0.4s);
  }

  /// Bites every checkpoint of the food that is out, one tap each.
  void EatUp(std::string_view food) {
    for (const Ref<Node>& checkpoint : FindAll("Checkpoint")) {
      if (checkpoint->parent()->name() == std::string(food) + " Checks" &&
          checkpoint->Get<Collider>()->enabled()) {
        Tap(checkpoint);
        Step(2);
      }
    }
  }

  static int Bites() { return static_cast<int>(FindAll("Bite(Clone)").size()); }
  static int Counted() { return EatScriptE::Instance->counter; }
};

TEST_F(EatingTest, NothingIsEatenBeforeAFoodIsPicked) {
  Open("Eating");
  EXPECT_TRUE(IsShowing("Touch Hint"));
  Tap("Plate");
  EXPECT_EQ(Bites(), 0);
  EXPECT_FALSE(IsShowing("Touch Hint"));
}

TEST_F(EatingTest, ABiteLeavesAHoleWithCrumbsSoundAndAPulse) {
  Open("Eating");
  Pick("burger");
  EXPECT_FALSE(IsShowing("Touch Hint"));
  EXPECT_THAT(Logged("analytics"), Contains("Eating_Select_burger"));
  ClearLog();
  Tap("Food");
  EXPECT_EQ(Bites(), 1);
  EXPECT_EQ(Count("sound", "eating/bite_burger"), 1);
  EXPECT_EQ(Logged("haptic").size(), 1u);
  EXPECT_GT(Counted(), 0);

  // A finger that stays down bites once.
  Down(0, WorldPoint(Vec3(1, 1, 0)));
  Move(0, WorldPoint(Vec3(1.5f, 1, 0)));
  Step(3);
  Up(0);
  EXPECT_EQ(Bites(), 2);
}

TEST_F(EatingTest, AFinishedFoodStartsTheSceneOverAfterTheAdCountdown) {
  SetAdsAvailable(true);
  Open("Eating");
  WaitForAds(*this);
  Pick("cookie");
  EatUp("cookie");
  EXPECT_TRUE(EatScriptE::Instance->onPause);
  const int bites = Bites();
  Tap("Food");
  EXPECT_EQ(Bites(), bites);

  Wait(3.5s);
  EXPECT_TRUE(AdOnScreen());
  CloseAd(*this);
  EXPECT_FALSE(EatScriptE::Instance->onPause);
  Wait(1s);
  EXPECT_EQ(Bites(), 0);
  EXPECT_TRUE(IsShowing("Touch Hint"));
}

TEST_F(EatingTest, WithoutAnAdAFinishedFoodStartsOverAtOnce) {
  SetAdsAvailable(false);
  Open("Eating");
  Pick("pizza");
  EatUp("pizza");
  Step(2);
  EXPECT_EQ(Bites(), 0);
  EXPECT_EQ(Count("sound", "kit/win"), 1) << "a clean plate is cheered";
  EXPECT_FALSE(EatScriptE::Instance->onPause);
}

// The countdown belongs to the app, so it runs on in the menu; once its ad is closed nothing of the meal is
// left.
TEST_F(EatingTest, LeavingDuringTheCountdownLeavesNothingBehind) {
  SetAdsAvailable(true);
  Open("Eating");
  WaitForAds(*this);
  Pick("cookie");
  EatUp("cookie");
  ASSERT_TRUE(EatScriptE::Instance->onPause);
  Press(Key::Back);
  WaitForScene("NewSelectionMenu");
  CloseAd(*this);
  Wait(1.5s);

  EXPECT_FALSE(shell::PausedForAd());
  EXPECT_TRUE(shell::GatesOpen());
  EXPECT_FALSE(IsShowing("Ad Countdown"));
  EXPECT_EQ(scene().name(), "NewSelectionMenu");
  for (const Ref<AudioSource>& source : scene().FindAll<AudioSource>(Search::All)) {
    EXPECT_FALSE(source->playing() && source->clip.name().starts_with("eating/")) << source->clip.name();
  }
}

// Bare plate, in the doughnut's hole, round it or where a bite was, has nothing to bite: no bite, no crunch,
// though the finger on the plate is still felt.
TEST_F(EatingTest, OnlyTheFoodItselfIsBitten) {
  SetAdsAvailable(true);
  Open("Eating");
  WaitForAds(*this);
  Pick("donut");
  Tap("Watch");
  FinishAd(*this);
  Pick("donut");
  ClearLog();
  for (const Vec3 bare : {Vec3(0, 0.07f, 0), Vec3(0.5f, 0.4f, 0), Vec3(3.6f, 3.6f, 0)}) {
    Tap(WorldPoint(bare));
    Step(2);
  }
  EXPECT_EQ(Bites(), 0);
  EXPECT_EQ(Count("sound", "eating/bite_donut"), 0);
  EXPECT_EQ(Logged("haptic").size(), 3u);
  Tap(WorldPoint(Vec3(2, 0.07f, 0)));
  EXPECT_EQ(Bites(), 1) << "the ring itself bites";
  EXPECT_EQ(Count("sound", "eating/bite_donut"), 1);
  // Where that bite was, nothing is left.
  Wait(1s);
  Tap(WorldPoint(Vec3(2.2f, 0.2f, 0)));
  EXPECT_EQ(Bites(), 1);
  EXPECT_EQ(Count("sound", "eating/bite_donut"), 1);
  EXPECT_EQ(Logged("haptic").size(), 5u);
}

// Half a pizza, then a sandwich: the pizza's bites go, and only the sandwich counts.
TEST_F(EatingTest, AnotherFoodClearsTheBitesAndTheCount) {
  SetAdsAvailable(false);
  Open("Eating");
  Pick("pizza");
  for (int i = 0; i < 5; ++i) Tap(WorldPoint(Vec3(-2.f + i, 0.5f, 0)));
  ASSERT_EQ(Bites(), 5);
  Pick("sandwich");
  Step(1);
  EXPECT_EQ(Bites(), 0);
  EXPECT_EQ(Counted(), 0);
  EatUp("sandwich");
  Step(2);
  EXPECT_TRUE(IsShowing("Touch Hint"));
}

TEST_F(EatingTest, TheSpoonReachesInAndEveryScoopFillsInAgain) {
  Open("49 Eating");
  const Ref<Node> hand = Find("Hand");
  Tap(WorldPoint(Vec3(2.95f, -1, 0)));
  EXPECT_TRUE(FindAll("Scoop(Clone)").empty()) << "the dish beside the pudding was scooped";
  EXPECT_EQ(Count("sound", "eating/scoop"), 0);
  Tap("Pudding");
  EXPECT_EQ(FindAll("Scoop(Clone)").size(), 1u);
  EXPECT_EQ(Count("sound", "eating/scoop"), 1);
  const Vec3 scoop = Find("Scoop(Clone)").position();
  float closest = glm::distance(hand->position(), scoop);
  for (int frame = 0; frame < 12; ++frame, Step())
    closest = std::min(closest, glm::distance(hand->position(), scoop));
  EXPECT_LT(closest, 0.3f);
  Wait(0.3s);
  EXPECT_NEAR(hand->position().y, 2.4f, 1e-3);
  Wait(1s);
  EXPECT_TRUE(FindAll("Scoop(Clone)").empty());
}

}  // namespace
}  // namespace kk::eating
