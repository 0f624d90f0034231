#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"

namespace kk::water_sort {

/// The game's sounds, as its code asks for them; each is an entry of the sound table by its name.
enum class Sound {
  ButtonClick,
  AddPowerUp,
  LevelComplete,
  SelectTube,
  TubeComplete,
  Pour,
  Coins,
  WheelNotch,
  Music
};

/// The name of a sound in the table: "Button Click", "Water Pouring", "Bg" for the music.
std::string_view NameOf(Sound sound);

/// One entry of the sound table.
struct SoundWater {
  std::string name;
  AudioClip clip;
  float volum = 1;
  bool loop = false;
  bool playOnAwake = false;
  /// Plays it; made with the scene.
  Ref<AudioSource> source;
};

/// The game's named sounds, each on a source of its own; the first is the background music. Nothing is
/// heard while the app's sound switch is off; the game's own switch quiets its effects and the buttons'
/// clicks but leaves the music alone. It lives with its scene.
class AudioManagerWaterSort final : public Component {
 public:
  static inline Ref<AudioManagerWaterSort> instance;

  std::vector<SoundWater> sounds;

  /// A name missing from the table is logged as an error. `pitch` above 1 raises it: a fuller glass
  /// sounds higher.
  void Play(std::string_view name, float pitch = 1);
  void Stop(std::string_view name);
  /// Starts or stops the music, whether effects are muted or not.
  void BgController(bool play);
  /// Stops every sound but the music.
  void KillAllSounds();

  bool isSoundMute() const { return isSoundMute_; }
  /// For this scene only: every scene starts with its effects on.
  void SetSoundMute(bool mute) { isSoundMute_ = mute; }

 private:
  void OnCreate() override;
  SoundWater* Find(std::string_view name);

  bool isSoundMute_ = false;
};

struct Sounds {
  /// Safe without a sound manager in the scene.
  static void Play(Sound sound, float pitch = 1) {
    if (AudioManagerWaterSort::instance) AudioManagerWaterSort::instance->Play(NameOf(sound), pitch);
  }
  static void Stop(Sound sound) {
    if (AudioManagerWaterSort::instance) AudioManagerWaterSort::instance->Stop(NameOf(sound));
  }
};

}  // namespace kk::water_sort
