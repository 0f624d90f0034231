#include "toys/instruments/piano.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/ui/ui.h"
#include "shell/toy_frame.h"
#include "toys/instruments/fixture.h"

namespace kk::instruments {
namespace {

using testing::IsEmpty;

using PianoTest = InstrumentTest;

TEST_F(PianoTest, EveryKeyOfTheThreeOctavesPlaysItsNoteInTune) {
  Open("pianoScene");
  for (int octave = 2; octave <= 4; ++octave) {
    for (const char* name : {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"}) {
      const std::string note = fmt::format("{}{}", name, octave);
      ExpectInTune(Play(fmt::format("Octave_{}/{}", octave, name)), NoteHz(note), note);
      EXPECT_EQ(Count("sound", fmt::format("instruments/Notes/{}{}", octave, name)), 1);
    }
  }
  EXPECT_EQ(TextOf("Octave_3/C/Text"), "C3\r\n\r\ndo");
  EXPECT_EQ(TextOf("Octave_4/G/Text"), "G4\r\n\r\nsol");
  EXPECT_EQ(Logged("haptic").size(), 36);
}

TEST_F(PianoTest, AChordOfThreeFingersRingsEachNoteCleanly) {
  Open("pianoScene");
  const auto file = folder_.path() / "chord.wav";
  BeginRecording(file);
  Down({{1, "Octave_3/C"}, {2, "Octave_3/E"}, {3, "Octave_3/G"}});
  Wait(1.2s);
  EndRecording();
  const Spectrum chord(file);
  for (const char* note : {"C3", "E3", "G3"}) {
    const Spectrum::Partial partial = chord.Near(NoteHz(note));
    EXPECT_NEAR(Cents(partial.hz, NoteHz(note)), 0, 3) << note;
    EXPECT_GT(partial.level, 0.3) << note;
  }
  // Held keys show pressed until their fingers lift.
  EXPECT_EQ(Find("Octave_3/E").Get<ui::Image>()->sprite().name(), "white_key_down");
  for (int finger : {1, 2, 3}) Up(finger);
  EXPECT_EQ(Find("Octave_3/E").Get<ui::Image>()->sprite().name(), "white_key_up");
}

TEST_F(PianoTest, AKeyRingsOnWhileHeldAndFadesOnceReleased) {
  Open("pianoScene");
  // The note's level 1 s after the press: once with the key held throughout, once let go at 0.1 s.
  const auto levelAfterASecond = [this](Seconds held) {
    const auto file = folder_.path() / "tail.wav";
    BeginRecording(file);
    Down(1, "Octave_3/A");
    Wait(held);
    Up(1);
    Wait(1.05s - held);
    EndRecording();
    Wait(3s);
    return Spectrum(file, 0.95, 0.1).rms();
  };
  const double held = levelAfterASecond(1.05s);
  const double released = levelAfterASecond(0.1s);
  // Released for 0.9 s at a loss of a whole volume a second: down to about a tenth.
  EXPECT_LT(released, held / 5);
  EXPECT_GT(released, held / 100) << "it fades rather than stops";
}

TEST_F(PianoTest, KeysStaySilentWhileTheSoundIsOff) {
  Open("pianoScene");
  Tap("Sound");
  ClearLog();
  const auto file = folder_.path() / "off.wav";
  BeginRecording(file);
  Down(1, "Octave_3/C");
  Wait(0.5s);
  Up(1);
  EndRecording();
  EXPECT_THAT(Logged("sound"), IsEmpty());
  EXPECT_EQ(Spectrum(file).rms(), 0);
  EXPECT_EQ(Logged("haptic").size(), 1) << "the key still answers the finger";
  // Its source came after the switch gathered the scene's, so the switch never silenced it: had it played
  // unheard, it would ring out the moment the sound came back on.
  Down(1, "Octave_3/E");
  EXPECT_FALSE(Find("Octave_3/E").Get<AudioSource>()->playing());
  Up(1);

  Tap("Sound");
  ClearLog();
  Tap("Octave_3/C");
  EXPECT_EQ(Count("sound", "instruments/Notes/3C"), 1);
}

// Keys outside the recorded octaves borrow the nearest recording, shifted by whole octaves.
TEST_F(PianoTest, OctavesBeyondTheRecordingsShiftTheNearestOne) {
  const auto open = [this] {
    Open("Low and high keys", [](Scene& scene) {
      const auto frame = shell::AddToyFrame(scene);
      auto& manager = scene.Add("Piano").With<PianoManager>();
      manager.whiteOriginal = manager.WhitePressed = "instruments/white_key_up";
      for (const auto& [octave, x] : {std::pair{1, -300.f}, {3, 0.f}, {5, 300.f}}) {
        auto& row = ui::AddBox(frame.hud, fmt::format("Octave_{}", octave)).At(x, 0).Size(200, 400);
        for (const char* name : {"C", "H"}) {
          auto& key = ui::AddImage(row, name, "instruments/white_key_up")
                          .Size(200, 200)
                          .At(0, *name == 'C' ? 100 : -100);
          ui::AddText(key, "Text", "", 30);
          key.node().With<PianoKeyScript>().WhiteButton = key.node();
        }
      }
    });
  };
  // Each in a fresh scene, so that the one before has gone silent.
  for (const char* note : {"C1", "C3", "C5"}) {
    open();
    ExpectInTune(Play(fmt::format("Octave_{}/C", note[1])), NoteHz(note), note);
  }
  EXPECT_EQ(Count("sound", "instruments/Notes/2C"), 1);
  EXPECT_EQ(Count("sound", "instruments/Notes/4C"), 1);
  EXPECT_EQ(TextOf("Octave_1/C/Text"), "C1\r\n\r\ndo");
  // A name that is no note has no recording and no sung name.
  EXPECT_EQ(TextOf("Octave_3/H/Text"), "H3\r\n\r\nError");
  ClearLog();
  Tap("Octave_3/H");
  EXPECT_THAT(Logged("sound"), IsEmpty());
}

}  // namespace
}  // namespace kk::instruments
