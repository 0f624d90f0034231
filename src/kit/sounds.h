#pragma once

#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"

namespace kk::kit {

/// Plays an interface sound, such as "kit/coin". It rings on through a scene load.
void PlaySound(const AudioClip& clip, float volume = 1, float pitch = 1);

/// Set by the shell's sound switch.
void SetSoundOn(bool on);

/// For a game with a sound setting of its own: the kit's sounds, its buttons' clicks among them, play only
/// while `allowed` says so, for as long as `owner` lives.
void GateSounds(Object& owner, std::function<bool()> allowed);

}  // namespace kk::kit
