#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace kk {

/// Everything passes through Master; the other two are for the player's own volume settings.
enum class MixerGroup { Master, Sound, Music };

/// The sound of the app as a whole. Games play sounds through an `AudioSource`.
namespace audio {

/// At this level, and below, a group is silent.
inline constexpr float kSilentDecibels = -80;

/// 0 leaves the group's sounds as they are. Lasts for the run, across scenes.
float GroupDecibels(MixerGroup group);
void SetGroupDecibels(MixerGroup group, float decibels);

/// The listener's volume, 0 to 1, over everything.
float Volume();
void SetVolume(float volume);

/// Holds every sound where it is. They are also held while the app is paused or game time is suspended.
bool IsPaused();
void SetPaused(bool paused);

/// Connects the speakers; without this nothing is mixed. With no sound device it warns and the app plays
/// silently.
void OpenDevice();

/// What the speakers would have played.
struct Recording {
  static constexpr int kSampleRate = 44100;

  /// Left and right in turn, from -1 to 1.
  std::vector<float> samples;

  float Peak() const;
  /// The bytes of a WAV file.
  std::string ToWav() const;
};

/// Mixes the frames stepped between the two calls into memory, in place of any speakers.
void BeginRecording();
Recording EndRecording();

}  // namespace audio
}  // namespace kk
