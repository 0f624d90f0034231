/*
 * Plays the board of 45 items by touch and checks it two ways: by the log of sounds, haptics and
 * scene loads, and by the spectrum of recorded audio. The log gathers everything since the last
 * ClearLog, so the tests clear it just before the stretch they count. Sweeps cross the items in a
 * winding order, and the notes heard are compared with the tune in the order they were logged.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/audio/audio_source.h"
#include "support/ads.h"
#include "support/play_test.h"
#include "support/spectrum.h"

namespace kk::sound_toys {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr int kItems = 45, kColumns = 5;

class ColorTherapyTest : public PlayTest {
 protected:
  // Takes an index from 0, while the nodes are named from 1: index 0 is "Item 1".
  static Vec2 ItemPoint(int index) {
    return playtest::ScreenPointOf(Find(fmt::format("Item {}", index + 1)).position());
  }

  /// One stroke along the rows, each the other way from the one above, through the items `from` to `to`.
  void Sweep(int from, int to) {
    std::vector<Vec2> points;
    // `from` and `to` are places along the winding path, not item indices, and `to` itself is left
    // out. Place 5 is row 1, column 0, which an odd row mirrors to column 4, so it lands on index
    // 9, right below index 4 where row 0 ended.
    for (int i = from; i < to; ++i) {
      const int row = i / kColumns, column = i % kColumns;
      points.push_back(ItemPoint(row * kColumns + (row % 2 == 0 ? column : kColumns - 1 - column)));
    }
    Stroke(points, Seconds(0.12 * points.size()));
  }

  std::vector<std::string> Notes() const {
    std::vector<std::string> notes;
    for (const std::string& sound : Logged("sound")) {
      // The prefix is 16 characters long, so "sound_toys/note_c5" leaves "c5".
      if (sound.starts_with("sound_toys/note_")) notes.push_back(sound.substr(16));
    }
    return notes;
  }

  playtest::TemporaryFolder folder_;
};

TEST_F(ColorTherapyTest, EachItemSingsTheNextNoteInTuneOnce) {
  Open("51 Color Therapy");
  // A fresh board plays its first tune from the start.
  const std::vector<std::string> tune = {"C5", "D5", "E5", "G5", "A5", "C6"};
  for (int i = 0; i < std::ssize(tune); ++i) {
    ClearLog();
    const auto file = folder_.path() / "note.wav";
    // Recording starts before the finger lands, so the onset of the note is in the file, and it
    // has to end before the spectrum reads it.
    BeginRecording(file);
    Down(1, ItemPoint(i));
    Wait(0.5s);
    Up(1);
    Wait(0.7s);
    EndRecording();
    std::string clip = tune[i];
    clip[0] = static_cast<char>(std::tolower(clip[0]));
    EXPECT_THAT(Notes(), ElementsAreArray({clip})) << "held on the item, it sounds once";
    EXPECT_EQ(Logged("haptic").size(), 1);
    const Spectrum heard(file);
    const Spectrum::Partial note = heard.Near(NoteHz(tune[i]));
    EXPECT_NEAR(Cents(note.hz, NoteHz(tune[i])), 0, 3) << tune[i];
    EXPECT_GT(note.level, 0.3) << tune[i] << ": the note is the body of the sound";
    // The search stops at 0.7 of the note's frequency, about six semitones below it, so the note
    // itself is not taken for a lower partial.
    EXPECT_LT(heard.Peak(30, NoteHz(tune[i]) * 0.7).level, note.level / 4) << tune[i];
  }
}

TEST_F(ColorTherapyTest, EveryNoteOfTheTunesIsATunedTineOfItsPitch) {
  // The tunes drawn after the first are random: each of their notes is played here on a source of its own.
  for (const char* name : {"G4", "A4", "C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6"}) {
    std::string clip = name;
    clip[0] = static_cast<char>(std::tolower(clip[0]));
    Open("One Note", [clip](Scene& scene) {
      scene.Add("Tine").With<AudioSource>("sound_toys/note_" + clip).InGroup(MixerGroup::Sound).Play();
    });
    const auto file = folder_.path() / "tine.wav";
    Record(file, 1s);
    const Spectrum heard(file);
    const Spectrum::Partial note = heard.Near(NoteHz(name));
    EXPECT_NEAR(Cents(note.hz, NoteHz(name)), 0, 3) << name;
    EXPECT_GT(note.level, 0.3) << name << ": the note is the body of the sound";
    EXPECT_LT(heard.Peak(30, NoteHz(name) * 0.7).level, note.level / 4) << name << ": nothing rings below it";
  }
}

TEST_F(ColorTherapyTest, SoundOffSweepsSilentlyButKeepsItsPlaceInTheTune) {
  Open("51 Color Therapy");
  Tap("Sound");
  ClearLog();
  // The silent sweep uses up c5, d5 and e5, so the next sweep has to begin at g5, the fourth note.
  Sweep(0, 3);
  EXPECT_THAT(Notes(), IsEmpty());
  EXPECT_EQ(Logged("haptic").size(), 3) << "the items still answer the finger";
  Tap("Sound");
  ClearLog();
  Sweep(3, 5);
  EXPECT_THAT(Notes(), ElementsAreArray({"g5", "a5"}));
}

TEST_F(ColorTherapyTest, SweepingAllFortyFiveStartsTheBoardAgainAndTheSecondRoundBringsAnAd) {
  Open("51 Color Therapy");
  WaitForAds(*this);
  for (int round = 1; round <= 2; ++round) {
    ClearLog();
    Sweep(0, kItems);
    const std::vector<std::string> notes = Notes();
    ASSERT_EQ(notes.size(), kItems) << "one note for each item, each item once";
    // Both rounds must open with the same six notes, since a board that has started again plays
    // its first tune from the start.
    EXPECT_THAT(std::vector(notes.begin(), notes.begin() + 6),
                ElementsAreArray({"c5", "d5", "e5", "g5", "a5", "c6"}));
    EXPECT_THAT(Logged("log"), testing::Contains("45"));
    Sweep(0, 10);  // 1.2 s
    EXPECT_EQ(Notes().size(), kItems) << "a woken item does not sing again";

    if (round == 1) {
      // The second sweep took 1.2 s, so this makes about 3.4 s since the last item, still short of
      // four; the 0.7 s below takes it to 4.1 s.
      Wait(2.2s);
      EXPECT_FALSE(AdOnScreen()) << "the first round of a run ends without an ad";
      EXPECT_THAT(Logged("scene"), IsEmpty()) << "the board waits four seconds after the last item";
      Wait(0.7s);
    } else {
      FinishAd(*this);
      // The time of the reload after an ad is not fixed here: this polls for up to 8 s and stops
      // at the first scene load.
      for (int i = 0; i < 80 && Logged("scene").empty(); ++i) Wait(0.1s);
    }
    EXPECT_EQ(Logged("scene").size(), 1);
    Wait(0.5s);
  }
}

}  // namespace
}  // namespace kk::sound_toys
