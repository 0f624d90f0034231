#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/core/per_run.h"

namespace kk::shell {

/// A scene's sound switch; AddToyFrame adds it. Every scene starts with sound on. While it is off nothing is
/// heard, so a game may play its sounds without asking.
class SoundControllerNew final : public Component {
 public:
  static inline Ref<SoundControllerNew> instance;
  /// The position of the latest switch, which stays readable after its scene has gone.
  static inline bool& Sound = PerRun(true);

  /// Raised with the new position, for the controls that show it.
  Event<bool> switched;

  void EnableSound();
  void DisableSound();
  /// Takes in the sources that have come into being since the scene started.
  void AddSounds();

 private:
  void OnCreate() override;
  void OnStart() override { AddSounds(); }

  void DisableSources();

  std::vector<Ref<AudioSource>> AudioSourcess_;
};

inline bool SoundOn() { return SoundControllerNew::Sound; }

/// Plays the source of something spawned during play, such as a pop effect, if sound is on.
void PlaySpawnedSound(Node& spawned);

}  // namespace kk::shell
