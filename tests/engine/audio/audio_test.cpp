/*
 * Plays clips through audio sources on scene nodes, steps frames and judges the sound by playing
 * state, by log or by the recorded mix. A recording holds interleaved stereo samples for the
 * frames stepped between BeginRecording and EndRecording, and small helpers reduce it to one
 * channel, a peak or a count of cycles. A frame lasts a sixtieth of a second here, which turns
 * clip lengths and delays into the expected frame counts.
 */
#include <set>

#include "engine/audio/audio_source.h"
#include "engine/audio/wave.h"
#include "engine/core/assets.h"
#include "support/engine_test.h"

namespace kk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kHum = "fixtures/hum";
// The clip lasts 0.5 s, so at 60 frames a second it plays for 30 frames.
constexpr int kHumFrames = 30;

// The values double as the offset of a channel's first sample in the interleaved data: 0 for left,
// 1 for right.
enum Side { kLeftSide, kRightSide };

std::vector<float> Channel(const audio::Recording& recording, Side side) {
  std::vector<float> samples;
  for (size_t i = side; i < recording.samples.size(); i += 2) samples.push_back(recording.samples[i]);
  return samples;
}

float Peak(std::vector<float> samples) { return audio::Recording{std::move(samples)}.Peak(); }

// Counts the upward crossings of zero, one per wave, so over a one-second recording the result is
// the frequency in hertz.
int Cycles(const std::vector<float>& samples) {
  int cycles = 0;
  for (size_t i = 1; i < samples.size(); ++i) cycles += samples[i - 1] < 0 && samples[i] >= 0;
  return cycles;
}

class Audio : public EngineTest {
 protected:
  AudioSource& Source(const char* clip = kHum) { return scene().Add("Source").With<AudioSource>(clip); }

  audio::Recording Record(int frames) {
    audio::BeginRecording();
    Step(frames);
    return audio::EndRecording();
  }

  // The cap of 1000 ends the loop for a source that never falls silent, so 1000 is the expected
  // answer for a looping one.
  int FramesUntilSilent(const AudioSource& source) {
    int frames = 0;
    for (; source.playing() && frames < 1000; ++frames) Step();
    return frames;
  }
};

TEST_F(Audio, PlayingLastsAsLongAsTheClipWhateverTheTimeScale) {
  timing::SetScale(0);
  // Pitch 2 halves the 30 frames to 15, and a one-second delay adds 60. Starting at 0.4 s leaves
  // 0.1 s, or 6 frames, while a seek past the end finishes the clip at once. Looping applies to
  // Play but not to a one-shot, which still ends after one pass.
  const std::pair<std::function<void(AudioSource&)>, int> cases[] = {
      {[](auto& source) { source.Play(); }, kHumFrames},
      {[](auto& source) { source.PlayOneShot(kHum, 1, 2); }, kHumFrames / 2},
      {[](auto& source) { source.PlayDelayed(1s); }, 60 + kHumFrames},
      {[](auto& source) { source.pitch = 0.5f, source.Play(); }, 2 * kHumFrames},
      {[](auto& source) { source.SetTime(0.4s), source.Play(); }, 6},
      {[](auto& source) { source.Play(), source.SetTime(9s); }, 1},
      {[](auto& source) { source.Looping().Play(); }, 1000},
      {[](auto& source) { source.Looping().PlayOneShot(kHum); }, kHumFrames},
  };
  for (const auto& [start, frames] : cases) {
    AudioSource& source = Source();
    start(source);
    EXPECT_NEAR(FramesUntilSilent(source), frames, 1);
  }
}

TEST_F(Audio, PlayRestartsUnlessPaused) {
  AudioSource& source = Source();
  source.Play();
  Step(12);
  // The clip is already playing, so this must not rewind it: the 12 frames played give the 0.2 s
  // expected below.
  source.PlayIfSilent();
  source.Pause();
  EXPECT_FALSE(source.playing());
  Step(100);
  // After a pause Play resumes where it stopped, and the 100 paused frames count for nothing. The
  // next Play finds the source running and starts it over from zero.
  source.Play();
  EXPECT_NEAR(source.time().count(), 0.2f, 1e-4f);
  source.Play();
  EXPECT_EQ(source.time(), 0s);
}

TEST_F(Audio, ASourceThatIsSwitchedOffStopsAndCannotPlay) {
  AudioSource& source = Source().Looping().PlayingOnEnable();
  source.PlayOneShot("kit/win");
  source.SetEnabled(false);
  source.Play();
  source.PlayOneShot("kit/lose");
  EXPECT_FALSE(source.playing());
  EXPECT_EQ(Record(3).Peak(), 0);
  source.SetEnabled(true);
  // The second hum comes from switching the source on again. The Play and the one-shot tried while
  // it was off leave no trace.
  EXPECT_THAT(Logged("sound"), ElementsAre(kHum, "kit/win", kHum));
  source.node().DestroyNow();
  EXPECT_EQ(Record(3).Peak(), 0);
}

TEST_F(Audio, ASoundIsTracedOnlyOnceItCanBeHeard) {
  AudioSource& source = Source().Looping().InGroup(MixerGroup::Music);
  audio::SetGroupDecibels(MixerGroup::Music, audio::kSilentDecibels);
  source.Play();
  Step(5);
  EXPECT_THAT(Logged("sound"), IsEmpty());
  // At -20 decibels the amplitude is a tenth, which is enough to count as heard. The 100 frames
  // cover more than three passes of the loop, yet it is logged once.
  audio::SetGroupDecibels(MixerGroup::Music, -20);
  Step(100);
  EXPECT_THAT(Logged("sound"), ElementsAre(kHum));
}

