#pragma once

#include "engine/core/component.h"

namespace kk::shell {

/// The numbers are stored.
enum class GameSfxState { Pause = 1, UnPause = 2 };

/// Saved settings for the sources in the mixer's Music and Sound groups, and for its own haptic pulses.
/// Persistent; the newest copy takes over.
class GameSfxController final : public Component {
 public:
  static inline Ref<GameSfxController> Instance;

  static constexpr char MusicKey[] = "Music";
  static constexpr char SoundKey[] = "Sound";
  static constexpr char VibrationKey[] = "Vibration";

  GameSfxState gameMusicSfx = GameSfxState::Pause;
  GameSfxState gameSoundSfx = GameSfxState::Pause;
  GameSfxState gameVibration = GameSfxState::Pause;
  /// The pulses below are given only while this is true: it follows the vibration setting.
  bool setHapticsActive = false;

  /// Reads and applies all three.
  void CheckGameSfxState();

  /// These apply and store a setting. They throw for a number that is no state.
  void ChangeGameMusicState(GameSfxState state);
  void ChangeGameSoundState(GameSfxState state);
  void ChangeGameVibrationState(GameSfxState state);

  /// In decibels, and not stored.
  void ChangeGameMusicWithCustomValue(float range);
  void ChangeGameSoundWithCustomValue(float range);

  void LightVibration() const;
  void MediumVibration() const;
  void HeavyVibration() const;

 private:
  void OnCreate() override;
  void OnStart() override { CheckGameSfxState(); }
};

}  // namespace kk::shell
