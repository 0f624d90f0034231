#pragma once

#include <span>

#include "engine/audio/audio.h"
#include "engine/core/component.h"

namespace kk {

/// Plays clips for its node.
///
///   auto& pop = bubble.With<AudioSource>("wrap/pop");
///   pop.Play();                          // Restarts its own clip.
///   pop.PlayOneShot("wrap/rustle", 0.5f);  // Overlaps whatever is sounding.
///   scene.Add("Rain").With<AudioSource>("rain/loop").Looping().PlayingOnEnable();
///
/// A source that is disabled, inactive or destroyed falls silent and cannot play. Sounds run in real time,
/// counted in frames, so `playing()` and `time()` are the same with and without speakers. Every setting may
/// change while it plays, and applies to its one-shots too. Each sound is traced on the channel "sound" when
/// first audible.
class AudioSource final : public Component {
 public:
  /// What the next `Play` plays.
  AudioClip clip;
  bool loop = false;
  bool playOnEnable = false;
  bool mute = false;
  /// Speed and pitch together: 2 is an octave up.
  float pitch = 1;
  /// From -1, left, to 1, right.
  float pan = 0;
  MixerGroup group = MixerGroup::Master;

  explicit AudioSource(AudioClip firstClip = {}, float volume = 1);

  // For builders.
  AudioSource& Looping();
  AudioSource& InGroup(MixerGroup mixerGroup);
  /// Also starts it now, if it is already running.
  AudioSource& PlayingOnEnable();

  /// From 0 to 1.
  float volume() const { return volume_; }
  void SetVolume(float volume);

  /// Plays `clip` from its start, or from where it was paused or sent by `SetTime`.
  void Play() { PlayDelayed(Seconds(0)); }
  /// Makes `newClip` the clip and plays it.
  void Play(AudioClip newClip);
  void PlayDelayed(Seconds delay);
  /// Plays unless something is sounding: for calling on every frame of a drag.
  void PlayIfSilent();
  /// Plays a clip once, over whatever else is sounding. `pitchScale` gives this one sound its own note.
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1, float pitchScale = 1);

  // These three cover the one-shots too.
  void Pause();
  void Resume();
  void Stop();

  /// True while its clip or a one-shot sounds or waits out its delay; false while paused.
  bool playing() const;

  /// The position in `clip`. Set while stopped, it is where the next `Play` starts.
  Seconds time() const;
  void SetTime(Seconds time);

  /// Fills `samples` with its latest output, oldest first: from -1 to 1, times its volume.
  void GetOutputSamples(std::span<float> samples) const;

  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  bool CanPlay() const;

  float volume_ = 1;
  Seconds nextStart_{};
};

}  // namespace kk
