/*
 * Pops sheets of bubbles with one finger and checks the pictures, the sheet number, the shapes and
 * when ads step in. Saved unlocks, the remote switch and ad availability are set before Begin
 * opens the toy, while WaitForAds follows it. A test then pops single bubbles or whole sheets and
 * tells popped from whole bubbles by sprite name.
 */
#include <set>

#include "engine/render/sprite_renderer.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::bubble_sheets {
namespace {

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;

class BubbleSheetsTest : public PlayTest {
 protected:
  void Begin() {
    Open("Bubble Sheets");
    WaitForSheet();
  }

  // Gives a new sheet time to come in before it is touched, whether after opening, a change of
  // shape or a finished sheet.
  void WaitForSheet() { Wait(0.6s); }

  /// The bubbles that show this picture, in reading order.
  static std::vector<Ref<Node>> Bubbles(std::string_view picture) {
    // Erasing keeps the order of FindAll, so when every bubble shows the picture the result equals
    // FindAll("Bubble") itself.
    auto bubbles = FindAll("Bubble");
    std::erase_if(
        bubbles, [&](Ref<Node> bubble) { return bubble->Get<SpriteRenderer>()->sprite().name() != picture; });
    return bubbles;
  }

  /// Runs one finger over every bubble.
  void PopSheet() {
    // The list is taken once, before the first touch, and must not be empty, since the finger goes
    // down on its front.
    const auto bubbles = FindAll("Bubble");
    Down(0, bubbles.front());
    for (const Ref<Node>& bubble : bubbles) Move(0, bubble);
    Up(0);
  }

  // Waits about 3.2 s in all, for the finished sheet to give way and the next to come in. Tests
  // that expect an ad call PopSheet for the last sheet instead, to look for the countdown at once.
  void FinishSheet() {
    PopSheet();
    Wait(2.6s);
    WaitForSheet();
  }
};

TEST_F(BubbleSheetsTest, ABubblePopsOnceWithSoundAndPulse) {
  Begin();
  const Ref<Node> bubble = FindAll("Bubble").front();
  Hold(bubble, 0.3s);
  Tap(bubble);

  EXPECT_EQ(Bubbles("popped_circle"), std::vector{bubble});
  EXPECT_FLOAT_EQ(bubble->localScale().x, 1.2563f);
  EXPECT_EQ(Count("sound", "bubble_sheets/pop"), 1);
  EXPECT_EQ(Logged("haptic").size(), 1u);
}

TEST_F(BubbleSheetsTest, EverySheetOfEveryShapeCanBeFinished) {
  // With these saved, a tap on the heart or star picks the shape straight away instead of offering
  // an ad for it.
  store::SetInt("Heart Bubbles", 1);
  store::SetInt("Star Bubbles", 1);
  SetAdsAvailable(false);
  Begin();

  // Runs on across the shapes and is not reset: the label must read 2 after the first sheet, and
  // 13 after twelve.
  int sheet = 1;
  for (const char* shape : {"Square Bubbles", "Heart Bubbles", "Star Bubbles", "Round Bubbles"}) {
    Tap(shape);
    WaitForSheet();
    // Each of a shape's three sheets has a number of bubbles of its own.
    for (std::set<std::size_t> seen; seen.size() < 3; ++sheet) {
      // Counted before the sheet is finished, as the next one has its own number. A sheet met
      // again adds nothing to the set, so the loop plays on until three different counts have come
      // up.
      seen.insert(FindAll("Bubble").size());
      FinishSheet();
      ASSERT_EQ(TextOf("Sheet Number"), std::to_string(sheet + 1)) << shape;
    }
  }
  EXPECT_THAT(Logged("analytics"), IsSupersetOf({"Bubble_LS_1", "Bubble_LC_1", "Bubble_LS_2"}));
}

TEST_F(BubbleSheetsTest, AnotherShapeReplacesTheSheetButKeepsItsNumber) {
  Begin();
  Tap(FindAll("Bubble").front());
  // Drops what opening and the first pop logged, so the checks below see just what the change of
  // shape caused.
  ClearLog();
  Tap("Square Bubbles");
  WaitForSheet();

  EXPECT_EQ(Bubbles("bubble_square"), FindAll("Bubble"));
  EXPECT_TRUE(IsShowing("Square Bubbles/Selected"));
  EXPECT_EQ(TextOf("Sheet Number"), "1");
  EXPECT_THAT(Logged("analytics"), Contains("Bubble_Shape_Select_1"));
  EXPECT_THAT(Logged("log"), Contains("BubbleSelection_1"));
  EXPECT_THAT(Logged("analytics"), Not(Contains("Bubble_LS_1")));
}

TEST_F(BubbleSheetsTest, TheRemoteSwitchBringsTheAdAfterTwoSheetsAndPlayWaitsForIt) {
  SetRemoteConfig(R"({"bubbleWrapAd": "Yes"})");
  Begin();
  WaitForAds(*this);
  FinishSheet();
  EXPECT_FALSE(IsShowing("Ad Countdown"));
  PopSheet();
  ASSERT_TRUE(IsShowing("Ad Countdown"));

  // The shape can still be changed during the countdown, but the bubbles do not pop; the same tap
  // after the ad pops a square one.
  Tap("Square Bubbles");
  WaitForSheet();
  Tap(FindAll("Bubble").front());
  EXPECT_TRUE(Bubbles("popped_square").empty());

  CloseAd(*this);
  Tap(FindAll("Bubble").front());
  EXPECT_EQ(Bubbles("popped_square").size(), 1u);
}

TEST_F(BubbleSheetsTest, WithoutTheRemoteSwitchTheAdComesAfterEveryThirdSheet) {
  Begin();
  WaitForAds(*this);
  for (int sheet = 1; sheet <= 2; ++sheet) {
    FinishSheet();
    EXPECT_FALSE(IsShowing("Ad Countdown")) << "after sheet " << sheet;
  }
  PopSheet();
  EXPECT_TRUE(IsShowing("Ad Countdown"));
}

TEST_F(BubbleSheetsTest, AnAdUnlocksAShapeForGood) {
  Begin();
  WaitForAds(*this);
  Tap("Heart Bubbles");
  Wait(0.4s);
  Tap("Watch");
  FinishAd(*this);
  EXPECT_TRUE(Bubbles("popped_circle").empty()) << "taps on the panel went through to the sheet";
  // A circle pops, so the ad unlocked the heart without leaving the round sheet.
  Tap(FindAll("Bubble").front());
  EXPECT_EQ(Bubbles("popped_circle").size(), 1u);

  Restart();
  Begin();
  Tap("Heart Bubbles");
  EXPECT_FALSE(Bubbles("bubble_heart").empty());
  // The unlock outlives a restart but covers the heart alone.
  EXPECT_TRUE(IsShowing("Star Bubbles/Lock"));
}

}  // namespace
}  // namespace kk::bubble_sheets
