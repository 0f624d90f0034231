#include "activities/bubble_tea/bubble_tea.h"
#include "engine/device/device.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::bubble_tea {
namespace {

class BubbleTeaTest : public PlayTest {
 protected:
  static int Drops() { return Find("Liquid").childCount(); }
  static int Pieces() { return Find("Fruit Drop").childCount(); }

  void Pour(Seconds time) {
    Down(0, "Tap");
    Wait(time);
    Up(0);
  }

  void Upright() { Tilt({0, -1, 0}); }
  /// Raised to the lips: on its side and a little past.
  void TipOver() { Tilt({0.85f, 0.45f, 0}); }
};

TEST_F(BubbleTeaTest, TheTapPoursADropAFrameWhileItIsHeld) {
  Open("BoobaWater");
  Down(0, "Tap");
  Step(30);
  const int poured = Drops();
  EXPECT_NEAR(poured, 30, 1);
  EXPECT_EQ(Count("sound", "bubble_tea/pour"), 1);
  Up(0);
  Step(5);
  EXPECT_LE(Drops(), poured + 1);
}

// Drops that fell straight down would stand on one another in a column up to the tap.
TEST_F(BubbleTeaTest, TeaPoursIntoAPoolRatherThanATower) {
  Open("BoobaWater");
  Down(0, "Tap");
  Wait(2s);
  int standing = 0;
  for (Node& drop : Find("Liquid").children()) {
    const float speed = glm::length(drop.Get<Body2D>()->velocity());
    if (drop.position().y > Find("Glass tumbler").position().y && speed < 0.5f) ++standing;
  }
  Up(0);
  EXPECT_GT(Drops(), 100);
  EXPECT_LT(standing, 5);
}

TEST_F(BubbleTeaTest, TippingDrinksTheGlassEmptyAndSighsOnce) {
  Open("BoobaWater");
  TipOver();
  Wait(0.5s);
  EXPECT_EQ(Count("sound", "bubble_tea/slurp"), 0);  // Nothing to drink yet.

  Upright();
  Pour(2s);
  Wait(1.5s);
  ASSERT_GT(Drops(), 60);
  TipOver();
  Wait(0.5s);
  EXPECT_EQ(Count("sound", "bubble_tea/slurp"), 1);
  Wait(6s);
  EXPECT_EQ(Drops(), 0);
  EXPECT_EQ(Count("sound", "bubble_tea/aaah"), 1);
  EXPECT_EQ(Count("sound", "bubble_tea/slurp"), 1);
}

TEST_F(BubbleTeaTest, RaisingThePhoneWithTeaLeftStopsDrinkingWithoutASigh) {
  Open("BoobaWater");
  Pour(2s);
  Wait(1.5s);
  TipOver();
  Wait(0.3s);
  Upright();
  Wait(0.5s);
  EXPECT_GT(Drops(), 0);
  EXPECT_FALSE(Find("Drinking").Get<AudioSource>()->playing());
  EXPECT_EQ(Count("sound", "bubble_tea/aaah"), 0);
}

TEST_F(BubbleTeaTest, AFruitSoundsOfWhatItLandsIn) {
  Open("BoobaWater");
  Tap("Fruits");
  Wait(0.5s);
  Tap("Add kiwi");
  Wait(1.1s);
  EXPECT_EQ(Count("sound", "bubble_tea/clink"), 1);
  Pour(1s);
  Tap("Add pearls");
  Wait(1.1s);
  EXPECT_EQ(Count("sound", "bubble_tea/plop"), 1);
  EXPECT_EQ(Pieces(), 2);
}

TEST_F(BubbleTeaTest, AnotherGlassStartsEmptyAndOneBarOfAPairIsOut) {
  Open("BoobaWater");
  Pour(1s);
  Tap("Fruits");
  Wait(0.5s);
  Tap("Add orange");
  Tap("Glasses");
  Wait(0.5s);
  EXPECT_TRUE(IsShowing("Glass jar Button"));
  Tap("Glass jar Button");
  Step(1);
  EXPECT_EQ(Drops(), 0);
  EXPECT_EQ(Pieces(), 0);
  EXPECT_TRUE(IsShowing("Glass jar"));
  EXPECT_FALSE(IsShowing("Glass tumbler"));

  // The special bar comes in and sends the ordinary one out.
  Tap("Special Glasses");
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Glass jar Button"));
  EXPECT_TRUE(IsShowing("Glass heart Button"));
}

// The drink follows the phone's turning while the scene is open, and the menu gets the phone back untouched.
TEST_F(BubbleTeaTest, LeavingTippedLeavesGravityAndTheGyroscopeAsTheyWere) {
  ClearLog();
  Open("BoobaWater");
  EXPECT_TRUE(device::GyroscopeOn());
  TipOver();
  Wait(0.2s);
  EXPECT_GT(physics2d::gravity().x, 5);
  Tap("Home");
  WaitForScene("NewSelectionMenu");
  EXPECT_FLOAT_EQ(physics2d::gravity().x, 0);
  EXPECT_FLOAT_EQ(physics2d::gravity().y, -9.81f);
  EXPECT_FALSE(device::GyroscopeOn());
  EXPECT_EQ(Count("device", "gyroscope on"), 1);
  EXPECT_EQ(Count("device", "gyroscope off"), 1);
}

TEST_F(BubbleTeaTest, TheBackKeyInMidPourLeavesNeitherGravityNorSoundBehind) {
  Open("BoobaWater");
  Pour(1s);
  TipOver();
  Down(0, "Tap");
  Wait(0.3s);
  ASSERT_TRUE(Find("Drinking").Get<AudioSource>()->playing());
  Press(Key::Back);
  Up(0);
  WaitForScene("NewSelectionMenu");
  Wait(0.5s);

  EXPECT_FLOAT_EQ(physics2d::gravity().x, 0);
  EXPECT_FLOAT_EQ(physics2d::gravity().y, -9.81f);
  EXPECT_FALSE(device::GyroscopeOn());
  for (const Ref<AudioSource>& source : scene().FindAll<AudioSource>(Search::All)) {
    EXPECT_FALSE(source->playing() && source->clip.name().starts_with("bubble_tea/")) << source->clip.name();
  }
}

// G mirrors the tap on a desktop and F turns it back; a flip with no sprite to turn says so and does no harm.
TEST_F(BubbleTeaTest, TheKeysGAndFMirrorTheTap) {
  Open("BoobaWater");
  const Ref<SpriteRenderer> tap = Find("Tap").Get<SpriteRenderer>();
  Press(Key::G);
  EXPECT_TRUE(tap->flipX);
  EXPECT_TRUE(Find("Tap").Get<SpriteFlip>()->flippedX);
  Press(Key::F);
  EXPECT_FALSE(tap->flipX);

  ClearLog();
  Open("Bare Flip", [](Scene& scene) { scene.Add("Nothing").With<SpriteFlip>(); });
  Press(Key::G);
  EXPECT_EQ(Logged("error").size(), 2);
  EXPECT_FALSE(Find("Nothing").Get<SpriteFlip>()->m_Initialized);
}

// The shuffle, on a button of its own: gravity turns a new way each time, as strong as it was.
TEST_F(BubbleTeaTest, TheShuffleTurnsGravityAtItsStrength) {
  Open("Shuffle", [](Scene& scene) {
    const auto frame = shell::AddToyFrame(scene);
    auto& liquid = scene.Add("Liquid").With<LiquidManager>();
    kit::AddRoundButton(frame.hud, "Shuffle", "bubble_tea/button_frame")
        .OnClick(liquid, &LiquidManager::RandomPhysic);
  });
  const Vec2 before = physics2d::gravity();
  std::vector<Vec2> ways;
  for (int i = 0; i < 4; ++i) {
    Tap("Shuffle");
    EXPECT_NEAR(glm::length(physics2d::gravity()), glm::length(before), 0.001f);
    const Vec3 direction = Find("Liquid").Get<LiquidManager>()->direction;
    EXPECT_LE(glm::length(direction), 1);
    EXPECT_LT(glm::distance(glm::normalize(Vec2(direction)), glm::normalize(physics2d::gravity())), 0.001f);
    ways.push_back(physics2d::gravity());
  }
  EXPECT_NE(ways[0], ways[1]);
  physics2d::SetGravity(before);
}

}  // namespace
}  // namespace kk::bubble_tea
