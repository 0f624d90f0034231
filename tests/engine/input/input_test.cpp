/*
 * Feeds raw finger, key and text events and checks what the game sees of them in each frame.
 * Events wait until the next Step, and Frames turns the touches and pointer flags of the following
 * frames into short strings, so that order, ids and phases can be compared at once. Later tests
 * cover pausing, physics steps, typing and captures.
 */
#include "engine/input/input.h"

#include "engine/input/capture.h"
#include "engine/input/feed.h"
#include "support/engine_test.h"

namespace kk {
namespace {

namespace feed = input::feed;
using testing::ElementsAre;

class InputTest : public EngineTest {
 protected:
  /// Each of the next frames as text: id and phase of every touch, then the pointer's Down, Held and Up.
  std::vector<std::string> Frames(int count) {
    std::vector<std::string> frames;
    for (int i = 0; i < count; ++i) {
      Step();
      std::string& text = frames.emplace_back();
      // The letter is picked by the phase's number, so the string must follow the order of the
      // enumeration. The space stays even when no pointer flag follows, as in "1s ".
      for (const Touch& touch : input::Touches())
        text += fmt::format("{}{} ", touch.id, "bmsec"[int(touch.phase)]);
      if (input::PointerDown()) text += 'D';
      if (input::PointerHeld()) text += 'H';
      if (input::PointerUp()) text += 'U';
    }
    return frames;
  }
};

TEST_F(InputTest, TapsAndFlicksWithinOneFrameAreSpreadOverSeveral) {
  feed::FingerDown(7, {10, 10});
  feed::FingerUp(7);
  // This tap waits for the first to end and then takes id 0 again. Its two moves merge into one
  // frame, where the mouse axes read a tenth of (40, -10).
  feed::FingerDown(8, {50, 50});
  feed::FingerMove(8, {60, 50});
  feed::FingerMove(8, {90, 40});
  feed::FingerUp(8);
  EXPECT_THAT(Frames(3), ElementsAre("0b DH", "0e U", "0b DH"));
  EXPECT_EQ(input::PointerDelta(), Vec2(0)) << "a new press is not a movement";
  EXPECT_THAT(Frames(1), ElementsAre("0m H"));
  EXPECT_THAT(Vec2(input::MouseX(), input::MouseY()), IsNear(Vec2(4, -1)));
  EXPECT_THAT(Frames(2), ElementsAre("0e U", ""));
  EXPECT_EQ(input::PointerPosition(), Vec2(90, 40));
}

TEST_F(InputTest, FingersTakeTheLowestFreeIdAndOnlyTheFirstIsThePointer) {
  feed::FingerDown(100, {1, 1});
  feed::FingerDown(200, {2, 2});
  feed::FingerUp(100);
  EXPECT_THAT(Frames(3), ElementsAre("0b 1b DH", "0e 1s U", "1s "));
  // Takes the free id 0 and becomes the pointer, though finger 200 has been down longer; the older
  // touch is still listed first.
  feed::FingerDown(300, {3, 3});
  EXPECT_THAT(Frames(1), ElementsAre("1s 0b DH"));
  EXPECT_EQ(input::PointerPosition(), Vec2(3, 3));
}

TEST_F(InputTest, WithoutMultiTouchASecondFingerIsNeverSeen) {
  input::SetMultiTouch(false);
  feed::FingerDown(1, {});
  feed::FingerDown(2, {});
  feed::FingerUp(1);
  feed::FingerMove(2, {5, 5});
  EXPECT_THAT(Frames(3), ElementsAre("0b DH", "0e U", ""));
}

TEST_F(InputTest, PausingCancelsFingersAndKeys) {
  feed::FingerDown(1, {});
  feed::KeyDown(Key::A);
  Step();
  lifecycle::SetPaused(true);
  lifecycle::SetPaused(false);
  EXPECT_THAT(Frames(2), ElementsAre("0c U", ""));
  EXPECT_FALSE(input::KeyHeld(Key::A));
}

TEST_F(InputTest, PhysicsStepsSeeEveryPressOnce) {
  struct Counter : Component {
    int presses = 0, releases = 0;
    void OnPhysicsStep() override {
      presses += input::PointerDown();
      releases += input::PointerUp();
    }
  };
  const Counter& counter = scene().Add("Counter").With<Counter>();
  // One frame in six has no step; a period of five frames meets it in every position.
  for (int i = 0; i < 12; ++i) {
    // The rounds start at places 0, 5, 4, 3, 2 and 1 of the six-frame cycle, so 12 rounds put the
    // press on the frame without a step twice. It has to be kept for the next step then, or the
    // count falls short.
    feed::FingerDown(1, {});
    feed::FingerUp(1);
    Step(5);
  }
  EXPECT_EQ(counter.presses, 12);
  EXPECT_EQ(counter.releases, 12);
}

TEST_F(InputTest, AQuickKeyPressIsHeldForAFrameAndRepeatsOnlyType) {
  feed::Text("é");
  feed::KeyDown(Key::Backspace);
  feed::KeyDown(Key::Backspace);
  // The release is put off by a frame, so the key still counts as held in the first; the repeat
  // only adds another backspace to the text.
  feed::KeyUp(Key::Backspace);
  Step();
  EXPECT_TRUE(input::KeyDown(Key::Backspace) && input::KeyHeld(Key::Backspace));
  EXPECT_EQ(input::TypedText(), "é\b\b");
  Step();
  EXPECT_TRUE(input::KeyUp(Key::Backspace) && !input::KeyHeld(Key::Backspace));
  EXPECT_EQ(input::TypedText(), "");
}

TEST_F(InputTest, ACaptureHidesEverythingThatBeganUnderItUntilItLifts) {
  Node& game = scene().Add("Game");
  feed::FingerDown(1, {});
  Step();

  Node& ad = scene().Add("Ad");
  ad.With<InputCapture>();
  EXPECT_THAT(Frames(2), ElementsAre("0c U", ""));
  EXPECT_TRUE(input::Reaches(ad.Add("Close")));
  EXPECT_FALSE(input::Reaches(game));

  feed::FingerDown(2, {});
  feed::KeyDown(Key::Back);
  EXPECT_THAT(Frames(1), ElementsAre(""));
  EXPECT_EQ(input::RawTouches().size(), 2u);
  EXPECT_TRUE(input::RawKeyDown(Key::Back) && !input::KeyDown(Key::Back));

  // Fingers 1 and 2 touched before or under the capture, so their lifting stays hidden after it is
  // gone. Back has not been released and must not appear as held either.
  ad.DestroyNow();
  feed::FingerUp(1);
  feed::FingerUp(2);
  feed::FingerDown(3, {});
  EXPECT_THAT(Frames(2), ElementsAre("", "0b DH"));
  EXPECT_FALSE(input::KeyHeld(Key::Back));
  EXPECT_TRUE(input::Reaches(game));
}

}  // namespace
}  // namespace kk
