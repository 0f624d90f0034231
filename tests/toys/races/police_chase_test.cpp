#include <set>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "support/play_test.h"

namespace kk::races {
namespace {

using PoliceChaseTest = PlayTest;

Vec3 At(std::string_view name) { return Find(name).position(); }

bool SirenSounds() { return Find("police-siren").Get<AudioSource>()->playing(); }

// On both layouts of the streets: ten presses at once drive the car a second of its route, and steady mashing
// brings it to the hideout first, which stops the thief and wins the chase.
TEST_F(PoliceChaseTest, MashingReachesTheHideoutFirstAndStopsTheThief) {
  std::set<std::pair<int, int>> layouts;
  for (int round = 0; round < 8 && layouts.size() < 2; ++round) {
    Open("Police Chase");
    const Vec3 hideout = At("Hideout");
    if (!layouts.emplace(int(hideout.x * 10), int(hideout.y * 10)).second) continue;
    ClearLog();
    EXPECT_TRUE(SirenSounds());
    // The way driven, round corners too, from the first press until the car stands again.
    float driven = 0;
    Vec3 last = At("Police");
    const auto drive = [&] {
      driven += glm::length(At("Police") - last);
      last = At("Police");
    };
    for (int press = 0; press < 10; ++press) {
      Down(1, "Chase");
      drive();
      Up(1);
      drive();
    }
    for (int frame = 0; frame < 120; ++frame, Step()) drive();
    EXPECT_NEAR(driven, 4, 0.25f) << "ten presses are a second of the route";
    EXPECT_EQ(Count("sound", "races/vroom"), 10);

    int presses = 10;
    while (!IsShowing("PanelCaught") && !IsShowing("PanelLOST") && presses < 200) {
      Tap("Chase");
      Wait(0.08s);
      ++presses;
    }
    ASSERT_TRUE(IsShowing("PanelCaught")) << "after " << presses << " presses";
    EXPECT_EQ(Count("log", "Caught"), 1);
    EXPECT_EQ(Count("sound", "races/fanfare"), 1);
    EXPECT_FALSE(IsShowing("Chase"));
    EXPECT_FALSE(SirenSounds());
    const Vec3 thief = At("Thief");
    EXPECT_GT(glm::length(thief - At("Hideout")), 1.5f) << "the thief never reached the door";
    Wait(20s);
    EXPECT_EQ(At("Thief"), thief) << "the thief stays stopped";
    EXPECT_EQ(Count("log", "Escaped"), 0);
    EXPECT_FALSE(IsShowing("PanelLOST"));
  }
  EXPECT_EQ(layouts.size(), 2u);
}

// Pressing too slowly lets the thief reach the hideout: the lost panel shows, the chase button goes with its
// canvas, the siren stops, and Home still leads out.
TEST_F(PoliceChaseTest, TooFewPressesLetTheThiefEscapeAndHomeStillWorks) {
  Open("Police Chase");
  ClearLog();
  for (int press = 0; press < 20; ++press) {
    Tap("Chase");
    Wait(0.5s);
  }
  WaitFor("PanelLOST", 30s);
  EXPECT_TRUE(IsShowing("PanelLOST"));
  EXPECT_EQ(TextOf("PanelLOST/Card/Line"), "The thief got away!");
  EXPECT_EQ(Count("log", "Escaped"), 1);
  EXPECT_EQ(Count("sound", "races/getaway"), 1);
  EXPECT_FALSE(IsShowing("Chase"));
  EXPECT_FALSE(SirenSounds());
  const Vec3 police = At("Police");
  Wait(1s);
  EXPECT_EQ(At("Police"), police);
  EXPECT_FALSE(IsShowing("PanelCaught"));

  ASSERT_TRUE(IsShowing("Home"));
  Tap("Home");
  WaitForScene("NewSelectionMenu");
}

}  // namespace
}  // namespace kk::races
