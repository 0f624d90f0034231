/*
 * Plays the pimple scene through pinches and the S key, from the opening zoom to the fresh face
 * after the ad. Nine pimples take two squeezes each, six before the camera swings and three after.
 * Input counts only when the zoom or swing is over and the previous squeeze has played out, so the
 * helpers wait after each action.
 */
#include "activities/grooming/pimples.h"
#include "engine/input/key.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::grooming {
namespace {

class PimplesTest : public PlayTest {
 protected:
  /// Opens the scene and waits out the zoom onto the first cheek.
  void OpenFace() {
    Open("Pimple Pop");
    Wait(2.1s);
  }

  /// Two fingers close quickly on the middle of the screen, and the squeeze is given time to play.
  void Squeeze() {
    // The fingers close by 540 pixels. At sixty frames a second that would be about 60 a frame in
    // 0.15 seconds, but only 9 over a full second, which is too slow to count.
    Pinch({540, 900}, 640, 100, 0.15s);
    Wait(0.55s);
  }

  float PimpleScale(int spot) { return Find(fmt::format("Spot {}/Pimple", spot)).localScale().x; }
  float CameraX() { return Find("Main Camera").position().x; }
};

TEST_F(PimplesTest, TwoPinchesPopEachPimpleTheCameraSwingsAfterTheSixthAndTheLastBringsAFreshFace) {
  WaitForAds(*this);
  OpenFace();
  EXPECT_NEAR(CameraX(), -1.18f, 1e-3f);
  EXPECT_TRUE(IsShowing("Pinch Hint"));
  EXPECT_TRUE(IsShowing("Spot 1/Marker"));

  Squeeze();
  EXPECT_FALSE(IsShowing("Pinch Hint"));
  EXPECT_FLOAT_EQ(PimpleScale(1), 0.9f);
  Squeeze();
  EXPECT_EQ(PimpleScale(1), 0);
  EXPECT_FALSE(IsShowing("Spot 1/Marker"));
  EXPECT_TRUE(IsShowing("Spot 2/Marker"));
  EXPECT_EQ(Count("sound", "grooming/squeeze"), 2);
  EXPECT_EQ(Logged("haptic").size(), 2u);

  for (int pimple = 2; pimple <= 6; ++pimple) {
    Squeeze();
    Squeeze();
  }
  // Six pimples have taken 12 squeezes, so this thirteenth one must add no sound.
  Squeeze();
  EXPECT_EQ(Count("sound", "grooming/squeeze"), 12) << "the detector rests while the camera swings";
  Wait(1.5s);
  EXPECT_NEAR(CameraX(), 1.43f, 1e-3f) << "on the other cheek";
  for (int pimple = 7; pimple <= 9; ++pimple) {
    Squeeze();
    Squeeze();
  }
  for (int spot = 1; spot <= 9; ++spot) EXPECT_EQ(PimpleScale(spot), 0) << spot;

  // The fault that regrew the first pimple: squeezes after the last one are ignored.
  ClearLog();
  Squeeze();
  Press(Key::S);
  EXPECT_EQ(Count("sound", "grooming/squeeze"), 0);
  EXPECT_EQ(PimpleScale(1), 0);
  Wait(0.5s);
  EXPECT_NEAR(CameraX(), 0, 1e-3f) << "pulled back to the middle";
  EXPECT_TRUE(IsShowing("Ad Overlay"));
  Squeeze();
  EXPECT_EQ(PimpleScale(1), 0);

  Wait(3s);
  CloseAd(*this);
  // The log was cleared after the last pimple, so the single entry is the reload and not the first
  // opening.
  EXPECT_TRUE(WaitUntil([&] { return Count("scene", "Pimple Pop") == 1; })) << "a fresh face";
  Wait(2.1s);
  EXPECT_EQ(PimpleScale(1), 1);
  EXPECT_FALSE(IsShowing("Pinch Hint")) << "the hint comes once a run";
}

TEST_F(PimplesTest, ASlowPinchOrOneDuringASqueezeDoesNothingAndTheKeySStandsIn) {
  OpenFace();
  Pinch({540, 900}, 640, 100, 1s);
  Wait(0.6s);
  EXPECT_EQ(PimpleScale(1), 1) << "never 40 pixels closer in one frame";
  EXPECT_EQ(Count("sound", "grooming/squeeze"), 0);

  Pinch({540, 900}, 640, 100, 0.15s);
  // Follows with no pause, unlike Squeeze, so that it falls within the first one's play.
  Pinch({540, 900}, 640, 100, 0.15s);
  Wait(0.6s);
  EXPECT_EQ(Count("sound", "grooming/squeeze"), 1) << "the second came while the first played";

  Press(Key::S);
  Wait(0.6s);
  EXPECT_EQ(Count("sound", "grooming/squeeze"), 2);
  EXPECT_EQ(PimpleScale(1), 0);
}

TEST_F(PimplesTest, NoPinchCountsBeforeTheZoomHasEnded) {
  // OpenFace would wait out the zoom, so the scene is opened directly and both inputs come before
  // its 2.1 seconds are over.
  Open("Pimple Pop");
  Wait(1s);
  Squeeze();
  Press(Key::S);
  EXPECT_EQ(Count("sound", "grooming/squeeze"), 0);
}

}  // namespace
}  // namespace kk::grooming
