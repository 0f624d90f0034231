/*
 * Plays whole rounds of the beard race: press Start, tap away from the buttons, then let the clock
 * run out. Progress is read from outside, through the beard's height, the clock's sprite name and
 * counts of logged lines and sounds. Ninety taps win, and the outcome is shown only when the clock
 * is done.
 */
#include "activities/beard_race/beard_scene_manager.h"
#include "engine/render/sprite_renderer.h"
#include "support/play_test.h"

namespace kk::beard_race {
namespace {

using testing::Contains;
using testing::ElementsAreArray;
using testing::Not;

class BeardRaceTest : public PlayTest {
 protected:
  void Begin() {
    Open("Beard Race");
    Wait(0.5s);
  }

  static float BeardY() { return Find("Beard").position().y; }
  static std::string ClockFace() { return Find("0 (1)").Get<SpriteRenderer>()->sprite().name(); }

  /// Taps the shirt, well clear of every button.
  void TapAway(int times) {
    for (int i = 0; i < times; ++i) Tap(WorldPoint(Vec3(2.5f, -5, 0)));
  }

  /// The release that presses Start is not a tap on the beard.
  void StartAndTap(int taps) {
    Tap("Start");
    EXPECT_FLOAT_EQ(BeardY(), 3.1f) << "pressing Start grows no beard";
    TapAway(taps);
  }
};

TEST_F(BeardRaceTest, NinetyTapsGrowTheBeardAndTheClockThenCelebrates) {
  Begin();
  EXPECT_TRUE(IsShowing("Touch Hint"));
  TapAway(5);
  EXPECT_FLOAT_EQ(BeardY(), 3.1f) << "taps before the start do nothing";
  EXPECT_EQ(Count("sound", "beard_race/click"), 0);

  StartAndTap(89);
  EXPECT_FALSE(IsShowing("Start"));
  // 89 taps take the beard from 3.1 to -0.015, a drop of 3.115 or 0.035 a tap.
  EXPECT_NEAR(BeardY(), -0.015f, 1e-4f);
  EXPECT_EQ(Count("sound", "beard_race/click"), 89);
  EXPECT_EQ(Count("log", "Won"), 0) << "89 taps are not yet a win";
  EXPECT_TRUE(IsShowing("Beard-Lines"));

  TapAway(1);
  EXPECT_EQ(Count("log", "Won"), 1) << "the 90th tap wins at once";
  Step();
  // The lines are hidden by scaling them to 0, so the check reads the scale, as it does for
  // PanelLOST.
  EXPECT_FLOAT_EQ(Find("Beard-Lines").localScale().x, 0) << "the beard's guide lines go";
  EXPECT_FALSE(IsShowing("Celebration")) << "the celebration waits for the clock";
  TapAway(5);
  EXPECT_NEAR(BeardY(), -0.015f, 1e-4f) << "won, the beard grows no further";
  // Still 89: the 90th tap wins without a click or a further step of growth.
  EXPECT_EQ(Count("sound", "beard_race/click"), 89);

  // The limit leaves room for the full clock, which runs about 16 s from Start.
  WaitFor("Celebration", 20s);
  EXPECT_EQ(Count("log", "won"), 1);
  EXPECT_EQ(Count("log", "Lost"), 0);
  EXPECT_EQ(Count("sound", "kit/win"), 1);
  EXPECT_FLOAT_EQ(Find("PanelLOST").localScale().x, 0);
  Exhibit("beard_race_won");

  Tap("Play Again");
  WaitForScene("Beard Race");
  Wait(0.3s);
  EXPECT_TRUE(IsShowing("Start"));
  EXPECT_FLOAT_EQ(BeardY(), 3.1f);
}

TEST_F(BeardRaceTest, TheClockShowsEachSecondFromTheLastPictureAndJudgesOneSecondAfterTheFirst) {
  Begin();
  EXPECT_EQ(ClockFace(), "digit_15");
  Tap("Start");
  std::vector<std::string> faces;
  for (int i = 0; i < 15; ++i) {
    // Looks in the middle of each second, away from the change of picture: 0.5 s after Start shows
    // digit_15, 14.5 s shows digit_1.
    Wait(0.5s);
    faces.push_back(ClockFace());
    Wait(0.5s);
  }
  std::vector<std::string> expected;
  for (int i = 15; i >= 1; --i) expected.push_back(fmt::format("digit_{}", i));
  EXPECT_THAT(faces, ElementsAreArray(expected));
  EXPECT_EQ(Count("sound", "beard_race/tick"), 15);
  EXPECT_EQ(Count("log", "I 15"), 1);
  EXPECT_EQ(Count("log", "I 1"), 1);

  // Fifteen seconds of pictures, then one more before the round is judged.
  Wait(0.8s);
  // 15 s of loop and 0.8 s make 15.8 s, too early; 0.4 s more makes 16.2 s, so the judgement falls
  // between the two.
  EXPECT_EQ(Count("log", "Lost"), 0);
  Wait(0.4s);
  EXPECT_EQ(Count("log", "Lost"), 1);
}

TEST_F(BeardRaceTest, TooFewTapsLoseAndLeaveTheBeardWhereItWas) {
  Begin();
  StartAndTap(40);
  const float grown = BeardY();
  // Forty taps at 0.035 bring the beard to 1.7, well short of the win.
  EXPECT_NEAR(grown, 3.1f - 40 * BeardSceneManager::kStep, 1e-4f);
  Wait(16s);
  EXPECT_EQ(Count("log", "Lost"), 1);
  EXPECT_FLOAT_EQ(Find("PanelLOST").localScale().x, 1) << "the lost panel shows";
  EXPECT_TRUE(IsShowing("Try Again"));
  EXPECT_EQ(Count("sound", "kit/lose"), 1);
  EXPECT_FLOAT_EQ(Find("Beard-Lines").localScale().x, 0);
  EXPECT_FALSE(IsShowing("Celebration"));
  TapAway(10);
  EXPECT_FLOAT_EQ(BeardY(), grown) << "taps after the judgement do nothing";
  Exhibit("beard_race_lost");

  Tap("Try Again");
  WaitForScene("Beard Race");
  Wait(0.3s);
  EXPECT_FLOAT_EQ(Find("PanelLOST").localScale().x, 0);
}

}  // namespace
}  // namespace kk::beard_race
