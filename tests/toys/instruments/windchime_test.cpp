/*
 * Tips the phone to ring each windchime in turn, then checks the tubes twice over: the sound log
 * tells which ones were struck, and a recording of the same swing tells whether those are in tune.
 * A separate test covers the tip picture and the way back to the choice.
 */
#include "toys/instruments/chimes.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/render/sprite_renderer.h"
#include "toys/instruments/fixture.h"

namespace kk::instruments {
namespace {

using WindchimeTest = InstrumentTest;

struct Chime {
  const char* button;
  const char* kind;
  std::array<const char*, 5> notes;
};
// Order matters: entry 0 must be the chime shown as "Chime 1", and its notes[0] the pitch of the
// tube logged as "instruments/chime_silver_1".
const Chime kChimes[] = {
    {"Silver", "silver", {"C6", "D6", "E6", "G6", "A6"}},
    {"Bamboo", "bamboo", {"G4", "A4", "C5", "D5", "E5"}},
    {"Brass", "brass", {"C5", "D5", "E5", "G5", "A5"}},
};

// Tips the phone from side to side, a swing each half second, and records what rings.
Spectrum Swing(PlayTest& app, const std::filesystem::path& file) {
  app.BeginRecording(file);
  for (int i = 0; i < 8; ++i) {
    // Even steps tip to +0.6 and odd ones to -0.6; with -0.8 down, the vector keeps length 1.
    app.Tilt({i % 2 ? -0.6f : 0.6f, -0.8f, 0});
    app.Wait(0.5s);
  }
  app.EndRecording();
  return Spectrum(file, 0.03, 4);
}

TEST_F(WindchimeTest, EachChimeRingsItsTubesInTuneWhenThePhoneTips) {
  for (int choice = 0; choice < 3; ++choice) {
    const Chime& chime = kChimes[choice];
    Open("12 Windchime");
    WaitFor("Pick a Chime");
    Tap(chime.button);
    EXPECT_FALSE(IsShowing("Pick a Chime"));
    for (int other = 0; other < 3; ++other) {
      EXPECT_EQ(IsShowing(fmt::format("Chime {}", other + 1)), other == choice) << chime.kind;
    }
    ClearLog();
    const Spectrum heard = Swing(*this, folder_.path() / "chime.wav");
    int rung = 0;
    for (int tube = 0; tube < 5; ++tube) {
      // A tube the swing missed has no note in the recording to measure.
      if (Count("sound", fmt::format("instruments/chime_{}_{}", chime.kind, tube + 1)) == 0) continue;
      ++rung;
      const double hz = NoteHz(chime.notes[tube]);
      EXPECT_NEAR(Cents(heard.Near(hz).hz, hz), 0, 3) << chime.kind << " " << chime.notes[tube];
    }
    EXPECT_GE(rung, 2) << chime.kind << ": the swing knocks several tubes";
    EXPECT_FALSE(Logged("haptic").empty());
  }
}

TEST_F(WindchimeTest, TheTipPictureShowsForFourSecondsAndBackReturnsToTheChoice) {
  Open("12 Windchime");
  EXPECT_FALSE(IsShowing("Back"));
  Tap("Bamboo");
  ASSERT_TRUE(IsShowing("Mobile"));
  const auto alpha = [] { return Find("Mobile").Get<SpriteRenderer>()->color().a; };
  EXPECT_EQ(alpha(), 1);
  Wait(3.9s);
  EXPECT_EQ(alpha(), 1);
  // 3.9 s and then 4.1 s bracket the four seconds.
  Wait(0.2s);
  EXPECT_EQ(alpha(), 0);

  ClearLog();
  Tap("Back");
  WaitFor("Pick a Chime");
  // Going back loads the scene afresh, once.
  EXPECT_EQ(Count("scene", "12 Windchime"), 1);
  EXPECT_FALSE(IsShowing("Chime 2"));
  EXPECT_FALSE(IsShowing("Back"));
}

}  // namespace
}  // namespace kk::instruments
