#pragma once

#include "engine/audio/audio_clip.h"

namespace kk::kit {

/// Plays an interface sound, such as "kit/coin". It rings on through a scene load.
void PlaySound(const AudioClip& clip, float volume = 1, float pitch = 1);

/// Set by the shell's sound switch.
void SetSoundOn(bool on);

}  // namespace kk::kit
