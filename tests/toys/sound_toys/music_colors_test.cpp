/*
 * Checks how sound is turned into colour, first on bare objects and then in a running scene. The
 * bare tests make a window of samples, have MusicAnalyzer turn it into a spectrum and a colour,
 * and let GetMusicColor lay such a colour over a base. The scene tests read the material of a
 * shape while the audio is recorded, so a changing colour can be set against a song that was
 * really heard.
 */
#include <cmath>
#include <numbers>

#include <gmock/gmock.h>

#include "engine/mesh/mesh_renderer.h"
#include "support/play_test.h"
#include "support/spectrum.h"
#include "toys/sound_toys/sound_toys.h"

namespace kk::sound_toys {
namespace {

constexpr int kWindow = MusicAnalyzer::kWindow;

/// 256 samples of a sine, as the analyser reads them at 44.1 kHz.
std::array<float, kWindow> Sine(double hz, double amplitude) {
  std::array<float, kWindow> samples{};
  for (int i = 0; i < kWindow; ++i) {
    // One bin of a 256-sample spectrum is 44100 / 256, about 172 Hz, wide, so 260 Hz falls near
    // bin 1.5, 1500 Hz near 8.7 and 12000 Hz near 69.7.
    samples[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * i / 44100));
  }
  return samples;
}

// Leaves the result of Analyse in the analyser's own spectrum, so a caller can ask ColorOf about
// the same sound again at another volume.
Color ColorOfSound(MusicAnalyzer& analyzer, std::span<const float, kWindow> samples) {
  MusicAnalyzer::Analyse(samples, analyzer.spectrum);
  return analyzer.ColorOf(analyzer.spectrum, 1);
}

TEST(MusicColors, SilenceIsBlackAndLeavesEachShapeItsBase) {
  MusicAnalyzer analyzer;
  EXPECT_EQ(ColorOfSound(analyzer, std::array<float, kWindow>{}), Color(0, 0, 0, 1));
  GetMusicColor tint;
  // Black adds nothing, so what comes back is the default base, a middle grey.
  EXPECT_EQ(tint.Blend(analyzer.color = Color(0, 0, 0, 1)), Color(0.5f, 0.5f, 0.5f, 1));
}

TEST(MusicColors, BassLightsRedTheTuneGreenAndTheHighestBlue) {
  struct Case {
    double hz;
    bool red, green, blue;
  };
  for (const Case& sound :
       {Case{260, true, false, false}, Case{1500, false, true, false}, Case{12000, false, false, true}}) {
    MusicAnalyzer analyzer;
    const Color color = ColorOfSound(analyzer, Sine(sound.hz, 0.8));
    // Comparing with the flag checks both ways: a channel marked false must stay at or below its
    // threshold, so a tone that spills into a neighbouring band fails too.
    EXPECT_EQ(color.r > 0.5f, sound.red) << sound.hz << " Hz";
    EXPECT_EQ(color.g > 0.2f, sound.green) << sound.hz << " Hz";
    EXPECT_EQ(color.b > 0.2f, sound.blue) << sound.hz << " Hz";
  }
  MusicAnalyzer analyzer;
  const Color loud = ColorOfSound(analyzer, Sine(260, 1));
  EXPECT_EQ(loud.r, 1) << "held at 1";
  // Only the side effect matters here: a volume of 0.5 leaves a multiplier of 1 / 0.5 = 2.
  analyzer.ColorOf(analyzer.spectrum, 0.5f);
  EXPECT_EQ(analyzer.spectrumMultiply, 2) << "a quieter source is heard as loud";
}

TEST(MusicColors, TheTintHoldsItsChannelsWithinRangeAndKeepsTheOnesThatDoNotFollow) {
  GetMusicColor tint;
  EXPECT_EQ(tint.Blend(Color(1, 0.2f, 0, 1)).r, 1) << "a loud bass over the default base";
  tint.basicsColor = Color(0.1f, 0.1f, 0.5f, 1);
  EXPECT_EQ(tint.Blend(Color(0, 0, 1, 1)).b, 1) << "blue 1, not 1.5";

  GetMusicColor still;
  still.useGreen = false;
  EXPECT_EQ(still.Blend(Color(0, 0.7f, 0, 1)).g, 0) << "green stays as it was, at nought";
  // Red still follows the music: the base 0.5 plus 0.2 makes 0.7.
  EXPECT_FLOAT_EQ(still.Blend(Color(0.2f, 0.7f, 0, 1)).r, 0.7f);
}

using MusicColorsTest = PlayTest;

TEST_F(MusicColorsTest, TheShapesChangeColourWithTheSongAndRestAtTheirBaseWhileItIsSilent) {
  Open("colortharpy");
  const auto ballColor = [] { return Find("Glow Ball").Get<MeshRenderer>()->material().color(); };
  playtest::TemporaryFolder folder;
  const auto file = folder.path() / "song.wav";
  BeginRecording(file);
  std::set<std::array<int, 3>> seen;
  // Sixty looks 0.05 s apart span the 3 s that the recording is measured over. Channels are cut to
  // tenths, so 0.31 and 0.38 count as the same shade and tiny changes do not fill the set.
  for (int i = 0; i < 60; ++i) {
    Wait(0.05s);
    const Color color = ballColor();
    seen.insert(
        {static_cast<int>(color.r * 10), static_cast<int>(color.g * 10), static_cast<int>(color.b * 10)});
  }
  EndRecording();
  EXPECT_GT(Spectrum(file, 0, 3).rms(), 0.02) << "the song is heard";
  EXPECT_GT(seen.size(), 8) << "the colour follows the music";

  Tap("Sound");
  Wait(0.2s);
  EXPECT_EQ(ballColor(), Color(0.35f, 0.3f, 0.45f, 1)) << "with nothing playing, only its base is left";
  Tap("Sound");
  Wait(0.5s);
  EXPECT_NE(ballColor(), Color(0.35f, 0.3f, 0.45f, 1)) << "the song goes on once the sound is back";
}

TEST_F(MusicColorsTest, ASecondAnalyserRemovesItselfAndTheFirstKeepsThePlace) {
  Open("Two Analysers", [](Scene& scene) {
    for (const char* name : {"First", "Second"}) {
      Node& node = scene.Add(name);
      node.With<AudioSource>();
      node.With<MusicAnalyzer>().Song = "sound_toys/song";
    }
  });
  Wait(0.2s);
  EXPECT_THAT(Logged("log"), testing::Contains("Duplicated MusicAnalyzer gameObject was removed."));
  EXPECT_TRUE(IsShowing("First"));
  // The whole node has to go, not just its analyser, or its AudioSource would be left behind.
  EXPECT_TRUE(FindAll("Second").empty());
  EXPECT_EQ(Count("sound", "sound_toys/song"), 1) << "one song plays";
}

TEST_F(MusicColorsTest, ASwipeTurnsTheRingOfShapes) {
  Open("colortharpy");
  Wait(0.5s);
  const Vec3 before = MiddleOf("Cube");
  Drag(Vec2(240, 900), Vec2(840, 900), 0.3s);
  EXPECT_GT(glm::distance(MiddleOf("Cube"), before), 1.5f);
}

}  // namespace
}  // namespace kk::sound_toys
