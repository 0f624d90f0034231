#pragma once

#include <string>

#include "support/play_test.h"
#include "support/spectrum.h"

namespace kk::instruments {

/// Plays an instrument's keys or bars by touch, and listens to them.
class InstrumentTest : public PlayTest {
 protected:
  /// Holds a finger on `target` for `held`, lifts it, and listens until `heard` is over.
  Spectrum Play(const playtest::Target& target, Seconds held = 1.2s, Seconds heard = 1.2s) {
    const auto file = folder_.path() / "note.wav";
    BeginRecording(file);
    Down(1, target);
    Wait(held);
    Up(1);
    Wait(heard - held);
    EndRecording();
    return Spectrum(file);
  }

  /// The note should be the lowest thing heard, within a few cents.
  static void ExpectInTune(const Spectrum& heard, double hz, const std::string& what) {
    const Spectrum::Partial note = heard.Near(hz);
    EXPECT_NEAR(Cents(note.hz, hz), 0, 3) << what;
    EXPECT_GT(note.level, 0.3) << what << ": the note is the body of the sound";
    if (hz * 0.7 > 30) {
      const Spectrum::Partial below = heard.Peak(30, hz * 0.7);
      EXPECT_LT(below.level, note.level / 4) << what << ": nothing an octave or more below, at " << below.hz;
    }
  }

  playtest::TemporaryFolder folder_;
};

}  // namespace kk::instruments
