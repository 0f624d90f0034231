/*
 * Presses, holds and taps the parts of a toy mouse, then judges the result by the logged sounds,
 * haptics and scene changes and by the x scale of the keys. SetUp clears the log after the scene
 * has run for 0.3 s, so a test starts counting from its own touches.
 */
#include <gmock/gmock.h>

#include "shell/scene_names.h"
#include "support/play_test.h"

namespace kk::sound_toys {
namespace {

using testing::AnyOf;
using testing::Each;
using testing::ElementsAre;
using testing::Eq;

class MouseClickTest : public PlayTest {
 protected:
  void SetUp() override {
    Open("35 Mouse Click");
    Wait(0.3s);
    ClearLog();
  }

  static float ScaleOf(std::string_view key) { return Find(key).localScale().x; }
};

TEST_F(MouseClickTest, EachKeyBouncesOutAndBackWithOneClick) {
  for (const char* key : {"Left Key", "Right Key"}) {
    // ElementsAre below wants exactly one click, so the left key's click must be gone before the
    // right key is tried.
    ClearLog();
    Down(1, key);
    Wait(0.1s);
    EXPECT_GT(ScaleOf(key), 1.005f) << key << " swells under the finger";
    Up(1);
    Wait(0.5s);
    EXPECT_FLOAT_EQ(ScaleOf(key), 1) << key << " settles back";
    EXPECT_THAT(Logged("sound"), ElementsAre("sound_toys/click")) << key;
    EXPECT_EQ(Logged("haptic").size(), 1) << key;
  }
}

TEST_F(MouseClickTest, AHeldKeyClicksAgainEachTimeItIsReArmed) {
  Down(1, "Left Key");
  Wait(1s);
  Up(1);
  // A hold of 1 s at 0.2 s a click gives about five; the bounds allow one either way for frame
  // timing.
  const auto clicks = Logged("sound").size();
  EXPECT_GE(clicks, 4);
  EXPECT_LE(clicks, 6) << "about every 0.2 s";
  EXPECT_THAT(Logged("sound"), Each(Eq("sound_toys/click")));
}

TEST_F(MouseClickTest, TheWheelPlaysOneOfItsSoundsAndTheBodyNothing) {
  Tap("Wheel");
  Wait(0.2s);
  EXPECT_THAT(Logged("sound"),
              ElementsAre(AnyOf("sound_toys/wheel_roll", "sound_toys/wheel_tick", "sound_toys/wheel_press")));
  EXPECT_EQ(Logged("haptic").size(), 1);
  EXPECT_FLOAT_EQ(ScaleOf("Left Key"), 1) << "the wheel is in front of the keys";

  ClearLog();
  Tap(WorldPoint(0, -4.5f));
  Wait(0.3s);
  EXPECT_TRUE(Logged("sound").empty()) << "the palm of the mouse is no key";
}

TEST_F(MouseClickTest, ReplayStartsTheMouseAfreshAndHomeGoesToTheMenu) {
  Tap("Replay");
  WaitFor("Left Key");
  // The log was cleared after SetUp's own Open, so this single entry is the reload.
  EXPECT_THAT(Logged("scene"), ElementsAre("35 Mouse Click"));
  Tap("Home");
  WaitForScene(shell::kMenuScene);
}

}  // namespace
}  // namespace kk::sound_toys