TEST_F(Audio, SoundsAreHeldWhileTheAppIsAway) {
  AudioSource& source = Source();
  source.Play();
  // Each hold lasts 40 frames, longer than the whole clip, so a source that ran on in silence
  // would have finished and the peak after the release would be missing.
  for (auto hold : {lifecycle::SetPaused, timing::SetSuspended, audio::SetPaused}) {
    const Seconds before = source.time();
    hold(true);
    EXPECT_EQ(Record(40).Peak(), 0);
    EXPECT_EQ(source.time(), before);
    hold(false);
    EXPECT_GT(Record(2).Peak(), 0.2f);
  }
}

TEST_F(Audio, TheMixFollowsVolumeGroupsPitchAndPan) {
  AudioSource& source = Source().Looping().InGroup(MixerGroup::Sound);
  source.Play();
  const float full = Record(1).Peak();
  EXPECT_GT(full, 0.25f) << "it must sound in the frame that starts it";

  source.SetVolume(0.5f);
  audio::SetVolume(0.5f);
  EXPECT_EQ(audio::Volume(), 0.5f);
  audio::SetGroupDecibels(MixerGroup::Sound, -6.02f);
  audio::SetGroupDecibels(MixerGroup::Music, -80);
  // Source volume, master volume and group level each halve the sound, as -6.02 decibels is a
  // factor of about 0.5, which makes an eighth. The Music level must not matter to a source in the
  // Sound group.
  EXPECT_NEAR(Record(6).Peak(), full / 8, 0.003f);

  source.pitch = 1.5f;
  source.pan = 1;
  const audio::Recording second = Record(60);
  // Sixty frames are one second, so the count is in hertz: a 440 Hz hum at pitch 1.5 gives 660.
  EXPECT_NEAR(Cycles(Channel(second, kRightSide)), 660, 2);
  EXPECT_LT(Peak(Channel(second, kLeftSide)), Peak(Channel(second, kRightSide)) / 5);
}

TEST_F(Audio, StoppingInMidWaveDoesNotClick) {
  AudioSource& source = Source();
  audio::BeginRecording();
  source.Play();
  Step(4);
  source.Stop();
  Step(8);
  const std::vector<float> left = Channel(audio::EndRecording(), kLeftSide);
  // A hard cut in mid wave would show as a large jump between neighbouring samples, so the stop
  // has to fade. The assertion ends the test at the first jump instead of reporting one for each
  // sample.
  for (size_t i = 1; i < left.size(); ++i) ASSERT_LT(std::abs(left[i] - left[i - 1]), 0.05f) << i;
  EXPECT_EQ(Peak({left.end() - 4000, left.end()}), 0);
}

TEST_F(Audio, AFloodOfOneShotsNeitherClipsNorDrownsALoop) {
  Source().Looping().Play();
  AudioSource& pops = Source();
  audio::BeginRecording();
  for (int i = 0; i < 200; ++i) pops.PlayOneShot("kit/click");
  Step(120);
  const audio::Recording recording = audio::EndRecording();
  // The small margin above 1 tolerates a slight overshoot from 200 clicks started in one frame.
  EXPECT_LE(recording.Peak(), 1.05f);
  EXPECT_GT(Peak({recording.samples.end() - 1000, recording.samples.end()}), 0.1f);
}

TEST_F(Audio, OutputSamplesShowEachPlayTakingAnotherTake) {
  AudioSource& source = Source("kit/coin");
  // A copy of the shared generator, compared at the end to prove that picking takes draws nothing
  // from it.
  const Rng luck = rng::Shared();
  std::vector<std::vector<float>> plays;
  for (int i = 0; i < 20; ++i) {
    source.Play();
    Step();
    source.GetOutputSamples(plays.emplace_back(128));
    EXPECT_GT(Peak(plays.back()), 0.02f);
  }
  // No two plays in a row may match, and the 20 plays together must show exactly three different
  // takes.
  EXPECT_EQ(std::ranges::adjacent_find(plays), plays.end());
  EXPECT_EQ(std::set(plays.begin(), plays.end()).size(), 3u);
  EXPECT_EQ(rng::Shared().Next(), Rng(luck).Next());
}

TEST_F(Audio, ClipsAreFoundByNameAndBadOnesAreNamed) {
  EXPECT_EQ(AudioClip(kHum).name(), "hum");
  EXPECT_EQ(AudioClip(kHum).length(), 0.5s);
  EXPECT_THAT(AudioClip::LoadAll("kit"), testing::Contains(AudioClip("kit/click")));
  EXPECT_THROW(AudioClip("kit/nothing"), assets::Missing);
  const std::string file = assets::Read("kit/click.wav");
  // The cuts run from an empty file through one that ends after the first chunk's header at 20
  // bytes. Each must raise an error instead of decoding what is left.
  for (size_t size : {0, 20, 60, 120})
    EXPECT_THROW(DecodeWav("cut", file.substr(0, size)), std::runtime_error);
}

TEST_F(Audio, PlaysOnWithOrWithoutASoundDevice) {
  audio::OpenDevice();
  AudioSource& source = Source();
  // Keeps the test all but inaudible where a device does open.
  source.SetVolume(0.001f);
  source.Play();
  lifecycle::SetPaused(true);
  lifecycle::SetPaused(false);
  EXPECT_NEAR(FramesUntilSilent(source), kHumFrames, 1);
}

}  // namespace
}  // namespace kk
