#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/ui/text.h"

/// The knife toolkit's music and sound players, and a clock label.
namespace kk::knife {

/// Background music with a fade between tracks, behind its own stored switch.
class Music final : public Component {
 public:
  enum class Type { None, MainMusic };

  static inline Ref<Music> instance;

  Ref<AudioSource> audioSource;
  /// By type.
  std::vector<std::string> musicClips;
  Type currentType = Type::None;

  static bool IsEnabled();
  static bool IsMuted() { return !IsEnabled(); }
  void SetEnabled(bool enabled, bool updateMusic = false);
  void Play(Type type);
  void Play() { Play(currentType); }
  void Stop();

 private:
  void OnCreate() override { instance = this; }
  void UpdateSetting();
  Routine ChangeMusic(Type type);
};

/// One-shot sounds of buttons and the like, behind their own stored switch.
class Sound final : public Component {
 public:
  enum class Button { Default };
  enum class Others { Other1, Other2 };

  static inline Ref<Sound> instance;

  Ref<AudioSource> audioSource;
  Ref<AudioSource> loopAudioSource;
  /// By Button. An empty one is silent.
  std::vector<std::string> buttonClips;
  /// By Others.
  std::vector<std::string> otherClips;

  static bool IsEnabled();
  static bool IsMuted() { return !IsEnabled(); }
  void SetEnabled(bool enabled);
  void Play(const std::string& clip);
  void Play(AudioSource& source);
  void PlayButton(Button type);
  void Play(Others type, float volume);
  /// Once, on the looping source, which `StopLooping` silences.
  void PlayLooping(Others type, float volume);
  void StopLooping();

 private:
  void OnCreate() override;
  void UpdateSetting();
};

/// Shows a count of seconds as a clock, counting up or down.
class TimerText final : public Component {
 public:
  bool countUp = true;
  bool runOnStart = false;
  int timeValue = 0;
  bool showHour = false;
  bool showMinute = true;
  bool showSecond = true;
  std::function<void()> onCountDownComplete;
  bool isRunning = false;
  Ref<ui::Text> textUI;

  void Run();
  void Stop();
  void SetTime(int value);
  void AddTime(int value);

 private:
  void OnStart() override;
  void OnDisable() override { Stop(); }
  void UpdateText();
  Routine Count();
  void Complete();
};

}  // namespace kk::knife
