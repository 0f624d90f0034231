#pragma once

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "puzzles/blocks/singleton.h"

namespace kk::blocks {

/// The block game's own switches for effects and music, apart from the app's: stored inverted, 1 for off.
class BlockPuzzleAudioManager final : public Singleton<BlockPuzzleAudioManager> {
 public:
  static inline auto& OnSoundStatusChangedEvent = PerRun<Event<bool>>();
  static inline auto& OnMusicStatusChangedEvent = PerRun<Event<bool>>();
  bool isSoundEnabled = true;
  bool isMusicEnabled = true;
  Ref<AudioSource> audioSource;

  void initAudioStatus();
  void ToggleSoundStatus();
  void ToggleMusicStatus();
  /// Plays once, while effects are on.
  void PlaySound(const AudioClip& clip, float volume = 1);

 private:
  void OnAttach() override;
  void OnEnable() override { initAudioStatus(); }
};

/// The game's tune, which starts a second after the scene and follows the music switch.
class BackgroundMusic final : public Singleton<BackgroundMusic> {
 public:
  AudioClip BGMusicMain;
  Ref<AudioSource> CurrentAudioSource;

  void StartBGMusic();
  void PauseBGMusic();
  void ResumeBGMusic();

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnMusicStatusChangedEvent(bool isMusicEnabled);
};

/// A switch for the effects or the music: through the input gate, the click, then the change. So the click
/// is heard when effects go off, not when they come on.
class SoundButton final : public Component {
 public:
  /// The music switch, rather than the effects one.
  bool music = false;
  Ref<ui::Toggle> btnSound;

 private:
  void OnAttach() override;
  void OnStart() override;
  void OnEnable() override;
  void OnPressed(bool on);
  void OnSoundStatusChanged(bool isSoundEnabled);
};

}  // namespace kk::blocks
