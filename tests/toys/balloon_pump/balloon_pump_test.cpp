#include "shell/gates.h"
#include "support/ads.h"
#include "support/play_test.h"
#include "toys/balloon_pump/balloon_scene.h"

namespace kk::balloon_pump {
namespace {

class BalloonPumpTest : public PlayTest {
 protected:
  /// The balloons on show.
  static std::vector<Ref<Node>> Shown() {
    std::vector<Ref<Node>> shown;
    for (Node& balloon : Find("Balloons").children()) {
      if (balloon.active()) shown.emplace_back(balloon);
    }
    return shown;
  }

  static float Size() { return Shown().at(0)->localScale().x; }

  /// One stroke: down, up, and a pause before the next.
  void Pump(Seconds pause) {
    Tap("Handle");
    Wait(pause);
  }

  /// Strokes until the balloon bursts, and how many it took. It returns at once after the bursting stroke.
  int PumpUntilItBursts(Seconds pause) {
    for (int strokes = 1; strokes <= 60; ++strokes) {
      Tap("Handle");
      if (Count("sound", "balloon_pump/pop") > 0) return strokes;
      Wait(pause);
    }
    return 0;
  }
};

// Each stroke adds a tenth and the balloon leaks between strokes, so slow pumping takes more of them.
TEST_F(BalloonPumpTest, StrokesBlowTheBalloonUpUntilOneBurstsItAndAnotherComesASecondLater) {
  struct Case {
    Seconds pause;
    int least, most;
  };
  for (const Case& c : {Case{0.15s, 11, 13}, {0.6s, 15, 18}, {1s, 22, 30}}) {
    Open("BalloonsAir");
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NEAR(Size(), 0.1f, 0.011f);
    ClearLog();
    const int strokes = PumpUntilItBursts(c.pause);
    EXPECT_GE(strokes, c.least) << "pausing " << c.pause.count();
    EXPECT_LE(strokes, c.most) << "pausing " << c.pause.count();
    EXPECT_EQ(Count("sound", "balloon_pump/pop"), 1);
    EXPECT_EQ(static_cast<int>(Logged("haptic").size()), strokes);
  }

  // A press in the second after the burst moves the handle and no more.
  Open("BalloonsAir");
  ClearLog();
  ASSERT_GT(PumpUntilItBursts(0.15s), 0);
  float flash = 0;
  for (int frame = 0; frame < 6; ++frame, Step()) flash = std::max(flash, Find("Splash").localScale().x);
  EXPECT_GT(flash, 0.2f);
  EXPECT_TRUE(Shown().empty()) << "the burst balloon still shows";
  Wait(0.1s);
  EXPECT_EQ(Find("Splash").localScale().x, 0);
  ClearLog();
  Tap("Handle");
  EXPECT_TRUE(Logged("haptic").empty());
  EXPECT_EQ(Count("sound", "balloon_pump/stroke") + Count("sound", "balloon_pump/quick_strokes"), 0);
  Wait(1s);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NEAR(Size(), 0.1f, 0.011f);
  Pump(0.6s);
  EXPECT_NEAR(Size(), 0.2f - 0.05f, 0.01f);  // A thousandth lost in each frame.
}

TEST_F(BalloonPumpTest, AStrokeSoonAfterTheLastSoundsQuickAndTheArrowGoesForGood) {
  Open("BalloonsAir");
  EXPECT_TRUE(IsShowing("Arrow"));
  ClearLog();
  Pump(0.2s);
  EXPECT_FALSE(IsShowing("Arrow"));
  EXPECT_EQ(Count("sound", "balloon_pump/stroke"), 1);
  Pump(0.05s);
  EXPECT_EQ(Count("sound", "balloon_pump/quick_strokes"), 1);
  Pump(0.05s);  // While the quick strokes still sound, they are not started again.
  EXPECT_EQ(Count("sound", "balloon_pump/quick_strokes"), 1);
  EXPECT_EQ(Count("sound", "balloon_pump/stroke"), 1);
  Wait(0.7s);
  Pump(0.2s);
  EXPECT_EQ(Count("sound", "balloon_pump/stroke"), 2);

  PumpUntilItBursts(0.15s);
  Wait(1.5s);
  EXPECT_FALSE(IsShowing("Arrow"));
}

TEST_F(BalloonPumpTest, EveryFourthBurstOfARunAsksForAnAdASecondLater) {
  SetAdsAvailable(true);
  Open("BalloonsAir");
  WaitForAds(*this);
  for (int burst = 1; burst <= 3; ++burst) {
    ClearLog();
    PumpUntilItBursts(0.15s);
    Wait(1.2s);
    EXPECT_TRUE(shell::StaticScript::canTouchItem) << "burst " << burst;
    if (burst == 2) Open("BalloonsAir");  // The count goes on across visits.
  }
  ClearLog();
  PumpUntilItBursts(0.15s);
  Wait(0.8s);
  EXPECT_TRUE(shell::StaticScript::canTouchItem);
  Wait(0.3s);
  EXPECT_FALSE(shell::StaticScript::canTouchItem);
  CloseAd(*this);
}

// Leaving in the second after the fourth burst asks for no ad over the menu.
TEST_F(BalloonPumpTest, LeavingRightAfterABurstLeavesNothingBehind) {
  SetAdsAvailable(true);
  Open("BalloonsAir");
  WaitForAds(*this);
  BalloonScene::ballonCount = 3;
  ClearLog();
  PumpUntilItBursts(0.15s);
  Tap("Home");
  WaitForScene("NewSelectionMenu");
  Wait(3s);
  EXPECT_TRUE(shell::StaticScript::canTouchItem);
  EXPECT_FALSE(AdOnScreen());
  EXPECT_EQ(BalloonScene::ballonCount, 3);
}

// On a tall phone the garland still hangs near the top, as on the shortest, and leaves no bare band of sky.
struct TallBalloonPumpTest : PlayTest {
  TallBalloonPumpTest() : PlayTest({.size = {540, 1200}}) {}
};

TEST_F(TallBalloonPumpTest, TheGarlandHangsFromTheTopOfTheView) {
  Open("BalloonsAir");
  const float below =
      playtest::ScreenRectOf(Find("Top Bar")).min.y - playtest::ScreenRectOf(Find("Flags")).max.y;
  EXPECT_GT(below, 0) << "under the top bar";
  EXPECT_LT(below, 260) << "pixels of bare sky over the garland";
  Wait(2s);
  EXPECT_EQ(playtest::ScreenRectOf(Find("Top Bar")).min.y - playtest::ScreenRectOf(Find("Flags")).max.y,
            below);
}

}  // namespace
}  // namespace kk::balloon_pump
