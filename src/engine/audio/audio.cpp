/*
 * Global sound controls, kept as fields of the Mixer that it reads afresh on every frame, so a
 * change also reaches sounds already playing. The mixer's `output` decides where the sound goes:
 * the speakers, memory while recording, or nowhere when it is null.
 */
#include "engine/audio/audio.h"

#include "engine/audio/detail/mixer.h"
#include "engine/core/log.h"
#include "engine/math/scalar.h"

namespace kk::audio {

float GroupDecibels(MixerGroup group) { return Use<Mixer>().decibels[static_cast<int>(group)]; }
void SetGroupDecibels(MixerGroup group, float decibels) {
  Use<Mixer>().decibels[static_cast<int>(group)] = decibels;
}

float Volume() { return Use<Mixer>().volume; }
void SetVolume(float volume) { Use<Mixer>().volume = Clamp01(volume); }

bool IsPaused() { return Use<Mixer>().paused; }
void SetPaused(bool paused) { Use<Mixer>().paused = paused; }

void OpenDevice() {
  Mixer& mixer = Use<Mixer>();
  mixer.output = AudioOutput::Open(AudioOutput::Target::Speakers);
  if (!mixer.output) LogWarning("No sound device; playing silently");
}

float Recording::Peak() const {
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

std::string Recording::ToWav() const { return EncodeStereoWav(samples, kSampleRate); }

void BeginRecording() {
  Mixer& mixer = Use<Mixer>();
  // At most one output may exist, so the old one is destroyed before the new one is opened;
  // assignment alone would open first.
  mixer.output.reset();
  mixer.output = AudioOutput::Open(AudioOutput::Target::Memory);
  if (!mixer.output) throw std::runtime_error("this OpenAL cannot render into memory");
}

Recording EndRecording() {
  const auto output = std::move(Use<Mixer>().output);
  // Moving the pointer out leaves the mixer without an output, so after a recording the speakers
  // stay unconnected until `OpenDevice` is called.
  return {output ? output->TakeRecorded() : std::vector<float>()};
}

}  // namespace kk::audio
