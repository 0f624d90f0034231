/*
 * Runs the block game's sound: stored switches for effects and music, the background tune, and the
 * two toggles that show and change the switches. The manager holds the state and announces changes
 * through two static events. A toggle never changes its setting directly: its press goes to the
 * manager, whose event comes back to repaint the toggle and, for music, to pause or resume the
 * tune.
 */
#include "puzzles/blocks/audio.h"

#include "engine/storage/store.h"
#include "puzzles/blocks/input_manager.h"
#include "puzzles/blocks/stored_int.h"

namespace kk::blocks {

void BlockPuzzleAudioManager::OnAttach() { audioSource = node().With<AudioSource>(); }

void BlockPuzzleAudioManager::initAudioStatus() {
  // The stored number is the reverse of the flag: 0 reads as on, 1 as off. With nothing stored,
  // the default 0 leaves the switch on.
  isSoundEnabled = StoredInt("isSoundEnabled", 0, 0, 1) == 0;
  isMusicEnabled = StoredInt("isMusicEnabled", 0, 0, 1) == 0;
  // Only an off state is announced; on is what the flags start with.
  if (!isSoundEnabled) OnSoundStatusChangedEvent(false);
  if (!isMusicEnabled) OnMusicStatusChangedEvent(false);
}

void BlockPuzzleAudioManager::ToggleSoundStatus() {
  // Written before the flip, from the old value: if effects are on, 1 is stored, which means off,
  // and then the flag turns false. Flipping first would store the opposite.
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

void BlockPuzzleAudioManager::PlayButtonClickSound() {
  if (clickSound) PlaySound(clickSound);
}

void BlockPuzzleAudioManager::PlayGameOverSound() { PlaySound(gameOverSound, 0.6f); }

void BackgroundMusic::OnCreate() {
  // The override replaces the base's own step, so that has to be called here.
  Singleton::OnCreate();
  CurrentAudioSource = node().Get<AudioSource>();
}

void BackgroundMusic::OnStart() { After(1s, &BackgroundMusic::StartBGMusic); }

void BackgroundMusic::OnEnable() {
  BlockPuzzleAudioManager::OnMusicStatusChangedEvent.Add(*this, &BackgroundMusic::OnMusicStatusChangedEvent);
}

void BackgroundMusic::StartBGMusic() {
  if (!CurrentAudioSource || !BlockPuzzleAudioManager::Instance().isMusicEnabled) return;
  // A tune that is already playing carries on instead of starting over.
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

void SoundButton::OnStart() { btnSound->OnChanged(*this, &SoundButton::OnPressed); }

void SoundButton::OnEnable() {
  BlockPuzzleAudioManager::OnSoundStatusChangedEvent.Add(*this, &SoundButton::OnSoundStatusChanged);
  // Reads the setting on every enable, so a change made while the button was disabled still shows.
  initSoundStatus();
}

void SoundButton::initSoundStatus() {
  OnSoundStatusChanged(BlockPuzzleAudioManager::Instance().isSoundEnabled);
}

// The toggle's new value is ignored: the manager's flag is what gets flipped, and its event then
// sets the toggle to match.
void SoundButton::OnPressed(bool /*on*/) {
  // The switch flipped itself; when the gate says no, it shows the setting again.
  if (!canInput()) return initSoundStatus();
  auto& audio = BlockPuzzleAudioManager::Instance();
  audio.PlayButtonClickSound();
  audio.ToggleSoundStatus();
}

void SoundButton::OnSoundStatusChanged(bool isSoundEnabled) {
  // The toggle is used unchecked, so it must sit on this component's node, where OnAttach looks
  // for it. The icon is optional.
  btnSound->On(isSoundEnabled);
  if (btnSoundImage) btnSoundImage->SetSprite(isSoundEnabled ? soundOnSprite : soundOffSprite);
}

void MusicButton::OnStart() { btnMusic->OnChanged(*this, &MusicButton::OnPressed); }

void MusicButton::OnEnable() {
  BlockPuzzleAudioManager::OnMusicStatusChangedEvent.Add(*this, &MusicButton::OnMusicStatusChanged);
  initMusicStatus();
}

void MusicButton::initMusicStatus() {
  OnMusicStatusChanged(BlockPuzzleAudioManager::Instance().isMusicEnabled);
}

void MusicButton::OnPressed(bool /*on*/) {
  if (!canInput()) return initMusicStatus();
  auto& audio = BlockPuzzleAudioManager::Instance();
  // The click obeys the effects switch, not the music one, so it sounds whichever way the music
  // goes.
  audio.PlayButtonClickSound();
  audio.ToggleMusicStatus();
}

void MusicButton::OnMusicStatusChanged(bool isMusicEnabled) {
  btnMusic->On(isMusicEnabled);
  if (btnMusicImage) btnMusicImage->SetSprite(isMusicEnabled ? musicOnSprite : musicOffSprite);
}

}  // namespace kk::blocks
