#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"

namespace kk::shell {

/// A persistent player of named effects and music, one of each at a time. Without one, the calls only warn.
///
///   shell::AddSoundManager(scene, AudioClip::LoadAll("cocoa"));
///   shell::SoundManager::PlaySfx("stir");
class SoundManager final : public Component {
 public:
  static inline Ref<SoundManager> soundMan;

  std::vector<AudioClip> sounds;
  std::vector<AudioClip> music;

  static void PlaySfx(std::string_view sfxName, Seconds delay = 0s);
  static void PlaySfx(const char* sfxName, Seconds delay = 0s) { PlaySfx(std::string_view(sfxName), delay); }
  static void PlaySfx(const std::string& sfxName, Seconds delay = 0s) {
    PlaySfx(std::string_view(sfxName), delay);
  }
  static void PlaySfx(AudioClip clip);
  /// As PlaySfx, for callers that know a manager is there: without one it is silent.
  static void PlaySfxClip(AudioClip clip);
  /// For every step of a drag: does not restart what is still sounding.
  static void PlaySfxInDrag(AudioClip clip);
  static void PlaySfxInLoop(bool loop);
  static void StopSfx();
  static void StopSfxNow() { StopSfx(); }
  static void StopSound(AudioSource& audioOut) { audioOut.Stop(); }

  static void PlayMusic(std::string_view trackName);
  static void PlayMusicVolumechange(float volume);
  /// Fades out in real time, or pauses at once when `fadeTime` is not above zero.
  static void PauseMusic(Seconds fadeTime);
  /// Resumes at the volume last given to PlayMusicVolumechange.
  static void UnpauseMusic();

 private:
  void OnCreate() override;

  Routine FadeOutMusic(Seconds fadeTime);

  static constexpr float kMusicVolume = 0.6f;

  Ref<AudioSource> sfxAudio_;
  Ref<AudioSource> musicAudio_;
  float volumeChangeValue_ = kMusicVolume;
};

/// Makes the run's SoundManager if there is none yet, and gives it this scene's clips.
SoundManager& AddSoundManager(Scene& scene, std::vector<AudioClip> sounds, std::vector<AudioClip> music = {});

/// The persistent player of the button click.
class AudioManager final : public Component {
 public:
  static inline Ref<AudioManager> instance;

  Ref<AudioSource> sourceOfAudio;
  AudioClip audioClipSound;

  void clickSound();

 private:
  void OnCreate() override;
};

}  // namespace kk::shell
