#include "activities/feeding/bunny_and_bear.h"
#include "activities/feeding/rabbit_eat.h"
#include "engine/physics/body_settings.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "shell/gates.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::feeding {
namespace {

using testing::Contains;
using testing::Not;

class BunnyAndBearTest : public PlayTest {
 protected:
  /// The food that the player sees between the two: the newest, while the one fed last shrinks away.
  static Node& FoodInPlay() {
    const std::vector<Ref<Node>> foods = FindAll("Food(Clone)");
    if (foods.empty() || !IsShowing(*foods.back())) throw std::runtime_error("no food is showing");
    return *foods.back();
  }

  static std::string Pictured(std::string_view node) {
    return Find(node).Get<SpriteRenderer>()->sprite().name();
  }

  /// Which way the food in play should go, from what the two bubbles show.
  static bool BearWantsIt() {
    const std::string food = FoodInPlay().Get<SpriteRenderer>()->sprite().name();
    const std::string bear = Pictured("Bear Wish");
    const std::string bunny = Pictured("Bunny Wish");
    EXPECT_NE(bear, bunny) << "the two think of different foods";
    EXPECT_TRUE(food == bear || food == bunny) << "one of them thinks of " << food;
    return food == bear;
  }

  /// A sideways swipe from the food, and the wait for the next one.
  void Swipe(bool toTheBear) {
    const Vec2 from = ScreenPointOf(FoodInPlay().position());
    Drag(from, from + Vec2(toTheBear ? 300 : -300, 40), 0.15s);
    Wait(0.6s);
  }

  void Feed(bool correctly) { Swipe(BearWantsIt() == correctly); }

