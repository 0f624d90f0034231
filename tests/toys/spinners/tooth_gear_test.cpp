/*
 * Turns three sets of meshed gears by taps, swipes and a sliding gear, and checks their ratios,
 * sounds and haptics. A finish has to be picked from the opening panel first, since it decides
 * between the metal and plastic sounds, and then a button brings out each set. Turns both runs the
 * frames and measures over them, so gears that are to be compared must go into the same call.
 */
#include <cmath>

#include "support/play_test.h"

namespace kk::spinners {
namespace {

class ToothGearTest : public PlayTest {
 protected:
  void SetUp() override {
    Open("02 Toothgear");
    Wait(0.5s);
  }

  /// How far each gear turns, in degrees, over the next `frames` frames, counted frame by frame.
  std::vector<float> Turns(const std::vector<std::string>& gears, int frames) {
    // The starting angles are read before the first step, so the first frame's turn is counted
    // too.
    std::vector<float> total(gears.size(), 0), last;
    for (const std::string& gear : gears) last.push_back(Find(gear).eulerAngles().z);
    for (int frame = 0; frame < frames; ++frame) {
      Step(1);
      for (std::size_t i = 0; i < gears.size(); ++i) {
        const float now = Find(gears[i]).eulerAngles().z;
        float turned = now - last[i];
        // Brings the step to the nearest way round: from 359 to 1 degrees reads as -358, which
        // rounds to -1 turn and becomes +2. It holds only while a gear turns less than 180 degrees
        // in a frame.
        turned -= 360 * std::round(turned / 360);
        total[i] += turned;
        last[i] = now;
      }
    }
    return total;
  }
};

TEST_F(ToothGearTest, AFinishIsChosenOnceAndToolsStayOnTheBoardUntilItStartsAfresh) {
  EXPECT_TRUE(IsShowing("Pannel"));
  for (const char* group : {"Spin Gears", "Crank Gears", "Shift Gears"}) EXPECT_FALSE(IsShowing(group));
  Tap("Candy");
  EXPECT_FALSE(IsShowing("Pannel"));

  Tap("Spin");
  EXPECT_TRUE(IsShowing("Spin Gears"));
  EXPECT_TRUE(IsShowing("Spin/Selected"));
  EXPECT_TRUE(IsShowing("Hand"));
  Tap("Crank");
  Tap("Spin");
  EXPECT_TRUE(IsShowing("Spin Gears")) << "a second tap takes nothing away";
  EXPECT_TRUE(IsShowing("Crank Gears"));
  EXPECT_FALSE(IsShowing("Shift Gears"));

  // Plastic gears clack rather than ring.
  ClearLog();
  Tap("Gear 16");
  EXPECT_FALSE(IsShowing("Hand"));
  EXPECT_GE(Count("sound", "spinners/gear_spin_plastic"), 1);
  EXPECT_EQ(Count("sound", "spinners/gear_spin_metal"), 0);

  Tap("Replay");
  WaitFor("Pannel");
  for (const char* group : {"Spin Gears", "Crank Gears", "Shift Gears"}) EXPECT_FALSE(IsShowing(group));
}

TEST_F(ToothGearTest, TheTrainsTurnAtTheRatiosOfTheirTeeth) {
  Tap("Brass");
  Tap("Spin");
  Tap("Crank");
  ClearLog();
  Tap("Gear 16");
  const auto spin = Turns({"Gear 16", "Gear 8"}, 30);
  EXPECT_LT(spin[0], -20) << "a tap turns the big gear clockwise";
  // Sixteen teeth against eight: when the big gear turns by -30 degrees, the small one turns by
  // +60.
  EXPECT_NEAR(spin[1], -2 * spin[0], 0.5f);
  EXPECT_GE(Count("sound", "spinners/gear_spin_metal"), 2) << "at the press and at the release";

  Tap("Crank Gear");
  const auto crank = Turns({"Crank Gear", "Gear 24", "Gear 8 Left"}, 30);
  EXPECT_LT(crank[0], -20);
  // The large gear goes a third as far, the other way, and the last one is turned back again by
  // the second mesh. A crank at -30 degrees gives +10 and then -30.
  EXPECT_NEAR(crank[1], -crank[0] / 3, 0.5f);
  EXPECT_NEAR(crank[2], crank[0], 0.5f);
  EXPECT_GE(Count("sound", "spinners/gear_tick_metal"), 2) << "it ticks as it turns";
}

TEST_F(ToothGearTest, ASwipeSendsTheGearsRoundAndTheBigOneBuzzesToothByTooth) {
  Tap("Steel");
  Tap("Spin");
  Tap("Crank");
  ClearLog();
  Drag(WorldPoint(-3, 2), WorldPoint(3, 2), 0.15s);
  EXPECT_EQ(Count("log", "hello"), 1);
  // Cleared right before Turns, so the pulses counted below belong to the same frames as the
  // angle.
  ClearLog();
  constexpr int kFrames = 60;
  const auto turned = Turns({"Gear 16", "Crank Gear"}, kFrames);
  EXPECT_LT(turned[0], -10);
  EXPECT_LT(turned[1], -10);
  // It buzzes as each of its sixteen teeth goes by, not at every frame.
  const int pulses = Count("haptic", "medium");
  EXPECT_GE(pulses, 2);
  EXPECT_LT(pulses, kFrames / 2);
  // A tooth goes by every 360 / 16 = 22.5 degrees, so a turn of -90 should give about 4 pulses.
  // The tolerance covers starting and ending between two teeth.
  EXPECT_NEAR(pulses, -turned[0] / (360.f / 16), 1.5f);
  EXPECT_FALSE(IsShowing("Hand"));
}

TEST_F(ToothGearTest, TheSlidingGearSoundsOncePastEachStopAndDrivesTheGearItMeets) {
  Tap("Brass");
  Tap("Spin");
  Tap("Shift");
  Node& gear = Find("Shift Gear");
  const Vec3 middle = gear.position();
  ClearLog();
  Down(0, gear);
  Slide(0, WorldPoint(middle.x + 0.5f, middle.y), 0.2s);
  EXPECT_EQ(Count("sound", "spinners/gear_engage_metal"), 0) << "not yet past the stop";
  Slide(0, WorldPoint(middle.x + 0.75f, middle.y), 0.1s);
  // Both moves go further out than the silent one at 0.5, yet together they may make only one
  // sound. The finger is also 0.1 beyond the slot's end at 0.8, which tests that the gear is held
  // there.
  Slide(0, WorldPoint(middle.x + 0.9f, middle.y), 0.1s);
  EXPECT_EQ(Count("sound", "spinners/gear_engage_metal"), 1);
  EXPECT_NEAR(gear.position().x, middle.x + 0.8f, 0.01f) << "it stops at the end of its slot";
  // The finger is still down, which keeps the sliding gear against the right-hand one while they
  // are measured.
  const auto driven = Turns({"Gear 12 Right", "Gear 12 Left", "Shift Gear/Wheel"}, 10);
  EXPECT_GT(driven[2], 1);
  // Eight teeth drive twelve: a wheel turning by 9 degrees moves its neighbour by -6.
  EXPECT_NEAR(driven[0], -driven[2] * 8 / 12, 0.1f) << "by the ratio of its teeth, the other way round";
  EXPECT_EQ(driven[1], 0);

  // Back through the middle first, so that the stop on the other side is passed afresh. The log
  // was not cleared, so the total of 2 is one sound for each side.
  Slide(0, WorldPoint(middle.x, middle.y), 0.2s);
  Slide(0, WorldPoint(middle.x - 0.9f, middle.y), 0.2s);
  EXPECT_EQ(Count("sound", "spinners/gear_engage_metal"), 2);
  Up(0);
  Wait(1s);
  EXPECT_NEAR(gear.position().x, middle.x, 0.01f) << "let go, it springs back between the stops";

  // A quick flick of the sliding gear is its own, and sends no other gear round.
  ClearLog();
  Drag(gear, WorldPoint(middle.x + 1.5f, middle.y), 0.1s);
  EXPECT_EQ(Count("log", "hello"), 0);
  // Nothing has set this gear turning earlier in the test, so its turn must be exactly zero, not
  // merely small.
  EXPECT_EQ(Turns({"Gear 16"}, 10)[0], 0);
}

}  // namespace
}  // namespace kk::spinners
