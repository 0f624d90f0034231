#include "toys/hydraulic_press/hydraulic_press.h"
#include "engine/mesh/breakable.h"
#include "shell/gates.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::hydraulic_press {
namespace {

class HydraulicPressTest : public PlayTest {
 protected:
  static HydraulicPressController& Press() {
    return *Find("Hydraulic Press").Get<HydraulicPressController>();
  }
  static const HydraulicObjectController& Object() { return *HydraulicObjectController::Instance; }
  static bool Broken() { return Press().CurrentObject->Get<Breakable>()->broken(); }

  /// Holds a finger down until the press has come down and begun to press.
  void StartPressing() {
    Down(0, Vec2(540, 700));
    for (int frame = 0; frame < 60 && !Press().WeightingBool; ++frame) Step();
    ASSERT_TRUE(Press().WeightingBool);
  }

  /// Presses the object that is in until it breaks, and lets the press rise.
  void Crush() {
    Wait(1.1s);
    StartPressing();
    for (int frame = 0; frame < 600 && !Broken(); ++frame) Step();
    Up(0);
    ASSERT_TRUE(Broken());
  }
};

// A scene may bind it; nothing in the toy calls it.
TEST_F(HydraulicPressTest, TheGaugesOwnFillGoesUpAFifthAtATime) {
  Open("HydrolicPress");
  HydraulicPressController& press = Press();
  press.WeightingCircleAnimation();
  Wait(0.3s);
  EXPECT_FLOAT_EQ(press.WeightImage->fillAmount(), 0.2f);
  press.WeightingCircleAnimation();
  Wait(0.1s);
  EXPECT_GT(press.WeightImage->fillAmount(), 0.2f);
  Wait(0.2s);
  EXPECT_FLOAT_EQ(press.WeightImage->fillAmount(), 0.4f);
  EXPECT_FLOAT_EQ(press.WeightImageValue, 0.6f);
}

TEST_F(HydraulicPressTest, AHoldBeforeTheObjectIsInDoesNothing) {
  Open("HydrolicPress");
  Down(0, Vec2(540, 700));
  Wait(0.5s);
  EXPECT_FALSE(Press().WeightingBool);
  EXPECT_EQ(Count("sound", "hydraulic_press/start"), 0);
  Wait(0.7s);
  Step(15);
  EXPECT_TRUE(Press().WeightingBool);  // The first held frame after the slide starts the press.
  EXPECT_EQ(Count("sound", "hydraulic_press/start"), 1);
}

// The sound switch and the settings button are pressed without bringing the press down; the gauge is no
// button.
TEST_F(HydraulicPressTest, AFingerOnTheTopBarLeavesThePressAlone) {
  Open("HydrolicPress");
  Wait(1.1s);
  Hold("Sound", 0.5s);
  Hold("Sound", 0.5s);
  Hold("Settings", 0.5s);
  Wait(0.5s);
  EXPECT_FLOAT_EQ(Press().hydraulicPress->localPosition().y, 0);
  EXPECT_FLOAT_EQ(Press().pressingForce, 0);
  EXPECT_EQ(Count("sound", "hydraulic_press/start"), 0);
  EXPECT_EQ(TextOf("Weight"), "00 Kg");

  Tap("Settings");
  Wait(0.5s);
  Hold("Gauge", 0.5s);
  EXPECT_GT(Press().pressingForce, 0);
}

TEST_F(HydraulicPressTest, TheForceGrowsWhileHeldAndKeepsWhenTheFingerLifts) {
  Open("HydrolicPress");
  Wait(1.1s);
  StartPressing();
  Step(30);
  const float force = Press().pressingForce;
  EXPECT_NEAR(force, 30 * 0.004f, 1e-4f);
  EXPECT_EQ(TextOf("Weight"), "12 Kg");
  EXPECT_FLOAT_EQ(Find("Load").Get<ui::Image>()->fillAmount(), force);
  EXPECT_FALSE(Logged("haptic").empty());

  Up(0);
  Step(3);
  EXPECT_FALSE(Find("Pressure Sound").Get<AudioSource>()->playing());
  EXPECT_FLOAT_EQ(Press().pressingForce, force);
  Down(0, Vec2(540, 700));
  Step(1);
  EXPECT_GT(Press().pressingForce, force);
}

TEST_F(HydraulicPressTest, AtItsBreakingPointTheObjectShattersAndANewOneComes) {
  Open("HydrolicPress");
  Crush();
  EXPECT_GE(Press().pressingForce, Object().Clicks);
  EXPECT_FALSE(Press().CurrentObject->Get<Breakable>()->fragments().empty());
  EXPECT_EQ(Count("sound", "hydraulic_press/release"), 1);
  ClearLog();
  Wait(5s);
  EXPECT_EQ(Logged("scene").size(), 1u);
  EXPECT_EQ(TextOf("Weight"), "00 Kg");
}

// Without an ad to show, the third object still starts the scene over.
TEST_F(HydraulicPressTest, EveryThirdObjectGoesThroughTheAdAndAlwaysComesBack) {
  SetAdsAvailable(false);
  Open("HydrolicPress");
  for (int object = 1; object <= 3; ++object) {
    Crush();
    ClearLog();
    Wait(object < 3 ? 5s : 3s);
    ASSERT_EQ(Logged("scene").size(), 1u) << object;
  }
  EXPECT_EQ(HydraulicPressController::ObjectCount, 0);
}

// Home or the back key while the press bears down: the menu is quiet, and the next visit starts afresh.
TEST_F(HydraulicPressTest, LeavingInMidPressLeavesNothingBehind) {
  SetAdsAvailable(false);
  for (const bool home : {true, false}) {
    Open("HydrolicPress");
    Wait(1.1s);
    StartPressing();
    Step(10);
    const int finished = HydraulicPressController::ObjectCount;
    LeaveHolding(home);
    Wait(5s);
    EXPECT_TRUE(shell::GatesOpen());
    EXPECT_EQ(HydraulicPressController::ObjectCount, finished);
    EXPECT_THAT(SoundsBesideMusic(), testing::IsEmpty());
    EXPECT_TRUE(Logged("haptic").empty());
    EXPECT_TRUE(Logged("scene").empty());
  }
}

}  // namespace
}  // namespace kk::hydraulic_press
