#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/detail/audio_output.h"
#include "engine/core/random.h"
#include "engine/core/system.h"

namespace kk {

/// One sounding of a clip.
struct Voice {
  Ref<AudioSource> source;
  std::shared_ptr<Wave> wave;
  bool oneShot = false;
  // These two multiply the source's.
  float volume = 1;
  float pitch = 1;
  // Seconds.
  double position = 0;
  double delay = 0;

  std::uint64_t id = 0;
  int take = 0;
  bool paused = false;
  bool traced = false;

  bool Loops() const { return !oneShot && source->loop; }
  bool HasEnded() const { return !Loops() && position >= wave->Length(take); }
  float Pitch() const;
  /// Before the mixer's groups.
  float Gain() const { return source->mute || paused ? 0 : volume * source->volume(); }
  void AddLatestSamples(std::span<float> samples) const;
};

/// Moves every voice on by one frame at a time and tells the output, if there is one, what is audible. The
/// games read only this side, so they behave alike with any device or none. Internal to the audio module.
class Mixer final : public System {
 public:
  std::vector<Voice> voices;
  std::array<float, 3> decibels{};
  float volume = 1;
  bool paused = false;
  std::unique_ptr<AudioOutput> output;

  void Start(Voice voice);
  void Seek(Voice& voice, double position);

  void Run(Phase phase) override;
  void OnPause(bool appPaused) override;

 private:
  bool IsHeld() const;
  /// The voice's final gain; 0 when it cannot be heard.
  float Loudness(const Voice& voice) const;
  void TraceIfAudible(Voice& voice) const;
  void Advance(Voice& voice);

  std::vector<Audible> audible_;
  std::uint64_t lastId_ = 0;
  /// Its own stream, so that sound never changes the games' luck.
  Rng rng_;
};

}  // namespace kk
