#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/node.h"

namespace kk::puzzle_pack {

/// The pack's music and effects, with their own two switches. The app's sound switch silences both.
class AudioManagerConnect final : public Component {
 public:
  static inline Ref<AudioManagerConnect> g_intance;
  static Ref<AudioManagerConnect> GetInstance() { return g_intance; }

  Ref<AudioSource> audio_bg, audio_eff, audioComplete, audioAchievement;

  int Switch_bg() const { return switch_bg_; }
  int Switch_eff() const { return switch_eff_; }

  void Init();
  void PlayBgMusic();
  void StopBgMusic();
  /// By the sound table's id; nothing when effects are off or the id is unknown.
  void PlayEffect(const std::string& idx, float pitch = 1);
  void SetMusicSwitch(int value);
  void SetEffectSwitch(int value);

 private:
  void OnCreate() override;
  int switch_bg_ = 1, switch_eff_ = 1;
};

}  // namespace kk::puzzle_pack