  void OpenAndWaitForTheFood() {
    Open("Bunny And Bear");
    Wait(0.7s);
  }
};

// Feeds counted in one visit go on counting in the next: the twentieth correct one of the run, and not a
// wrong one, brings the countdown, which holds the game still until its ad has gone.
TEST_F(BunnyAndBearTest, EveryTwentiethCorrectFeedOfTheRunBringsTheAdCountdown) {
  SetAdsAvailable(true);
  OpenAndWaitForTheFood();
  WaitForAds(*this);
  EXPECT_TRUE(IsShowing("Hand"));
  for (int i = 0; i < 10; ++i) Feed(true);
  EXPECT_FALSE(IsShowing("Hand"));

  Tap("Home");
  WaitForScene("NewSelectionMenu");
  OpenAndWaitForTheFood();
  ClearLog();
  Feed(false);
  for (int i = 0; i < 9; ++i) Feed(true);
  EXPECT_FALSE(IsShowing("Ad Panel/Ad Countdown"));
  EXPECT_EQ(Count("sound", "feeding/no_thanks"), 1);
  EXPECT_EQ(Count("sound", "feeding/chomp") + Count("sound", "feeding/nibble"), 9);
  EXPECT_EQ(Count("sound", "feeding/swipe"), 10);
  EXPECT_EQ(Count("sound", "feeding/pop_up"), 10);
  EXPECT_EQ(Logged("haptic").size(), 10u);

  Feed(true);
  EXPECT_TRUE(IsShowing("Ad Panel/Ad Countdown"));
  EXPECT_EQ(RabbitNewGameController::shownAd, 0);
  // Meanwhile the food waits; the press that fed it ended under the countdown, and the next swipe after the
  // ad is taken.
  ClearLog();
  Swipe(true);
  EXPECT_THAT(Logged("log"), Not(Contains("MoveBear")));
  CloseAd(*this);
  Wait(0.5s);
  const bool bear = BearWantsIt();
  Swipe(bear);
  EXPECT_THAT(Logged("log"), Contains(bear ? "Correct by bear!!!" : "Correct by bunny!!!"));
  EXPECT_EQ(RabbitNewGameController::shownAd, 1);
}

// Right and wrong each look and sound their own way, and leave nothing lying about.
TEST_F(BunnyAndBearTest, AFeedIsJudgedByWhatTheBubbleShows) {
  SetAdsAvailable(false);
  OpenAndWaitForTheFood();
  for (const bool correctly : {true, false, true, false}) {
    const bool toTheBear = BearWantsIt() == correctly;
    ClearLog();
    Swipe(toTheBear);
    const std::string who = toTheBear ? "bear" : "bunny";
    EXPECT_THAT(Logged("log"), Contains((correctly ? "Correct by " : "Wrong by ") + who + "!!!"));
    EXPECT_THAT(Logged("log"), Contains(toTheBear ? "MoveBear" : "MoveRabbit"));
    EXPECT_EQ(
        Count("sound", correctly ? (toTheBear ? "feeding/chomp" : "feeding/nibble") : "feeding/no_thanks"),
        1);
  }
  Wait(1.2s);
  EXPECT_EQ(FindAll("Food(Clone)").size(), 1u) << "fed foods are gone, right or wrong";
  EXPECT_EQ(RabbitNewGameController::shownAd, 2);
}

TEST_F(BunnyAndBearTest, WithoutAnAdTheTwentiethFeedIsReportedAndTheCountStartsAgain) {
  SetAdsAvailable(false);
  OpenAndWaitForTheFood();
  for (int i = 0; i < 20; ++i) Feed(true);
  EXPECT_FALSE(IsShowing("Ad Panel/Ad Countdown"));
  EXPECT_EQ(Count("analytics", "InterstitialAd_Failed"), 1);
  EXPECT_EQ(RabbitNewGameController::shownAd, 0);
}

// A swipe before the first food has come takes nothing, and the game goes on when it comes.
TEST_F(BunnyAndBearTest, ASwipeWithNoFoodInPlayLeavesTheGameGoing) {
  SetAdsAvailable(false);
  Open("Bunny And Bear");
  Drag({540, 500}, {900, 520}, 0.1s);
  EXPECT_THAT(Logged("log"), Not(Contains("MoveBear")));
  Wait(0.7s);
  Feed(true);
  Feed(true);
  EXPECT_EQ(RabbitNewGameController::shownAd, 2);
}

// Only the first sideways move of a press counts: one straight up takes nothing, and a turn back takes no
// more.
TEST_F(BunnyAndBearTest, OnePressTakesOneSwipeTheWayItFirstMovesSideways) {
  SetAdsAvailable(false);
  OpenAndWaitForTheFood();
  const Vec2 at = ScreenPointOf(FoodInPlay().position());
  Down(0, at);
  for (int i = 1; i <= 5; ++i) Move(0, at + Vec2(0, 30.f * i));
  EXPECT_FALSE(IsShowing("Hand")) << "the hand goes at the first press";
  EXPECT_EQ(Count("sound", "feeding/swipe"), 0);
  Move(0, at + Vec2(-60, 150));
  Slide(0, at + Vec2(400, 150), 1s);
  Up(0);
  EXPECT_EQ(Count("sound", "feeding/swipe"), 1);
  EXPECT_THAT(Logged("log"), Contains("MoveRabbit"));
  EXPECT_THAT(Logged("log"), Not(Contains("MoveBear")));
}

// The tag receivers judge a food that comes into an animal by its tag, and count it as the swipe would.
TEST_F(BunnyAndBearTest, AnAnimalThatTakesAFoodInJudgesItByItsTag) {
  SetAdsAvailable(false);
  OpenAndWaitForTheFood();
  Node& bunny = scene().Add("Bunny Taker").At(-4, -8);
  bunny.With<CircleCollider2D>(0.6f).trigger = true;
  bunny.With<ObjCollisionRabbit>();
  Node& bear = scene().Add("Bear Taker").At(4, -8);
  bear.With<CircleCollider2D>(0.6f).trigger = true;
  bear.With<ObjCollisionCat>();

  const auto throwIn = [&](const char* tag, Vec3 to) {
    Node& food = scene().Add("Thrown").At(0, -8).Tagged(tag);
    food.With<CircleCollider2D>(0.3f);
    food.With<Body2D>(BodySettings{.kinematic = true});
    Step(2);
    food.SetPosition(to);
    Step(3);
  };
  ClearLog();
  throwIn(kBunnyWants, {-4, -8, 0});
  throwIn(kBunnyWants, {4, -8, 0});
  throwIn(kBearWants, {4, -8, 0});
  EXPECT_EQ(Count("sound", "feeding/nibble"), 1);
  EXPECT_EQ(Count("sound", "feeding/chomp"), 1);
  EXPECT_EQ(Count("sound", "feeding/no_thanks"), 1);
  EXPECT_EQ(RabbitNewGameController::shownAd, 2);
  Wait(1.1s);
  EXPECT_TRUE(FindAll("Food(Clone)").empty()) << "the food in play was taken";
}

class RabbitEatTest : public PlayTest {
 protected:
  void OpenAndWaitForTheCarrots() {
    Open("22RabbitEat");
    Wait(1.2s);
  }

