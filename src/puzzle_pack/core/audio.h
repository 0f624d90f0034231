#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/node.h"

namespace kk::puzzle_pack {

/// The pack's music and effects, with their own two switches, kept in "LocalData_Music" and
/// "LocalData_Effect". The app's sound switch silences both.
class AudioManagerConnect final : public Component {
 public:
  static inline Ref<AudioManagerConnect> g_intance;
  static Ref<AudioManagerConnect> GetInstance() { return g_intance; }

  /// The music, and the source of effects asked for by id; the board plays the other three itself.
  Ref<AudioSource> audio_bg, audio_eff, audioComplete, audioAchievement, onOneLineComplete;

  int Switch_bg() const { return switch_bg; }
  int Switch_eff() const { return switch_eff; }

  /// Reads both switches, then starts or stops the music by its switch.
  void Init();
  void PlayBgMusic();
  void StopBgMusic();
  /// By the sound table's id, over any effect still playing; nothing when effects are off, the id is
  /// unknown or its row names no clip.
  void PlayEffect(const std::string& idx, float pitch = 1);
  /// Only store the switch: the caller starts or stops the music.
  void SetMusicSwitch(int value);
  void SetEffectSwitch(int value);

 private:
  void OnCreate() override;
  void OnStart() override;
  int switch_bg = 1, switch_eff = 1;
};

/// The pack's audio under `holder`: the music, a source for effects by id, and the board's two chimes.
AudioManagerConnect& AddAudio(Node& holder);

}  // namespace kk::puzzle_pack
