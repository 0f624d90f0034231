/*
 * Moves the voices on by one frame in each Output phase and tells the output what to play. Voices
 * that have lost their source go first, because everything after that dereferences it; finished
 * ones go last, after the output has been told that they end. Positions advance even when a voice
 * is muted or there is no output, so game timing does not depend on the device.
 */
#include "engine/audio/detail/mixer.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"

namespace kk {
namespace {

constexpr float kLowestPitch = 0.01f;
constexpr float kHighestPitch = 8;
/// Forgives the rounding of a delay that is a whole number of frames.
constexpr double kNoDelay = 1e-5;

// -20 dB gives 0.1 and 0 dB gives 1. At -80 the formula would still leave 0.0001, hence the
// explicit zero.
float GainOf(float decibels) {
  return decibels <= audio::kSilentDecibels ? 0 : std::pow(10.f, decibels / 20);
}

bool IsOrphan(const Voice& voice) {
  return !voice.source || !voice.source->enabled() || !voice.source->node().active();
}

}  // namespace

float Voice::Pitch() const { return Clamp(pitch * source->pitch, kLowestPitch, kHighestPitch); }

// Walks back from the current position, filling `samples` from its newest end. Each step goes back
// by the pitch: at pitch 2 every second sample of the wave is taken. A looping voice wraps to the
// end of its take; otherwise samples before the start add nothing.
void Voice::AddLatestSamples(std::span<float> samples) const {
  const std::vector<std::int16_t>& data = wave->takes[take];
  const float scale = Gain() / INT16_MAX;
  double at = position * wave->sampleRate;
  for (auto sample = samples.rbegin(); sample != samples.rend(); ++sample) {
    at -= Pitch();
    if (at < 0 && Loops()) at += static_cast<double>(data.size());
    if (at >= 0 && at < static_cast<double>(data.size()))
      *sample += data[static_cast<std::size_t>(at)] * scale;
  }
}

void Mixer::Start(Voice voice) {
  Wave& wave = *voice.wave;
  const auto takes = static_cast<int>(wave.takes.size());
  // Steps on from the last take and wraps round: with three takes and take 2 last, a step of 1
  // gives take 0 and a step of 2 gives take 1. `Seek` needs the take, as it limits the position to
  // that take's length.
  voice.take = wave.lastTake = (wave.lastTake + rng_.Range(1, takes)) % takes;
  Seek(voice, voice.position);
  TraceIfAudible(voices.emplace_back(std::move(voice)));
}

void Mixer::Seek(Voice& voice, double position) {
  voice.position = std::min(position, voice.wave->Length(voice.take));
  voice.id = ++lastId_;  // To the output it is a new sound.
}

void Mixer::Run(Phase phase) {
  if (phase != Phase::Output) return;
  std::erase_if(voices, IsOrphan);
  audible_.clear();
  // While held, the list stays empty but is still sent, so that the output lets go of its sounds.
  // Their voices keep their positions and start from there afterwards.
  if (!IsHeld()) {
    for (Voice& voice : voices) Advance(voice);
  }
  if (output) output->PlayFrame(audible_);
  std::erase_if(voices, std::mem_fn(&Voice::HasEnded));
}

void Mixer::OnPause(bool appPaused) {
  if (output) output->SetPaused(appPaused);
}

bool Mixer::IsHeld() const { return paused || lifecycle::IsPaused() || timing::IsSuspended(); }

float Mixer::Loudness(const Voice& voice) const {
  if (IsHeld() || voice.delay > kNoDelay) return 0;
  const MixerGroup group = voice.source->group;
  const float master = volume * GainOf(decibels[static_cast<int>(MixerGroup::Master)]);
  return voice.Gain() * master *
         (group == MixerGroup::Master ? 1 : GainOf(decibels[static_cast<int>(group)]));
}

void Mixer::TraceIfAudible(Voice& voice) const {
  // The flag is set only once the voice can be heard, so a delayed or muted voice is traced when
  // it first becomes audible.
  if (Loudness(voice) > 0 && !std::exchange(voice.traced, true)) Trace("sound", voice.wave->asset);
}

void Mixer::Advance(Voice& voice) {
  if (voice.paused) return;
  if (voice.delay > kNoDelay) {
    voice.delay -= timing::kFrameTime;
    return;
  }
  TraceIfAudible(voice);
  // The output gets the position at the start of this frame, while `HasEnded` below judges the one
  // at its end.
  const double start = voice.position;
  voice.position += timing::kFrameTime * voice.Pitch();
  if (voice.Loops()) voice.position = std::fmod(voice.position, voice.wave->Length(voice.take));

  const float gain = output ? Loudness(voice) : 0;
  if (gain <= 0) return;
  audible_.push_back({.id = voice.id,
                      .wave = voice.wave,
                      .take = voice.take,
                      .position = start,
                      .gain = gain,
                      .pitch = voice.Pitch(),
                      .pan = Clamp(voice.source->pan, -1, 1),
                      .loops = voice.Loops(),
                      .ends = voice.HasEnded()});
}

}  // namespace kk
