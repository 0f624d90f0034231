#include "toys/clickers/ray_boxes.h"

#include "engine/core/timing.h"
#include "engine/input/input.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d.h"
#include "shell/scene_names.h"
#include "support/play_test.h"
#include "toys/clickers/knobs.h"

namespace kk::clickers {
namespace {

using RayBoxesTest = PlayTest;

float TurnAboutZ(const Node& node) {
  const float z = node.localEulerAngles().z;
  return z > 180 ? z - 360 : z;
}

float Weight(std::string_view key) { return Find(key).Get<MeshRenderer>()->blendShapeWeight(0); }

// The hold is 150 ms from the press by the wall clock, so the key rests at the far end only about 50 ms;
// a slow game stretches the travel but not the wait.
TEST_F(RayBoxesTest, ASlideKeyPushesAcrossAndClicksAsItReturns) {
  Open("Main Box");
  const Ref<Node> key = Find("Slide 3");
  const Vec3 rest = key->localPosition();
  ASSERT_FLOAT_EQ(rest.x, -6);
  Down(0, key);
  Up(0);
  Wait(0.1s);
  EXPECT_FLOAT_EQ(key->localPosition().x, -5.5f);
  EXPECT_FLOAT_EQ(key->localPosition().z, rest.z);
  EXPECT_EQ(Count("sound", "clickers/slide"), 0);
  Wait(0.07s);
  EXPECT_EQ(Count("sound", "clickers/slide"), 1);
  EXPECT_LT(key->localPosition().x, -5.5f);
  Wait(0.2s);
  EXPECT_EQ(key->localPosition(), rest);
  EXPECT_TRUE(Logged("haptic").empty());

  timing::SetScale(0.25f);
  ClearLog();
  Down(0, key);
  Up(0);
  Wait(0.12s);
  EXPECT_EQ(Count("sound", "clickers/slide"), 0);
  Wait(0.06s);
  EXPECT_EQ(Count("sound", "clickers/slide"), 1);
  EXPECT_GT(key->localPosition().x, -6);
  timing::SetScale(1);
  Wait(0.2s);
  EXPECT_EQ(key->localPosition(), rest);
}

// A second key pressed while the first is held moves at once, and both come back in turn.
TEST_F(RayBoxesTest, TwoSlideKeysRunSideBySide) {
  Open("Main Box");
  Down(0, "Slide 1");
  Up(0);
  Wait(0.08s);
  Down(0, "Slide 5");
  Step();
  EXPECT_FLOAT_EQ(Find("Slide 1").localPosition().x, -5.5f);
  EXPECT_GT(Find("Slide 5").localPosition().x, -6);
  Up(0);
  Wait(0.4s);
  EXPECT_FLOAT_EQ(Find("Slide 1").localPosition().x, -6);
  EXPECT_FLOAT_EQ(Find("Slide 5").localPosition().x, -6);
  EXPECT_EQ(Count("sound", "clickers/slide"), 2);
}

TEST_F(RayBoxesTest, RockersShareOneWayOfTiltingAndSpringButtonsBounce) {
  Open("Main Box");
  EXPECT_EQ(Find("Left Rocker").localEulerAngles(), Vec3(0));
  EXPECT_FALSE(IsShowing("Left Rocker/Dot Lamp"));
  Tap("Left Rocker");
  Tap("Right Rocker");
  EXPECT_NEAR(TurnAboutZ(Find("Left Rocker")), -10, 1e-3);
  EXPECT_NEAR(TurnAboutZ(Find("Right Rocker")), 10, 1e-3);
  // The dot lights while its end stands raised.
  Step(1);
  EXPECT_TRUE(IsShowing("Left Rocker/Dot Lamp"));
  EXPECT_FALSE(IsShowing("Right Rocker/Dot Lamp"));
  Tap("Left Rocker");
  EXPECT_NEAR(TurnAboutZ(Find("Left Rocker")), -10, 1e-3);
  EXPECT_EQ(Count("sound", "clickers/paddle"), 3);
  EXPECT_EQ(Logged("haptic").size(), 3u);

  ClearLog();
  const Ref<Node> spring = Find("Spring 2");
  const float rest = spring->localPosition().y;
  Tap(spring);
  EXPECT_EQ(Count("sound", "clickers/spring"), 1);
  EXPECT_EQ(Logged("haptic").size(), 1u);
  Wait(0.05s);
  EXPECT_LT(spring->localPosition().y, rest - 0.1f);
  Wait(0.6s);
  EXPECT_NEAR(spring->localPosition().y, rest, 1e-4);

  // The body is no key: no pulse, no sound.
  ClearLog();
  Tap(WorldPoint(Find("Plate").position() + Vec3(0.2f, 0.16f, 0.2f)));
  Wait(0.4s);
  EXPECT_TRUE(Logged("haptic").empty());
  EXPECT_TRUE(Logged("sound").empty());
}

TEST_F(RayBoxesTest, TheKeypadTakesARandomPairOfColoursAndItsKeysClick) {
  Open("Main Box 1");
  const auto& pad = *Find("Keypad").Get<MainControllerMainBox1>();
  EXPECT_NE(std::ranges::find(pad.BackColos, pad.Back.color()), pad.BackColos.end());
  EXPECT_NE(std::ranges::find(pad.ButtonsMaterialColos, pad.Buttons.color()), pad.ButtonsMaterialColos.end());

  const Ref<Node> key = Find("Key 5");
  Down(0, key);
  Up(0);
  EXPECT_EQ(Logged("haptic").size(), 1u);
  Wait(0.1s);
  EXPECT_FLOAT_EQ(key->localPosition().y, pad.buttondownval);
  EXPECT_EQ(Count("sound", "clickers/keypad"), 0);
  Wait(0.3s);
  EXPECT_FLOAT_EQ(key->localPosition().y, pad.buttonupval);
  EXPECT_EQ(Count("sound", "clickers/keypad"), 1);
}

// A soft key stays squashed while the finger is down, wherever it goes, and lets go when it lifts.
TEST_F(RayBoxesTest, ASoftKeyStaysDownWhileHeld) {
  Open("Buttons");
  Down(0, "Soft Key 2");
  Step(2);
  EXPECT_FLOAT_EQ(Weight("Soft Key 2"), 100);
  EXPECT_EQ(Count("sound", "clickers/squish_mid"), 1);
  EXPECT_EQ(Logged("haptic").size(), 1u);
  Move(0, Vec2(540, 300));
  Wait(0.5s);
  EXPECT_FLOAT_EQ(Weight("Soft Key 2"), 100);
  Up(0);
  Step();
  EXPECT_FLOAT_EQ(Weight("Soft Key 2"), 0);
  // Each key has its own squish.
  Tap("Soft Key 6");
  EXPECT_EQ(Count("sound", "clickers/squish_high"), 1);
}

TEST_F(RayBoxesTest, TheRedSwitchFlipsAndLightsInTurn) {
  Open("Buttons");
  const Ref<Node> lever = Find("Red Switch");
  const Ref<Node> light = lever->child(0);
  EXPECT_FALSE(light->activeSelf());
  const auto leans = [&](float tilt) {
    const Quat expected = Euler({0, -90, tilt});
    return std::abs(glm::dot(lever->rotation(), expected)) > 0.9999f;
  };
  EXPECT_TRUE(leans(20));
  Tap(lever);
  EXPECT_TRUE(leans(-20));
  EXPECT_TRUE(light->activeSelf());
  EXPECT_TRUE(IsShowing("Red Switch/Light/Pilot")) << "its pilot lamp glows";
  EXPECT_FALSE(lever->Get<BoxCollider3D>()->enabled());
  // The next press reaches the switch through its light.
  Tap(lever);
  EXPECT_TRUE(leans(20));
  EXPECT_FALSE(light->activeSelf());
  EXPECT_TRUE(lever->Get<BoxCollider3D>()->enabled());
  EXPECT_EQ(Count("sound", "clickers/toggle"), 2);
  EXPECT_EQ(Logged("haptic").size(), 2u);
}

TEST_F(RayBoxesTest, ThePlungerPushesDownAndComesBackAndTheHoldKeyKeepsItDown) {
  Open("Buttons");
  const Ref<Node> big = Find("Big Button");
  Down(0, big);
  Up(0);
  EXPECT_EQ(Count("sound", "clickers/plunger"), 1);
  Wait(0.1s);
  EXPECT_NEAR(big->localPosition().y, 2, 1e-4);
  Wait(0.3s);
  EXPECT_EQ(big->localPosition(), Vec3(0, 4.9f, 0));

  // The scene's own controls move it more slowly.
  Down(0, "Hold Key");
  Wait(0.15s);
  EXPECT_GT(big->localPosition().y, 2.1f);
  Wait(0.15s);
  EXPECT_EQ(big->localPosition(), Vec3(0, 2, 0));
  Wait(1s);
  EXPECT_EQ(big->localPosition(), Vec3(0, 2, 0));
  Up(0);
  Wait(0.3s);
  EXPECT_EQ(big->localPosition(), Vec3(0, 4.9f, 0));
}

// The desk's colour is its material's "_Color", which is the colour it is drawn in.
TEST_F(RayBoxesTest, TheDeskIsPaintedInAColourOfItsList) {
  Open("Buttons");
  const auto& paint = *Find("Soft Box").Get<ColorChangePelloMat>();
  const Color drawn = Find("Soft Box/Body").Get<MeshRenderer>()->material().color();
  EXPECT_NE(std::ranges::find(paint.Colrs, drawn), paint.Colrs.end());
}

// A key pressed as the player leaves is forgotten with its box: it never clicks in the menu.
TEST_F(RayBoxesTest, AKeyWaitingAsTheBoxIsLeftStaysQuiet) {
  Open("Main Box 1");
  Down(0, "Key 5");
  Up(0);
  Press(Key::Back);
  WaitForScene(shell::kMenuScene);
  Wait(0.3s);
  EXPECT_EQ(Count("sound", "clickers/keypad"), 0);
}

// By the back key, or by Home under a second finger.
TEST_F(RayBoxesTest, LeavingWithAKeyHeldLeavesTheAppAsItWas) {
  for (const bool home : {false, true}) {
    SCOPED_TRACE(home ? "Home" : "back key");
    Open("Buttons");
    Down(0, "Soft Key 1");
    Step(2);
    if (home) {
      Down(1, "Home");
      Up(1);
    } else {
      Press(Key::Back);
    }
    WaitForScene(shell::kMenuScene);
    Up(0);
    Step(2);
    EXPECT_TRUE(input::MultiTouch());
    EXPECT_FLOAT_EQ(timing::Scale(), 1);
    EXPECT_EQ(physics3d::gravity(), Vec3(0, -9.81f, 0));
  }
}

}  // namespace
}  // namespace kk::clickers