  static Vec2 Mouth() { return ScreenPointOf(Find("ball9").position()); }
  static int Carrots() { return static_cast<int>(FindAll("Carrot(Clone)").size()); }
  static Bounds MouthBounds() { return Find("ball9").Get<Renderer>()->bounds(); }
  static std::string Face() { return Find("Face").Get<SpriteRenderer>()->sprite().name(); }
};

// The round: three carrots into the mouth, each gone in the frame it gets there, and a fresh bunch slides in.
TEST_F(RabbitEatTest, ThreeCarrotsEatenBringThreeMore) {
  OpenAndWaitForTheCarrots();
  ASSERT_EQ(Carrots(), 3);
  for (int eaten = 1; eaten <= 3; ++eaten) {
    Node& carrot = *FindAll("Carrot(Clone)").front();
    Down(0, carrot);
    Slide(0, Mouth(), 0.4s);
    EXPECT_EQ(Count("sound", "feeding/munch"), eaten);
    EXPECT_EQ(Carrots(), eaten == 3 ? 3 : 3 - eaten) << "gone at once, and never back";
    Up(0);
    Wait(0.5s);
  }
  EXPECT_EQ(GameManagerRabbitEat::Instance->val, 0);
  EXPECT_EQ(Face(), "face_munch");
  Wait(1s);
  for (const Ref<Node>& carrot : FindAll("Carrot(Clone)")) {
    EXPECT_TRUE(IsShowing(*carrot));
    EXPECT_NEAR(carrot->position().x, -3.3f, 0.01f) << "slid in to where the first bunch lay";
  }
  // And the new bunch is eaten as the first was.
  Drag(*FindAll("Carrot(Clone)").front(), Mouth(), 0.4s);
  EXPECT_EQ(Carrots(), 2);
}

// The other foods hop in, are munched with crumbs and hearts, and come back to be eaten again.
TEST_F(RabbitEatTest, AnotherFoodIsMunchedAndComesBack) {
  OpenAndWaitForTheCarrots();
  const Vec3 home = Find("Apple").position();
  for (int helping = 1; helping <= 2; ++helping) {
    Drag("Apple", Mouth(), 0.4s);
    EXPECT_EQ(Face(), "face_open");
    Wait(0.6s);
    EXPECT_EQ(Count("sound", "feeding/munch"), helping);
    EXPECT_TRUE(Find("EatP").Get<ParticleSystem>()->playing());
    EXPECT_TRUE(Find("Part").Get<ParticleSystem>()->playing());
    EXPECT_EQ(Face(), "face_munch");
    Wait(0.5s);
    EXPECT_FALSE(IsShowing("Apple")) << "it has shrunk into the mouth";
    Wait(1.3s);
    EXPECT_TRUE(IsShowing("Apple"));
    EXPECT_LT(glm::distance(Find("Apple").position(), home), 0.01f);
    EXPECT_NEAR(Find("Apple").localScale().x, 1, 0.01f);
  }
}

// Caught again in the mouth while it shrinks away, a food is munched once more and still comes home, not to
// the mouth where it was caught.
TEST_F(RabbitEatTest, AFoodCaughtAgainInTheMouthStillComesHome) {
  OpenAndWaitForTheCarrots();
  const Vec3 home = Find("Apple").position();
  Drag("Apple", Mouth(), 0.4s);
  Wait(0.65s);
  ASSERT_TRUE(IsShowing("Apple"));
  Drag(Find("Apple"), Mouth() + Vec2(10, 0), 0.1s);
  Wait(3s);
  EXPECT_EQ(Count("sound", "feeding/munch"), 2);
  EXPECT_LT(glm::distance(Find("Apple").position(), home), 0.01f);
  EXPECT_NEAR(Find("Apple").localScale().x, 1, 0.01f);
}

// Let go short of the mouth, a food goes home: where it was first picked up, even when it is caught again on
// its way there.
TEST_F(RabbitEatTest, AFoodLetGoElsewhereGoesHome) {
  OpenAndWaitForTheCarrots();
  const Vec3 home = Find("Strawberry").position();
  Drag("Strawberry", WorldPoint(0, -4), 0.3s);
  Wait(0.1s);
  Drag("Strawberry", WorldPoint(3, -3), 0.3s);
  Wait(0.5s);
  EXPECT_LT(glm::distance(Find("Strawberry").position(), home), 0.01f);
  EXPECT_EQ(Count("sound", "feeding/munch"), 0);
}

// Only a food whose middle lies strictly within the mouth is eaten, wherever its edges reach.
TEST_F(RabbitEatTest, TheMouthTakesAFoodByItsMiddle) {
  OpenAndWaitForTheCarrots();
  const Bounds mouth = MouthBounds();
  Node& carrot = *FindAll("Carrot(Clone)").front();
  const Vec2 grip = ScreenPointOf(carrot.position());
  Down(0, grip);
  // From the side, just above the mouth, and then down into it.
  Slide(0, ScreenPointOf(Vec3(mouth.min.x - 1, mouth.max.y + 0.08f, 0)), 0.3s);
  Slide(0, ScreenPointOf(Vec3(mouth.center().x, mouth.max.y + 0.08f, 0)), 0.3s);
  EXPECT_EQ(Carrots(), 3) << "just above the mouth";
  Slide(0, ScreenPointOf(Vec3(mouth.center().x, mouth.max.y - 0.08f, 0)), 0.1s);
  EXPECT_EQ(Carrots(), 2);
  Up(0);
}

// The eyes look down at what the finger carries.
TEST_F(RabbitEatTest, TheEyesFollowAHeldFood) {
  OpenAndWaitForTheCarrots();
  Down(0, "Lettuce");
  const Vec2 to = ScreenPointOf(Vec3(3.5f, -5, 0));
  Slide(0, to, 0.3s);
  Wait(1s);
  for (const char* name : {"Ball1", "Ball2"}) {
    const Vec3 eye = Find(name).position();
    const float toward = AngleOf(Vec2(Find("Lookat").position() - eye));
    EXPECT_NEAR(std::remainder(Find(name).eulerAngles().z - toward, 360.f), 0, 2) << name;
  }
  Up(0);
}

// A tap on the rabbit sets it hopping, and it lands where it sat.
TEST_F(RabbitEatTest, ATapOnTheRabbitSetsItHopping) {
  OpenAndWaitForTheCarrots();
  Tap(WorldPoint(0, -1.5f));
  Wait(0.4s);
  EXPECT_GT(Find("Rabbit").position().y, 0.5f);
  Wait(0.8s);
  EXPECT_LT(glm::length(Find("Rabbit").position()), 0.01f);
}

// Leaving with a food in hand gives the cursor back and leaves the gates open.
TEST_F(RabbitEatTest, LeavingWithAFoodInHandLeavesNothingHeld) {
  OpenAndWaitForTheCarrots();
  Down(0, "Apple");
  Slide(0, WorldPoint(2, -4), 0.2s);
  ClearLog();
  Press(Key::Back);
  WaitForScene("NewSelectionMenu");
  Up(0);
  EXPECT_THAT(Logged("device"), Contains("show cursor"));
  EXPECT_TRUE(shell::GatesOpen());
}

}  // namespace
}  // namespace kk::feeding
