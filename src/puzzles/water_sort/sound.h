#pragma once

#include "engine/audio/audio_source.h"

namespace kk::water_sort {

enum class Sound {
  ButtonClick,
  AddPowerUp,
  LevelComplete,
  SelectTube,
  TubeComplete,
  Pour,
  Coins,
  WheelNotch
};

/// The game's named sounds on one source of the scene, and its background music on another. Nothing is
/// heard while the app's sound switch is off; the game's own switch quiets its effects and the buttons'
/// clicks but leaves the music alone.
class AudioManagerWaterSort final : public Component {
 public:
  static inline Ref<AudioManagerWaterSort> instance;

  /// Plays on from the scene's start, until the music switch stops it.
  Ref<AudioSource> music;

  /// `pitch` above 1 raises it: a fuller glass sounds higher.
  void Play(Sound sound, float pitch = 1);
  /// Starts or stops the music, whether effects are muted or not.
  void BgController(bool play);

  bool isSoundMute() const { return isSoundMute_; }
  /// For this scene only: every scene starts with its effects on.
  void SetSoundMute(bool mute) { isSoundMute_ = mute; }

 private:
  void OnCreate() override;

  Ref<AudioSource> source_;
  bool isSoundMute_ = false;
};

struct Sounds {
  /// Safe without a sound manager in the scene.
  static void Play(Sound sound, float pitch = 1) {
    if (AudioManagerWaterSort::instance) AudioManagerWaterSort::instance->Play(sound, pitch);
  }
};

}  // namespace kk::water_sort
