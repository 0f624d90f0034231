/*
 * Drives the mower over the lawn with a simulated finger and checks its place, turning, wheels,
 * motor, cut grass and track. The helpers look nodes up by name or tag at each call, so they give
 * the state of the current frame. Counts of tufts and strokes are taken before the finger goes
 * down and compared afterwards, which keeps the tests free of how many the scene starts with.
 */
#include "activities/grooming/mower.h"
#include "engine/audio/audio_source.h"
#include "engine/physics3d/collider.h"
#include "engine/render/line_renderer.h"
#include "support/play_test.h"

namespace kk::grooming {
void BuildGrassCutter(Scene& scene);

namespace {

class MowerTest : public PlayTest {
 protected:
  int Tufts() { return static_cast<int>(scene().FindAllTagged("lawn1").size()); }
  int Strokes() { return Find("Track").childCount(); }
  Vec3 Mower() { return Find("Mower/Tool").position(); }
  bool Flipped() { return Find("Mower/Tool/Tyre").Get<SpriteRenderer>()->flipY; }
  bool MotorOn() { return Find("Motor").Get<AudioSource>()->playing(); }
};

TEST_F(MowerTest, TheMowerFollowsTheFingerCutsWhatItMeetsAndLeavesATrack) {
  Open("34 GrassCutter");
  const int tufts = Tufts();
  const int strokes = Strokes();
  Down(0, WorldPoint(-3, -2));
  EXPECT_NEAR(Mower().x, -3, 1e-3f);
  EXPECT_NEAR(Mower().y, -2, 1e-3f);
  EXPECT_EQ(Strokes(), strokes + 1) << "a track opens in the first driven frame";
  for (float y = -2; y < 4; y += 0.25f) Move(0, WorldPoint(-3 + y / 2, y));
  // Turning takes time, so the angle is read only after a pause with the finger held still.
  Wait(0.6s);
  EXPECT_NEAR(Find("Mower/Tool").eulerAngles().z, 180, 1) << "facing up the screen";
  EXPECT_TRUE(MotorOn());
  EXPECT_EQ(Count("sound", "grooming/mower"), 1);
  for (float y = 4; y > -6; y -= 0.25f) Move(0, WorldPoint(2, y));
  Wait(0.6s);
  EXPECT_NEAR(Find("Mower/Tool").eulerAngles().z, 0, 1) << "and down";
  Up(0);
  Step();

  EXPECT_LT(Tufts(), tufts - 30) << "the grass along the way is cut";
  EXPECT_TRUE(scene().Find("Ground")) << "what is not grass stays";
  EXPECT_EQ(Strokes(), strokes + 1) << "one track for the whole drive";
  // Children are numbered from zero, so the count taken before the drive is the index of the
  // stroke it added.
  const auto& points = Find("Track").child(strokes).Get<LineRenderer>()->points;
  EXPECT_GT(points.size(), 30u);
  // The last move of the downward loop is at -5.75, since -6 itself is excluded.
  EXPECT_NEAR(points.back().y, -5.75f, 0.3f);
  EXPECT_FALSE(MotorOn());
  Shot("build/showroom/mower_track.png");

  Drag(WorldPoint(-4, 6), WorldPoint(-1, 6));
  EXPECT_EQ(Strokes(), strokes + 2) << "each drive its own track";
}

TEST_F(MowerTest, OnlyUpAndDownTurnTheMowerAndFlipItsWheels) {
  Open("34 GrassCutter");
  Down(0, WorldPoint(0, 1));
  const bool flipped = Flipped();
  for (float x = 0; x < 3; x += 0.3f) Move(0, WorldPoint(x, 1));
  EXPECT_EQ(Flipped(), flipped) << "sideways";
  // Each frame with upward movement toggles the flip, so one such move changes it and a second
  // restores it. Checking only after an even number would miss the toggling.
  Move(0, WorldPoint(3, 1.5f));
  EXPECT_NE(Flipped(), flipped) << "one flip for a frame that went up";
  Move(0, WorldPoint(3, 2));
  EXPECT_EQ(Flipped(), flipped) << "and another for the next";
  Up(0);
}

TEST_F(MowerTest, HeldOffTheGroundTheMowerStaysAndFallsQuiet) {
  Open("Lawn With A Rock", [](Scene& scene) {
    BuildGrassCutter(scene);
    // The rock covers the point (3, 3) but not (0, 3), so moving between the two takes the finger
    // off it and back on.
    scene.Add("Rock").At(3, 3, -0.5f).With<BoxCollider3D>(Vec3(2, 2, 0.2f));
  });
  const Vec3 parked = Mower();
  const int strokes = Strokes();
  Down(0, WorldPoint(3, 3));
  Step(5);
  EXPECT_EQ(Mower(), parked);
  EXPECT_EQ(Strokes(), strokes) << "no track from the rock";
  Move(0, WorldPoint(0, 3));
  EXPECT_NEAR(Mower().x, 0, 1e-3f);
  EXPECT_EQ(Strokes(), strokes + 1);
  Move(0, WorldPoint(3, 3));
  EXPECT_NEAR(Mower().x, 0, 1e-3f) << "a finger on the rock does not drive it";
  // The motor may still run while the mower turns, so silence is checked only after this wait.
  Wait(0.6s);
  EXPECT_FALSE(MotorOn()) << "resting, once it has turned, it falls quiet";
  Up(0);
}

}  // namespace
}  // namespace kk::grooming
