#pragma once

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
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
  /// The click of the game's own switches; the kit's buttons click by themselves, under the same switch.
  AudioClip clickSound = "kit/toggle";
  AudioClip gameOverSound = "kit/lose";

  void initAudioStatus();
  void ToggleSoundStatus();
  void ToggleMusicStatus();
  /// Plays once, while effects are on.
  void PlaySound(const AudioClip& clip, float volume = 1);
  void PlayButtonClickSound();
  /// Softer than the other effects, so that the end of a game does not startle.
  void PlayGameOverSound();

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

/// The effects switch: through the input gate, the click, then the change. So the click is heard when
/// effects go off, not when they come on.
class SoundButton final : public Component {
 public:
  Ref<ui::Toggle> btnSound;
  /// The row's icon, which shows whether effects are on.
  Ref<ui::Image> btnSoundImage;
  Sprite soundOnSprite = "kit/icon_sound_on";
  Sprite soundOffSprite = "kit/icon_sound_off";

  /// Shows the switch as the setting is.
  void initSoundStatus();
  void OnSoundStatusChanged(bool isSoundEnabled);

 private:
  void OnAttach() override { btnSound = node().Get<ui::Toggle>(); }
  void OnStart() override;
  void OnEnable() override;
  void OnPressed(bool on);
};

/// The music switch, the same way.
class MusicButton final : public Component {
 public:
  Ref<ui::Toggle> btnMusic;
  Ref<ui::Image> btnMusicImage;
  Sprite musicOnSprite = "kit/icon_music";
  Sprite musicOffSprite = "kit/icon_music_off";

  void initMusicStatus();
  void OnMusicStatusChanged(bool isMusicEnabled);

 private:
  void OnAttach() override { btnMusic = node().Get<ui::Toggle>(); }
  void OnStart() override;
  void OnEnable() override;
  void OnPressed(bool on);
};

}  // namespace kk::blocks
