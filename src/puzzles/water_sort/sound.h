#pragma once

#include "engine/audio/audio_source.h"

namespace kk::water_sort {

enum class Sound { ButtonClick, AddPowerUp, LevelComplete, SelectTube, TubeComplete, Pour, Coins };

/// The game's named sounds, on one source of the scene. Nothing is heard while the sound switch is off.
class AudioManagerWaterSort final : public Component {
 public:
  static inline Ref<AudioManagerWaterSort> instance;

  /// `pitch` above 1 raises it: a fuller glass sounds higher.
  void Play(Sound sound, float pitch = 1);

 private:
  void OnCreate() override;

  Ref<AudioSource> source_;
};

struct Sounds {
  /// Safe without a sound manager in the scene.
  static void Play(Sound sound, float pitch = 1) {
    if (AudioManagerWaterSort::instance) AudioManagerWaterSort::instance->Play(sound, pitch);
  }
};

}  // namespace kk::water_sort
