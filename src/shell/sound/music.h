#pragma once

#include "engine/audio/audio_source.h"

namespace kk::shell {

/// Keeps the background music, the source on its node, alive across scene loads. The music is heard only
/// while a MusicZone is enabled, and fades away in the games, which have sounds of their own.
class BGDont final : public Component {
 private:
  static inline Ref<BGDont> instance_;

  void OnCreate() override;
  void OnFrame() override;

  Ref<AudioSource> music_;
};

using SoundController = BGDont;

/// Asks for the background music for as long as it is enabled.
class MusicZone final : public Component {
 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kk::shell
