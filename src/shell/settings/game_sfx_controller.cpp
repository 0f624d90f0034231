/*
 * Loads, applies and saves three on/off settings. Music and sound act through the level of a mixer
 * group, and vibration through a flag that the pulses check. At start all three are read and
 * applied; after that a change is written first and applied next, while the custom-value methods
 * set a level without saving it.
 */
#include "shell/settings/game_sfx_controller.h"

#include <stdexcept>

#include "engine/audio/audio.h"
#include "engine/device/device.h"
#include "engine/storage/store.h"
#include "shell/persistence.h"

namespace kk::shell {
namespace {

using enum GameSfxState;

// Only a stored 1 counts as paused; 2 and any other number read as UnPause.
GameSfxState Read(std::string_view key) {
  return store::GetInt(key) == static_cast<int>(Pause) ? Pause : UnPause;
}

GameSfxState Write(std::string_view key, GameSfxState state) {
  // An enum class can hold a number that names no state, such as a cast 3. Throwing here leaves
  // the store, the caller's field and the mixer as they were.
  if (state != Pause && state != UnPause) throw std::out_of_range("state");
  store::SetInt(key, static_cast<int>(state));
  return state;
}

// On the decibel scale 0 means an unchanged level, not silence.
float Decibels(GameSfxState state) { return state == Pause ? audio::kSilentDecibels : 0; }

void Pulse(bool active, device::Haptic haptic) {
  if (active) device::Vibrate(haptic);
}

}  // namespace

// The copy that takes over gets its values from the store in OnStart, not from the copy it
// replaces.
void GameSfxController::OnCreate() { KeepLatest(Instance, *this); }

void GameSfxController::CheckGameSfxState() {
  gameMusicSfx = Read(MusicKey);
  gameSoundSfx = Read(SoundKey);
  gameVibration = Read(VibrationKey);
  setHapticsActive = gameVibration == UnPause;
  if (gameMusicSfx == Pause) Log("Music Paused");
  ChangeGameMusicWithCustomValue(Decibels(gameMusicSfx));
  ChangeGameSoundWithCustomValue(Decibels(gameSoundSfx));
}

void GameSfxController::ChangeGameMusicState(GameSfxState state) {
  gameMusicSfx = Write(MusicKey, state);
  ChangeGameMusicWithCustomValue(Decibels(state));
}

void GameSfxController::ChangeGameSoundState(GameSfxState state) {
  gameSoundSfx = Write(SoundKey, state);
  ChangeGameSoundWithCustomValue(Decibels(state));
}

void GameSfxController::ChangeGameVibrationState(GameSfxState state) {
  gameVibration = Write(VibrationKey, state);
  setHapticsActive = state == UnPause;
}

void GameSfxController::ChangeGameMusicWithCustomValue(float range) {
  audio::SetGroupDecibels(MixerGroup::Music, range);
}

void GameSfxController::ChangeGameSoundWithCustomValue(float range) {
  audio::SetGroupDecibels(MixerGroup::Sound, range);
}

void GameSfxController::LightVibration() const { Pulse(setHapticsActive, device::Haptic::Light); }
void GameSfxController::MediumVibration() const { Pulse(setHapticsActive, device::Haptic::Medium); }
void GameSfxController::HeavyVibration() const { Pulse(setHapticsActive, device::Haptic::Heavy); }

}  // namespace kk::shell
