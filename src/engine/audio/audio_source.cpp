/*
 * Turns calls on a source into voices in the Mixer. A source keeps no list of its voices: they are
 * found by comparing each voice's source pointer. It has at most one voice for its own clip, which
 * `PlayDelayed` resumes or replaces, and any number of one-shots beside it. Settings such as
 * volume, pitch and loop stay on the source and are read from there while its voices sound.
 */
#include "engine/audio/audio_source.h"

#include <ranges>

#include "engine/audio/detail/mixer.h"
#include "engine/core/node.h"

namespace kk {
namespace {

// The view is lazy and refers to the mixer's own vector, so no voice may be added or removed while
// it is being walked.
auto VoicesOf(const AudioSource& source) {
  return Use<Mixer>().voices |
         std::views::filter([&source](const Voice& voice) { return voice.source.get() == &source; });
}

/// The voice that plays the source's own clip, or null.
Voice* MainVoice(const AudioSource& source) {
  for (Voice& voice : VoicesOf(source)) {
    if (!voice.oneShot) return &voice;
  }
  return nullptr;
}

}  // namespace

AudioSource::AudioSource(AudioClip firstClip, float volume)
    : clip(std::move(firstClip)), volume_(Clamp01(volume)) {}

AudioSource& AudioSource::Looping() {
  loop = true;
  return *this;
}

AudioSource& AudioSource::InGroup(MixerGroup mixerGroup) {
  group = mixerGroup;
  return *this;
}

AudioSource& AudioSource::PlayingOnEnable() {
  playOnEnable = true;
  if (running()) PlayIfSilent();
  return *this;
}

void AudioSource::SetVolume(float volume) { volume_ = Clamp01(volume); }

void AudioSource::Play(AudioClip newClip) {
  clip = std::move(newClip);
  Play();
}

void AudioSource::PlayDelayed(Seconds delay) {
  if (!CanPlay()) return;
  Mixer& mixer = Use<Mixer>();
  if (Voice* voice = MainVoice(*this)) {
    // A paused voice goes on from its position only if `clip` is still the wave it was started
    // with. After a change of clip it is replaced like a sounding one. Resuming also releases the
    // source's paused one-shots.
    if (voice->paused && voice->wave == clip.wave()) {
      voice->delay = delay.count();
      voice->traced = false;
      return Resume();
    }
    // The voices lie in one vector, so the pointer's distance from its start is the index to
    // erase.
    mixer.voices.erase(mixer.voices.begin() + (voice - mixer.voices.data()));
  }
  // Taken before the clip is tested, so a position set while stopped is used up by one `Play`,
  // even one without a clip.
  const Seconds start = std::exchange(nextStart_, {});
  if (clip)
    mixer.Start({.source = *this, .wave = clip.wave(), .position = start.count(), .delay = delay.count()});
}

void AudioSource::PlayIfSilent() {
  if (!playing()) Play();
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale, float pitchScale) {
  if (!oneShot || !CanPlay()) return;
  Use<Mixer>().Start(
      {.source = *this, .wave = oneShot.wave(), .oneShot = true, .volume = volumeScale, .pitch = pitchScale});
}

void AudioSource::Pause() {
  for (Voice& voice : VoicesOf(*this)) voice.paused = true;
}

void AudioSource::Resume() {
  for (Voice& voice : VoicesOf(*this)) voice.paused = false;
}

void AudioSource::Stop() {
  std::erase_if(Use<Mixer>().voices, [this](const Voice& voice) { return voice.source.get() == this; });
  // Stopping also forgets a position set earlier, so `SetTime` has to come after `Stop` to have an
  // effect.
  nextStart_ = {};
}

// With no voices `all_of` is true, so an idle source is not playing; a single unpaused voice is
// enough to make it so.
bool AudioSource::playing() const { return !std::ranges::all_of(VoicesOf(*this), &Voice::paused); }

Seconds AudioSource::time() const {
  const Voice* voice = MainVoice(*this);
  return voice ? Seconds(voice->position) : nextStart_;
}

void AudioSource::SetTime(Seconds time) {
  time = std::max(time, Seconds(0));
  if (Voice* voice = MainVoice(*this)) {
    Use<Mixer>().Seek(*voice, time.count());
  } else {
    nextStart_ = time;
  }
}

void AudioSource::GetOutputSamples(std::span<float> samples) const {
  std::ranges::fill(samples, 0.f);
  for (const Voice& voice : VoicesOf(*this)) voice.AddLatestSamples(samples);
  // Overlapping voices are summed and can exceed full scale: 0.8 and 0.7 give 1.5, which becomes
  // 1.
  for (float& sample : samples) sample = Clamp(sample, -1, 1);
}

void AudioSource::OnEnable() {
  if (playOnEnable) PlayIfSilent();
}

// Not `running()`: a component built before this one may play it from its own OnCreate.
bool AudioSource::CanPlay() const { return alive() && enabled() && node().active(); }

}  // namespace kk
