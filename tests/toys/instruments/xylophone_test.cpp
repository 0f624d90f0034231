/*
 * Plays the xylophone scene with simulated fingers and judges it by what was logged as sound,
 * haptic and analytics, by which nodes show, and by the pitch heard. One table of three
 * instruments supplies the button names, node paths and notes that the tests work through. The log
 * keeps growing until it is cleared, so a test clears it just before the gesture whose entries it
 * counts. Waits matter as much as touches here, since the ad countdown is tied to the minute.
 */
#include "toys/instruments/xylophone.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "shell/gates.h"
#include "shell/scene_names.h"
#include "support/ads.h"
#include "toys/instruments/fixture.h"

namespace kk::instruments {
namespace {

using testing::Contains;
using testing::IsEmpty;

using XylophoneTest = InstrumentTest;

struct Bars {
  const char* button;
  const char* xylophone;
  const char* clips;
  std::array<const char*, 8> notes;
};
// The order counts: a row's index is the number in its analytics event, so the marimba logs
// "Xylophone_Select_1". Row 0 must be the instrument that shows when the scene opens, because no
// test picks it with a button.
const Bars kBars[] = {
    {"Rainbow Xylophone", "Xylophone 1", "xylophone", {"C5", "D5", "E5", "F5", "G5", "A5", "B5", "C6"}},
    {"Rosewood Marimba", "Xylophone 2", "marimba", {"C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5"}},
    {"Steel Glockenspiel", "Xylophone 3", "glockenspiel", {"C6", "D6", "E6", "F6", "G6", "A6", "B6", "C7"}},
};

/// "c5" for "C5", as the bars and their clips are named.
std::string Lower(std::string note) {
  note[0] = static_cast<char>(std::tolower(note[0]));
  return note;
}

// The parent is part of the path because notes repeat between instruments: C5 is in the first two
// rows, giving "Xylophone 1/Bar c5" and "Xylophone 2/Bar c5".
std::string BarPath(const Bars& bars, const char* note) {
  return fmt::format("{}/Bar {}", bars.xylophone, Lower(note));
}

TEST_F(XylophoneTest, EachXylophoneRingsItsBarsInTuneAndOnlyTheChosenOneShows) {
  Open("08 Xylophone");
  WaitForAds(*this);
  for (int choice = 0; choice < 3; ++choice) {
    const Bars& bars = kBars[choice];
    if (choice > 0) {
      Tap(bars.button);
      Wait(0.4s);
      Tap("Watch");
      FinishAd(*this);
      ClearLog();
      // The first tap led to the ad offer; this second one, after the ad, makes the choice and
      // logs it.
      Tap(bars.button);
      EXPECT_THAT(Logged("analytics"), Contains(fmt::format("Xylophone_Select_{}", choice)));
    }
    // Rows are compared by address, so bars has to stay a reference into kBars; a copy would match
    // no row.
    for (const Bars& other : kBars) EXPECT_EQ(IsShowing(other.xylophone), &other == &bars) << other.xylophone;
    for (const char* note : bars.notes) {
      ClearLog();
      const Spectrum heard = Play(BarPath(bars, note), 0.6s, 0.6s);
      ExpectInTune(heard, NoteHz(note), fmt::format("{} {}", bars.clips, note));
      // Resting on the bar strikes it once, but pulses on every physics step.
      EXPECT_EQ(Logged("sound").size(), 1) << note;
      EXPECT_GE(Logged("haptic").size(), 25) << note;
    }
  }
}

TEST_F(XylophoneTest, ASlideOverTheBarsPlaysAScale) {
  Open("08 Xylophone");
  ClearLog();
  Down(1, BarPath(kBars[0], "C5"));
  Slide(1, BarPath(kBars[0], "C6"), 1.4s);
  Up(1);
  std::vector<std::string> scale;
  for (const char* note : kBars[0].notes) scale.push_back("instruments/xylophone_" + Lower(note));
  // Comparing the whole list checks the order too, and that no bar sounds twice, the first and
  // last included.
  EXPECT_EQ(Logged("sound"), scale);
}

TEST_F(XylophoneTest, TheBarsRestWhileTheRewardPanelIsUp) {
  Open("08 Xylophone");
  WaitForAds(*this);
  Tap("Rosewood Marimba");
  Wait(0.4s);
  ClearLog();
  // The first xylophone is still the one showing, as the marimba was only offered.
  Down(1, BarPath(kBars[0], "C5"));
  Wait(0.3s);
  Up(1);
  EXPECT_THAT(Logged("sound"), IsEmpty());
}

// The scene's own countdown pauses the app-wide flag: leaving during the count must not leave it paused.
TEST_F(XylophoneTest, ACountdownEveryMinuteAndLeavingMidCountLeavesNothingPaused) {
  Open("08 Xylophone");
  // The two waits bracket the minute: nothing at 59 s, the countdown at 60.2 s.
  Wait(59s);
  EXPECT_FALSE(IsShowing("Ad Countdown"));
  Wait(1.2s);
  EXPECT_TRUE(IsShowing("Ad Countdown"));
  EXPECT_TRUE(shell::PausedForAd());
  ClearLog();
  Tap(BarPath(kBars[0], "E5"));
  EXPECT_THAT(Logged("sound"), IsEmpty()) << "the bars rest during the count";

  Press(Key::Back);
  WaitForScene(shell::kMenuScene);
  EXPECT_FALSE(shell::PausedForAd());
  Open("08 Xylophone");
  ClearLog();
  Tap(BarPath(kBars[0], "E5"));
  EXPECT_EQ(Count("sound", "instruments/xylophone_e5"), 1);
}

TEST_F(XylophoneTest, WithNoAdAtTheMinuteTheFailureIsSentAndPlayGoesOn) {
  SetAdsAvailable(false);
  Open("08 Xylophone");
  Wait(60.5s);
  EXPECT_THAT(Logged("analytics"), Contains("InterstitialAd_Failed"));
  EXPECT_FALSE(IsShowing("Ad Countdown"));
  ClearLog();
  Tap(BarPath(kBars[0], "G5"));
  EXPECT_EQ(Count("sound", "instruments/xylophone_g5"), 1);
}

}  // namespace
}  // namespace kk::instruments
