/*
 * Plays the grating scene with a simulated finger and checks what the scene shows, sounds and logs
 * after an exact number of drag events. A test usually waits for a vegetable with Served, presses
 * it with TakeAndRub, sends further batches with Rub and lifts the finger itself. Rub needs a
 * finger already down. The stroke position is kept between batches, so splitting a rub to check
 * something in the middle does not disturb the movement.
 */
#include "activities/grater/grater.h"
#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/physics3d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::grater {
// Declared here so that a test can build the ordinary scene and then add to it. It has to stay
// outside the unnamed namespace below, where the same line would declare a different function.
void BuildScene(Scene& scene);

namespace {

class GraterTest : public PlayTest {
 protected:
  /// The vegetable on the board, once it has slid in.
  Ref<Node> Served() {
    Wait(1.1s);
    for (const Ref<Sprites>& vegetable : scene().FindAll<Sprites>()) {
      // One still at -1 or further left does not count as served. If none has come further, the
      // result is null, so a caller should check it before use.
      if (vegetable->node().position().x > -1) return vegetable->node();
    }
    return nullptr;
  }

  /// Takes the vegetable by its middle and rubs it to and fro for so many drag events, still holding it.
  void TakeAndRub(const Ref<Node>& vegetable, int events) {
    Down(0, ScreenPointOf(vegetable->position() + Vec3(0, 2, 0)));
    Rub(events);
  }
  void Rub(int events) {
    // To and fro, a little further every event.
    for (int i = 0; i < events; ++i, ++stroke_) {
      // A stroke is 24 events long: x climbs from 480 to 600 in steps of 10, then comes back, so
      // event 12 is at 600, event 23 at 490 and event 24 at 480 again. Each event therefore moves
      // the finger, even across two calls.
      const int along = stroke_ % 24;
      Move(0, Vec2(480 + 10.0f * static_cast<float>(along < 12 ? along : 24 - along), 900));
    }
  }

  // The pile is a separate node, found by the vegetable's name with a 2 added, and its x scale
  // shows how much has been grated.
  float PileOf(const Ref<Node>& vegetable) { return Find(vegetable->name() + "2").localScale().x; }

  std::string PictureOf(const Ref<Node>& vegetable) {
    return vegetable->Get<SpriteRenderer>()->sprite().name();
  }

