/*
 * Static calls reach the one manager through `soundMan`; without it some warn and others return
 * quietly. Named clips are looked up in the lists that AddSoundManager fills and put on one of two
 * sources, one for effects and one for looping music. A music fade runs as a routine on the
 * manager, so resuming has to stop it first.
 */
#include "shell/sound/sound_manager.h"

#include <algorithm>

#include "shell/persistence.h"

namespace kk::shell {
namespace {

bool RequireManager() {
  if (!SoundManager::soundMan) LogWarning("Attempt to play a sound with no SoundManager in the scene");
  return bool(SoundManager::soundMan);
}

/// Gives `source` the clip of that name; false if there is none.
bool Cue(AudioSource& source, const std::vector<AudioClip>& clips, std::string_view name) {
  const auto clip = std::ranges::find(clips, name, &AudioClip::name);
  if (clip == clips.end()) {
    LogWarning("No sound clip found with name {}", name);
    return false;
  }
  source.clip = *clip;
  return true;
}

}  // namespace

SoundManager& AddSoundManager(Scene& scene, std::vector<AudioClip> sounds, std::vector<AudioClip> music) {
  SoundManager& manager =
      SoundManager::soundMan ? *SoundManager::soundMan : scene.Add("SoundManager").With<SoundManager>();
  // Both lists are replaced, not extended: a scene that passes no music leaves the manager with
  // none.
  manager.sounds = std::move(sounds);
  manager.music = std::move(music);
  return manager;
}

void SoundManager::OnCreate() {
  // A second manager returns here, before it makes sources or listens for unloading.
  if (!KeepFirst(soundMan, *this)) return LogError("More than one SoundManager found in the scene");
  sfxAudio_ = node().With<AudioSource>();
  musicAudio_ = node().With<AudioSource>().Looping();
  // A loop that a scene started must not follow the player home.
  scenes::Unloading().Add(*this, [this] {
    sfxAudio_->loop = false;
    sfxAudio_->Stop();
  });
}

void SoundManager::PlaySfx(std::string_view sfxName, Seconds delay) {
  if (RequireManager() && Cue(*soundMan->sfxAudio_, soundMan->sounds, sfxName)) {
    soundMan->sfxAudio_->PlayDelayed(delay);
  }
}

void SoundManager::PlaySfx(AudioClip clip) {
  if (RequireManager()) soundMan->sfxAudio_->Play(std::move(clip));
}

void SoundManager::PlaySfxClip(AudioClip clip) {
  if (soundMan) soundMan->sfxAudio_->Play(std::move(clip));
}

void SoundManager::PlaySfxInDrag(AudioClip clip) {
  if (!RequireManager() || soundMan->sfxAudio_->playing()) return;
  soundMan->sfxAudio_->SetVolume(1);
  soundMan->sfxAudio_->Play(std::move(clip));
}

void SoundManager::PlaySfxInLoop(bool loop) {
  if (soundMan) soundMan->sfxAudio_->loop = loop;
}

void SoundManager::StopSfx() {
  if (soundMan) soundMan->sfxAudio_->Stop();
}

void SoundManager::PlayMusic(std::string_view trackName) {
  if (!RequireManager()) return;
  AudioSource& source = *soundMan->musicAudio_;
  source.SetTime(0s);
  source.SetVolume(kMusicVolume);
  if (Cue(source, soundMan->music, trackName)) source.Play();
}

void SoundManager::PlayMusicVolumechange(float volume) {
  if (!soundMan) return;
  // Kept apart from the source's own volume, which a fade lowers, so that UnpauseMusic has a level
  // to return to.
  soundMan->volumeChangeValue_ = volume;
  soundMan->musicAudio_->SetVolume(volume);
}

void SoundManager::PauseMusic(Seconds fadeTime) {
  if (!soundMan) return;
  if (fadeTime > 0s) {
    soundMan->Start(&SoundManager::FadeOutMusic, fadeTime);
  } else {
    soundMan->musicAudio_->Pause();
  }
}

void SoundManager::UnpauseMusic() {
  if (!soundMan) return;
  // A fade still running would go on lowering the volume and then pause the music resumed here.
  soundMan->Stop(&SoundManager::FadeOutMusic);
  soundMan->musicAudio_->SetVolume(soundMan->volumeChangeValue_);
  soundMan->musicAudio_->Play();
}

Routine SoundManager::FadeOutMusic(Seconds fadeTime) {
  // The starting volume is read once and scaled by the time left: from 0.6 with a fade of 2 s, it
  // stands at 0.75 * 0.6 = 0.45 after 0.5 s.
  const float volume = musicAudio_->volume();
  for (Seconds elapsed = 0s; elapsed < fadeTime; elapsed += Seconds(timing::RealDelta())) {
    musicAudio_->SetVolume((1 - elapsed / fadeTime) * volume);
    co_await NextFrame();
  }
  musicAudio_->Pause();
}

void AudioManager::OnCreate() { KeepFirst(instance, *this); }

void AudioManager::clickSound() {
  if (sourceOfAudio && audioClipSound) sourceOfAudio->PlayOneShot(audioClipSound);
}

}  // namespace kk::shell
