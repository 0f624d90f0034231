#include "puzzles/blocks/audio.h"

#include "engine/storage/store.h"
#include "puzzles/blocks/input_manager.h"
#include "puzzles/blocks/stored_int.h"

namespace kk::blocks {
namespace {

/// The click of the game's two switches.
constexpr char kSwitchClick[] = "kit/toggle";

}  // namespace

void BlockPuzzleAudioManager::OnAttach() { audioSource = node().With<AudioSource>(); }

void BlockPuzzleAudioManager::initAudioStatus() {
  isSoundEnabled = StoredInt("isSoundEnabled", 0, 0, 1) == 0;
  isMusicEnabled = StoredInt("isMusicEnabled", 0, 0, 1) == 0;
  if (!isSoundEnabled) OnSoundStatusChangedEvent(false);
  if (!isMusicEnabled) OnMusicStatusChangedEvent(false);
}

void BlockPuzzleAudioManager::ToggleSoundStatus() {
  store::SetInt("isSoundEnabled", isSoundEnabled ? 1 : 0);
  isSoundEnabled = !isSoundEnabled;
  OnSoundStatusChangedEvent(isSoundEnabled);
}

void BlockPuzzleAudioManager::ToggleMusicStatus() {
  store::SetInt("isMusicEnabled", isMusicEnabled ? 1 : 0);
  isMusicEnabled = !isMusicEnabled;
  OnMusicStatusChangedEvent(isMusicEnabled);
}

void BlockPuzzleAudioManager::PlaySound(const AudioClip& clip, float volume) {
  if (isSoundEnabled && audioSource) audioSource->PlayOneShot(clip, volume);
}

void BackgroundMusic::OnCreate() {
  Singleton::OnCreate();
  CurrentAudioSource = node().Get<AudioSource>();
}

void BackgroundMusic::OnStart() { After(1s, &BackgroundMusic::StartBGMusic); }

void BackgroundMusic::OnEnable() {
  BlockPuzzleAudioManager::OnMusicStatusChangedEvent.Add(*this, &BackgroundMusic::OnMusicStatusChangedEvent);
}

void BackgroundMusic::StartBGMusic() {
  if (!CurrentAudioSource || !BlockPuzzleAudioManager::Instance().isMusicEnabled) return;
  if (CurrentAudioSource->playing()) return;
  CurrentAudioSource->clip = BGMusicMain;
  CurrentAudioSource->Looping();
  CurrentAudioSource->Play();
}

void BackgroundMusic::PauseBGMusic() {
  if (CurrentAudioSource && CurrentAudioSource->playing()) CurrentAudioSource->Pause();
}

void BackgroundMusic::ResumeBGMusic() {
  if (CurrentAudioSource && !CurrentAudioSource->playing()) CurrentAudioSource->Play();
}

void BackgroundMusic::OnMusicStatusChangedEvent(bool isMusicEnabled) {
  if (isMusicEnabled) {
    ResumeBGMusic();
  } else {
    PauseBGMusic();
  }
}

void SoundButton::OnAttach() { btnSound = node().Get<ui::Toggle>(); }

void SoundButton::OnStart() { btnSound->OnChanged(*this, &SoundButton::OnPressed); }

void SoundButton::OnEnable() {
  auto& audio = BlockPuzzleAudioManager::Instance();
  auto& status = music ? audio.OnMusicStatusChangedEvent : audio.OnSoundStatusChangedEvent;
  status.Add(*this, &SoundButton::OnSoundStatusChanged);
  OnSoundStatusChanged(music ? audio.isMusicEnabled : audio.isSoundEnabled);
}

void SoundButton::OnPressed(bool /*on*/) {
  auto& audio = BlockPuzzleAudioManager::Instance();
  if (!canInput()) {
    // The switch flipped itself; the gate said no, so it shows the setting again.
    OnSoundStatusChanged(music ? audio.isMusicEnabled : audio.isSoundEnabled);
    return;
  }
  audio.PlaySound(kSwitchClick);
  if (music) {
    audio.ToggleMusicStatus();
  } else {
    audio.ToggleSoundStatus();
  }
}

void SoundButton::OnSoundStatusChanged(bool isSoundEnabled) { btnSound->On(isSoundEnabled); }

}  // namespace kk::blocks