  int stroke_ = 0;
};

TEST_F(GraterTest, EachStageComesAfterSoManyDragEventsAndTheLastFinishesTheVegetable) {
  Open("24 Grater");
  const Ref<Node> vegetable = Served();
  ASSERT_TRUE(vegetable);
  const std::string kind = vegetable->tag() == "1" ? "carrot" : "cucumber";
  TakeAndRub(vegetable, 100);
  EXPECT_EQ(PileOf(vegetable), 0);
  EXPECT_EQ(PictureOf(vegetable), kind + "_full");
  EXPECT_EQ(Count("sound", "grater/pick"), 1);
  EXPECT_EQ(Count("sound", "grater/rasp"), 1) << "one grating sound that goes on";
  EXPECT_GE(Logged("haptic").size(), 100u);

  // The counts add to the 100 events already made, so the stages are checked at events 101, 201
  // and 301. The checks above prove that the hundredth alone changes nothing.
  const struct {
    int events;
    float pile;
    const char* picture;
  } stages[] = {{1, 0.3f, "_1"}, {100, 0.6f, "_2"}, {100, 1, "_3"}};
  for (const auto& [events, pile, picture] : stages) {
    Rub(events);
    EXPECT_FLOAT_EQ(PileOf(vegetable), pile) << picture;
    EXPECT_EQ(PictureOf(vegetable), kind + picture);
  }
  EXPECT_NEAR(vegetable->position().y, -1.76f, 1e-4f) << "it keeps to the teeth";
  EXPECT_LE(vegetable->position().x, 1.4f);
  EXPECT_GE(vegetable->position().x, -0.6f);

  // 301 and 39 make 340, one short of the end.
  Rub(39);
  EXPECT_TRUE(vegetable) << "340 events leave a little";
  Rub(1);
  Step();
  EXPECT_FALSE(vegetable) << "the 341st finishes it";
  // The reference to the finished vegetable is empty by now, so the pile is reached through the
  // clone name of its kind.
  EXPECT_EQ(PileOf(Ref<Node>(Find(std::string(kind == "carrot" ? "Carrot" : "Cucumber") + "(Clone)"))), 0);
  EXPECT_EQ(Count("sound", "grater/pick"), 2) << "a sound as it is finished";
  EXPECT_EQ(Logged("log").back(), "CheckInternetConnectivity");
  Up(0);
  EXPECT_TRUE(Served()) << "the next one has slid in";
}

TEST_F(GraterTest, AStillFingerGratesNothingUntilItHasMovedAndReleaseQuietsTheGrater) {
  Open("24 Grater");
  const Ref<Node> vegetable = Served();
  Down(0, ScreenPointOf(vegetable->position() + Vec3(0, 2, 0)));
  // These 150 frames must not count. If they did, the 101 events that follow would make 251, past
  // the second stage, and the pile would be 0.6 instead of 0.3.
  Step(150);
  Rub(1);
  Step(100);
  EXPECT_FLOAT_EQ(PileOf(vegetable), 0.3f) << "once it has moved, still events grate too";
  EXPECT_EQ(Logged("haptic").size(), 1u);
  Up(0);
  EXPECT_FALSE(scene().Find("Rasp")->Get<AudioSource>()->playing());
  EXPECT_FALSE(Find(vegetable->name() + "11").Get<ParticleSystem>()->emitting());
}

TEST_F(GraterTest, TheBasketLocksWhileOneIsGratedAndTheCalloutComesWhenItIsEmpty) {
  WaitForAds(*this);
  Open("24 Grater");
  // Reads the first vegetable in the basket, so it may be asked only while one is left. That is
  // why the unlocking is checked in the first round alone.
  const auto locked = [&] { return !Find("bucket").child(0).Get<BoxCollider3D>()->enabled(); };
  const Vec2 calloutAway = MiddleOf("Callout");
  for (int round = 0; round < 2; ++round) {
    const Ref<Node> vegetable = Served();
    TakeAndRub(vegetable, 150);
    EXPECT_TRUE(locked());
    // With the 150 before, this makes 350 events, enough to pass the 341 that finish a vegetable.
    Rub(200);
    Up(0);
    if (round == 0) {
      EXPECT_FALSE(locked()) << "unlocked again";
      EXPECT_EQ(Find("bucket").childCount(), 1) << "one vegetable left in the basket";
      EXPECT_FALSE(AdOnScreen());
    }
  }
  Wait(0.6s);
  EXPECT_EQ(Find("bucket").childCount(), 0);
  EXPECT_TRUE(IsShowing("Ad Overlay")) << "the third vegetable brings an ad";
  Wait(3.5s);
  CloseAd(*this);
  EXPECT_GT(calloutAway.x, 1080) << "it waited off the screen";
  EXPECT_NEAR(MiddleOf("Callout").x, 540, 1);
  EXPECT_EQ(TextOf("Callout/Title"), "All grated!");
  Shot("build/showroom/grater_done.png");
}

TEST_F(GraterTest, AVegetableTakenAsItSlidesInFollowsTheFingerAtOnce) {
  Open("24 Grater");
  // Less than half the time Served allows, so the vegetable is caught while still sliding.
  Wait(0.5s);
  const Ref<Node> vegetable = scene().FindAll<Sprites>().front()->node();
  Down(0, ScreenPointOf(vegetable->position() + Vec3(0, 2, 0)));
  Rub(1);
  const float held = vegetable->position().x;
  Step(40);
  EXPECT_FLOAT_EQ(vegetable->position().x, held) << "the slide no longer pulls it along";
  Up(0);
}

TEST_F(GraterTest, APickedThingThatIsNoVegetableSoundsAndLocksTheBasketButCannotBeGrated) {
  Open("Grater With A Pebble", [](Scene& scene) {
    BuildScene(scene);
    Node& pebble = scene.Add("Pebble").Tagged("3").At(3, 4);
    // Sprites, the component by which Served knows a vegetable, is left out.
    pebble.With<SpriteRenderer>("grater/carrot_nub", 20);
    pebble.With<BoxCollider3D>();
    pebble.With<GraterCut>();
  });
  Wait(1.1s);
  const Vec3 at = Find("Pebble").position();
  Down(0, "Pebble");
  for (int i = 1; i <= 20; ++i) Move(0, ScreenPointOf(at) + Vec2(10.0f * static_cast<float>(i), 0));
  Up(0);
  EXPECT_EQ(Count("sound", "grater/pick"), 1);
  EXPECT_FALSE(Find("bucket").child(0).Get<BoxCollider3D>()->enabled()) << "the basket is locked";
  EXPECT_EQ(Find("Pebble").position(), at) << "nothing follows the finger";
  EXPECT_EQ(Count("sound", "grater/rasp"), 0);

  Tap("Pebble");
  EXPECT_EQ(Count("sound", "grater/pick"), 1) << "it is picked once";
}

}  // namespace
}  // namespace kk::grater
