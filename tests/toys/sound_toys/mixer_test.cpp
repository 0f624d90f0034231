#include <fmt/format.h>
#include <gmock/gmock.h>

#include "support/play_test.h"
#include "support/spectrum.h"

namespace kk::sound_toys {
namespace {

using testing::Contains;
using testing::Each;
using testing::Eq;
using testing::Not;

class MixerTest : public PlayTest {
 protected:
  void SetUp() override {
    Open("45 volume");
    Wait(3s);  // The list has shown itself from end to end.
  }

  /// Slides a row's slider from one end of its track right past the other.
  void SlideTo(std::string_view row, bool right) {
    // Pushes the list up across the sliders, as a player would, until the row is in view.
    for (int i = 0; i < 3 && !OnScreen(row); ++i) {
      Vec2 from{700, 500};
      for (const char* over : {"Brook", "Campfire", "Birdsong", "Crickets"}) {
        const Vec2 track = playtest::ScreenRectOf(Find(fmt::format("{} Row/Slider", over))).center();
        if (playtest::IsOnScreen(track) && track.y < 1000) from = Vec2(700, track.y);
      }
      Drag(from, from + Vec2(0, 1000), 0.4s);
      Wait(1s);
    }
    const Rect track = playtest::ScreenRectOf(Find(fmt::format("{} Row/Slider", row)));
    const float y = track.center().y;
    const Vec2 left{track.min.x + 6, y}, end{track.max.x - 6, y};
    if (right) {
      Drag(left, end + Vec2(80, 0), 0.5s);
    } else {
      Drag(end, left - Vec2(80, 0), 0.5s);
    }
  }

  static bool OnScreen(std::string_view row) {
    const Rect rect = playtest::ScreenRectOf(Find(fmt::format("{} Row", row)));
    return playtest::IsOnScreen(rect.min) && playtest::IsOnScreen(rect.max);
  }

  /// How loud the whole mix is over a second.
  double Loudness() {
    const auto file = folder_.path() / "mix.wav";
    Record(file, 1s);
    return Spectrum(file, 0, 1).rms();
  }

  playtest::TemporaryFolder folder_;
};

TEST_F(MixerTest, TheSlidersSetHowLoudEachLoopPlays) {
  const double opening = Loudness();
  EXPECT_GT(opening, 0.01) << "rain and the brook play as the scene opens";

  SlideTo("Rain", false);
  SlideTo("Brook", false);
  EXPECT_LT(Loudness(), opening / 50) << "both sliders down: silence";

  ClearLog();
  SlideTo("Ocean Waves", true);
  const std::vector<std::string> events = Logged("analytics");
  ASSERT_GE(events.size(), 3) << "one event for every change of the slider";
  EXPECT_THAT(events, Each(Eq("AsmrSound_Click_Ocean_Waves")));
  EXPECT_EQ(Logged("haptic").size(), events.size());
  const double waves = Loudness();
  EXPECT_GT(waves, 0.01) << "the waves are heard at full volume";

  ClearLog();
  SlideTo("Singing Bowl", true);
  EXPECT_THAT(Logged("analytics"), Each(Eq("AsmrSound_Click_Singing_Bowl")))
      << "scrolling the list across the other sliders moves none of them";
  EXPECT_FALSE(Logged("analytics").empty());
}

TEST_F(MixerTest, TheLoopsRunOnPastTheirEndsWithoutAGapOrAJump) {
  // The brook loops every 24 s and rain every 30 s, both from the scene's start: listen across both ends.
  Wait(19s);
  const auto file = folder_.path() / "seams.wav";
  Record(file, 9s);
  double quietest = 1, loudest = 0;
  for (double at = 0; at < 8.9; at += 0.2) {
    const double rms = Spectrum(file, at, 0.2).rms();
    quietest = std::min(quietest, rms);
    loudest = std::max(loudest, rms);
  }
  EXPECT_GT(quietest, 0.005) << "no gap";
  EXPECT_LT(loudest / quietest, 2) << "no swell or dip at the seam: within 6 dB";
}

TEST_F(MixerTest, TheListShowsItselfFromItsEndAsTheSceneOpens) {
  const auto shown = [](std::string_view row) {
    return playtest::IsOnScreen(playtest::ScreenRectOf(Find(fmt::format("{} Row", row))).center());
  };
  Open("45 volume");
  Wait(0.6s);
  EXPECT_TRUE(shown("Singing Bowl")) << "it starts from the far end";
  EXPECT_FALSE(shown("Rain"));
  Wait(2.2s);
  EXPECT_TRUE(shown("Rain")) << "and comes to rest at the first sound";
  EXPECT_THAT(Logged("analytics"), Not(Contains(testing::StartsWith("AsmrSound_Click_"))))
      << "the glide moves no slider";
}

}  // namespace
}  // namespace kk::sound_toys
